// A scroll view: content larger than the viewport, moved by drags along the allowed
// axes and kept inside the viewport's edges; the viewport clips what is drawn.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/ui/object_watcher.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ScrollRect : public Component, public DragHandler, public ObjectWatcher {
  MP_COMPONENT(ScrollRect)
 public:
  void configure(const Fields& f) override;
  void awake() override;

  Object* content() const { return content_; }
  void setContent(Object* c);
  // The clipping rect; this object when none is set.
  Object& viewport() const { return viewport_ ? *viewport_ : object(); }
  void setViewport(Object* v);
  void onDestroy() override;
  void objectGone(Object& o) override;

  // 0 shows the content's left (bottom) edge, 1 its right (top) edge. An axis whose
  // content fits inside the viewport reads 0.
  glm::vec2 normalizedPosition() const;
  void setNormalizedPosition(glm::vec2 n);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void setHorizontalNormalizedPosition(float x);
  void setVerticalNormalizedPosition(float y);

  void onBeginDrag(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onEndDrag(const PointerEvent& e) override;

  bool horizontal = true;
  bool vertical = true;
  UiEvent<glm::vec2> onValueChanged;

 private:
  // Moves the content by a screen-pixel offset along the allowed axes, within the edges.
  void moveContent(glm::vec2 pixels);
  void clampContent();
  std::string contentPath_, viewportPath_;
  Object* content_ = nullptr;
  Object* viewport_ = nullptr;
};

}  // namespace engine
