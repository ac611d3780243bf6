// Where the game sits in the window: the house is laid out for shapes from 4:3 to 21:9,
// so a taller window shows it in a band across the middle and a wider one in a column,
// with calm bars on either side, never half an interface.
#pragma once
#include <glm/glm.hpp>

namespace desktop {

struct GameArea {
  glm::ivec2 offset{0};  // from the window's bottom left, in pixels
  glm::ivec2 size{0};
};

constexpr float kNarrowestShape = 4.0f / 3.0f;
constexpr float kWidestShape = 64.0f / 27.0f;  // 21:9

GameArea gameArea(glm::ivec2 window);

}  // namespace desktop
