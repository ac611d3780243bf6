/*
 * Scrolls by shifting the content's anchored position, which is the only place the scroll state
 * lives; the normalized position is derived from the screen rects on each read. Drags and
 * setNormalizedPosition both work in screen pixels and pass through moveContent, which converts to
 * the content's units. Listeners are told after the move, with the position read back.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_layout.h"

namespace engine {

MP_REGISTER_COMPONENT(ScrollRect)

void ScrollRect::configure(const Fields& f) {
  contentPath_ = f.get("content", contentPath_);
  viewportPath_ = f.get("viewport", viewportPath_);
  horizontal = f.get("horizontal", horizontal);
  vertical = f.get("vertical", vertical);
}

void ScrollRect::awake() {
  if (!contentPath_.empty()) {
    setContent(object().find(contentPath_));
    if (!content_) world().reportError(describe() + ": content \"" + contentPath_ + "\" is not below the scroll view");
  }
  if (!viewportPath_.empty()) {
    setViewport(object().find(viewportPath_));
    if (!viewport_)
      world().reportError(describe() + ": viewport \"" + viewportPath_ + "\" is not below the scroll view");
  }
}

void ScrollRect::setContent(Object* c) {
  content_ = c;
  // The watch clears the raw pointer through objectGone when the object is destroyed; onDestroy
  // ends it for both content and viewport.
  if (c) world().events().watch(*this, *this);
}

void ScrollRect::setViewport(Object* v) {
  viewport_ = v;
  if (v) world().events().watch(*this, *this);
}

void ScrollRect::onDestroy() { world().events().unwatch(*this); }

void ScrollRect::objectGone(Object& o) {
  // One object may serve as both content and viewport, so both pointers are tested. Without a
  // viewport, the scroll view's own rect takes over.
  if (content_ == &o) content_ = nullptr;
  if (viewport_ == &o) viewport_ = nullptr;
}

glm::vec2 ScrollRect::normalizedPosition() const {
  if (!content_) return glm::vec2(0.0f);
  ScreenRect vp = screenRect(viewport()), ct = screenRect(*content_);
  glm::vec2 hidden = ct.size() - vp.size();
  glm::vec2 n(0.0f);
  // With content 1000 wide in a viewport of 400, 600 pixels are hidden; a content edge 150 left of
  // the viewport's reads 150 / 600 = 0.25.
  for (int a = 0; a < 2; ++a)
    if (hidden[a] > 0.0f) n[a] = std::clamp((vp.min[a] - ct.min[a]) / hidden[a], 0.0f, 1.0f);
  return n;
}

void ScrollRect::setNormalizedPosition(glm::vec2 n) {
  if (!content_) return;
  ScreenRect vp = screenRect(viewport()), ct = screenRect(*content_);
  glm::vec2 hidden = ct.size() - vp.size();
  glm::vec2 move(0.0f);
  for (int a = 0; a < 2; ++a)
    if (hidden[a] > 0.0f) move[a] = (vp.min[a] - std::clamp(n[a], 0.0f, 1.0f) * hidden[a]) - ct.min[a];
  if (move == glm::vec2(0.0f)) return;
  moveContent(move);
  onValueChanged.invoke(*this, normalizedPosition());
}

void ScrollRect::setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedPosition().y}); }
void ScrollRect::setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }

// Applies the offset as given: callers must drop locked axes and keep the content within the
// edges.
void ScrollRect::moveContent(glm::vec2 pixels) {
  if (!content_ || !content_->parent()) return;
  // From screen pixels to the units of the content's anchored position.
  RectLayout parent = layoutOf(*content_->parent());
  // The offset is a direction, not a point, so the mapped origin is subtracted to remove the
  // parent's translation.
  glm::vec2 d = parent.screenToLocal(pixels) - parent.screenToLocal(glm::vec2(0.0f));
  content_->makeRect();
  content_->rect().anchoredPosition += d;
}

void ScrollRect::clampContent() {
  if (!content_) return;
  ScreenRect vp = screenRect(viewport()), ct = screenRect(*content_);
  glm::vec2 move(0.0f);
  for (int a = 0; a < 2; ++a) {
    if (ct.size()[a] <= vp.size()[a]) continue;
    // A gap at the low edge is closed by moving back: content at 30..1030 in a viewport at 0..400
    // moves by -30. Larger content cannot leave gaps on both sides at once.
    if (ct.min[a] > vp.min[a]) move[a] = vp.min[a] - ct.min[a];
    if (ct.max[a] < vp.max[a]) move[a] = vp.max[a] - ct.max[a];
  }
  if (move != glm::vec2(0.0f)) moveContent(move);
}

// Nothing to record at the start, since onDrag works from each frame's delta.
void ScrollRect::onBeginDrag(const PointerEvent&) {}

void ScrollRect::onDrag(const PointerEvent& e) {
  if (!content_ || !isActiveAndEnabled()) return;
  ScreenRect vp = screenRect(viewport()), ct = screenRect(*content_);
  glm::vec2 move = e.delta;
  // Content that fits in the viewport along an axis stays put along it.
  if (!horizontal || ct.size().x <= vp.size().x) move.x = 0;
  if (!vertical || ct.size().y <= vp.size().y) move.y = 0;
  if (move == glm::vec2(0.0f)) return;
  moveContent(move);
  // Clamping measures the content again, so it must follow the move and come before listeners read
  // the position.
  clampContent();
  onValueChanged.invoke(*this, normalizedPosition());
}

void ScrollRect::onEndDrag(const PointerEvent&) {}

}  // namespace engine
