// Pointer and key input for one frame. The desktop (mouse, Escape) and the headless
// script feed it; the game only reads it. Positions are screen pixels with the origin at
// the bottom left, y up.
#pragma once
#include <glm/glm.hpp>

namespace engine {

class Input {
 public:
  // Fed before a frame.
  void pointerDown(glm::vec2 position);
  void pointerMove(glm::vec2 position);
  void pointerUp(glm::vec2 position);
  void pressBack();
  void pressKey();

  // Read during a frame.
  bool pointerWentDown() const { return down_; }  // this frame
  bool pointerHeld() const { return held_; }
  bool pointerWentUp() const { return up_; }  // this frame
  glm::vec2 pointerPosition() const { return position_; }
  glm::vec2 pointerDelta() const { return position_ - lastPosition_; }
  bool backWentDown() const { return back_; }
  bool anyKeyWentDown() const { return anyKey_; }
  // Set by the event system when the interface took this frame's pointer: the 3D ray
  // must then leave the tap alone.
  bool pointerOverInterface() const { return overInterface_; }
  void setPointerOverInterface(bool over) { overInterface_ = over; }

  // Clears the per-frame edges; the world calls it after each frame.
  void endFrame();

 private:
  glm::vec2 position_{0.0f};
  glm::vec2 lastPosition_{0.0f};
  bool down_ = false, held_ = false, up_ = false, back_ = false, anyKey_ = false;
  bool overInterface_ = false;
};

}  // namespace engine
