/*
 * Turns pointer and key events into flags that last until endFrame; held_ lasts until pointerUp.
 */
#include "engine/core/input.h"

namespace engine {

void Input::pointerDown(glm::vec2 p) {
  // Setting both makes a new press start with zero delta.
  lastPosition_ = position_ = p;
  down_ = held_ = true;
  anyKey_ = true;
}
void Input::pointerMove(glm::vec2 p) { position_ = p; }
void Input::pointerUp(glm::vec2 p) {
  position_ = p;
  up_ = true;
  held_ = false;
}
void Input::pressBack() { back_ = anyKey_ = true; }
void Input::pressKey() { anyKey_ = true; }
void Input::endFrame() {
  down_ = up_ = back_ = anyKey_ = false;
  lastPosition_ = position_;
}

}  // namespace engine
