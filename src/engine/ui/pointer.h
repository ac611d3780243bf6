// Pointer events of the interface and the interfaces a component implements to get them.
#pragma once
#include <glm/glm.hpp>

namespace engine {

class Object;

struct PointerEvent {
  glm::vec2 position{0.0f};       // screen pixels, origin bottom left
  glm::vec2 delta{0.0f};          // movement since the last frame
  glm::vec2 pressPosition{0.0f};  // where the pointer went down
  Object* pressed = nullptr;      // the raycast target the pointer went down on
  bool dragging = false;
};

// Pointer down, up and click on this object, or on a child without its own handler.
// A click is a down and an up on the same handler.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onPointerClick(const PointerEvent&) {}
};

// A drag starts when the pointer, down on this object or a child without its own
// handler, has moved more than a few pixels.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onBeginDrag(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}
  virtual void onEndDrag(const PointerEvent&) {}
};

}  // namespace engine
