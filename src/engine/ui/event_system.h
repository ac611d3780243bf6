// Routes the pointer to the interface first (the topmost active raycast target under
// it: clicks, drag begin, drag and drag end) and marks the frame's pointer as taken so
// the 3D ray leaves it alone.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/ui/object_watcher.h"
#include "engine/ui/pointer.h"

namespace engine {

class World;
class Object;
class Canvas;
class Component;
class GlyphMetrics;

class EventSystem {
 public:
  explicit EventSystem(World& world);
  ~EventSystem();
  // The world calls it at the start of each frame, after input was fed.
  void process();
  void objectDestroyed(Object& object);

  // The topmost active raycast target under the screen point, or nullptr. A target is
  // an object with an enabled graphic that takes rays, or a control without a graphic
  // (it takes its rect; texts do not take rays unless asked). Canvases
  // are searched by sortingOrder (higher first), each from its last drawn child back;
  // branches under an opacity group that blocks no rays or is not interactable are
  // skipped, and so is whatever a mask clips away.
  Object* hitTest(glm::vec2 screenPoint) const;
  // True while a press that the interface took is held (and in the frame it ends).
  bool pointerTaken() const { return pressActive_; }
  Object* pressedObject() const { return pressed_; }
  bool dragging() const { return dragging_; }

  // Pixels the pointer must move before a press becomes a drag.
  float dragThreshold = 5.0f;

  // Canvases register themselves while enabled.
  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);
  // Root canvases (not inside another canvas) in drawing order: lowest sortingOrder
  // first, ties in the order they were enabled.
  const std::vector<Canvas*>& canvasesInDrawOrder() const;

  // Watchers hear of every destroyed object until they unwatch or their owner goes.
  void watch(Component& owner, ObjectWatcher& watcher);
  void unwatch(ObjectWatcher& watcher);

  // The text metrics used for layout; the headless ones until the desktop installs its own.
  const GlyphMetrics& glyphMetrics() const { return *metrics_; }
  void setGlyphMetrics(std::shared_ptr<const GlyphMetrics> metrics);

 private:
  void pointerDown(glm::vec2 p);
  void pointerHeld(glm::vec2 p, glm::vec2 delta);
  void pointerUp(glm::vec2 p);
  void cancelPress();
  PointerEvent makeEvent(glm::vec2 p, glm::vec2 delta) const;

  World& world_;
  bool pressActive_ = false;
  bool dragging_ = false;
  Object* pressed_ = nullptr;       // the raycast target hit
  Object* pressHandler_ = nullptr;  // where down, up and click go
  Object* dragHandler_ = nullptr;   // where the drag goes
  bool clickEligible_ = false;
  glm::vec2 pressPosition_{0.0f};
  std::vector<Canvas*> canvases_;
  mutable std::vector<Canvas*> rootCanvases_;
  std::shared_ptr<const GlyphMetrics> metrics_;
  struct Watch {
    Component* owner;
    ObjectWatcher* watcher;
  };
  std::vector<Watch> watchers_;
};

}  // namespace engine
