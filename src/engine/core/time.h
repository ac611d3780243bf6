// Game time: the scaled frame clock the game's timers run on, and the unscaled one.
#pragma once
#include <cstdint>

namespace engine {

struct Time {
  double deltaTime = 0;          // scaled by timeScale; 0 while the mini-games pause
  double unscaledDeltaTime = 0;  // real frame time
  double time = 0;               // sum of deltaTime since the world began
  double unscaledTime = 0;
  double timeScale = 1;
  double fixedDeltaTime = 0.02;  // the physics step
  int64_t frameCount = 0;
};

}  // namespace engine
