/*
 * Finds the part of the window the game fills, keeping its width-to-height ratio between the two
 * limits and centring it.
 */
#include "desktop/letterbox.h"

#include <algorithm>
#include <cmath>

namespace desktop {

GameArea gameArea(glm::ivec2 window) {
  GameArea a{{0, 0}, window};
  if (window.x <= 0 || window.y <= 0) return a;
  float shape = static_cast<float>(window.x) / static_cast<float>(window.y);
  // Too tall: an 800x1000 window gives 800 / (4/3) = 600 rows, 200 above the bottom.
  if (shape < kNarrowestShape) {
    a.size.y = std::max(1, static_cast<int>(std::lround(window.x / kNarrowestShape)));
    a.offset.y = (window.y - a.size.y) / 2;
  } else if (shape > kWidestShape) {
    a.size.x = std::max(1, static_cast<int>(std::lround(window.y * kWidestShape)));
    a.offset.x = (window.x - a.size.x) / 2;
  }
  return a;
}

}  // namespace desktop
