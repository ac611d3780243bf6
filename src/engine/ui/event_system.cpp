/*
 * Turns the frame's pointer state into down, up, click and drag calls on interface components.
 * process() follows one press at a time: pointerDown hit-tests and fixes the handlers, pointerHeld
 * starts and feeds a drag, pointerUp settles the click and ends the drag, and cancelPress clears
 * the state. The hit test searches the root canvases from the top down, and the event goes to the
 * nearest object at or above the hit that has a fitting handler. Objects are held by raw pointer
 * between frames, so objectDestroyed must run while the object is still valid.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// Climbs from o towards the root, so a press on a label inside a button reaches the button. A null
// o gives null, which lets a failed hit test be passed straight in.
template <class H>
Object* findHandler(Object* o) {
  for (; o; o = o->parent())
    for (auto& c : o->components())
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
  return nullptr;
}

// Index loop: a handler may add components to its object.
template <class H, class F>
void send(Object* o, F&& f) {
  if (!o) return;
  const auto& list = o->components();
  // The count is taken beforehand, so a component added by a handler does not receive this same
  // event; the second bound covers a list that shrinks.
  size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    Component* c = list[i].get();
    if (!c->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<H*>(c)) c->world().guard(*c, "pointer event", [&] { f(*h); });
  }
}

// The Selectable counts only when the object has no graphic at all. A graphic that is disabled or
// has raycastTarget off still rules that fallback out.
bool isRaycastTarget(const Object& o) {
  bool anyGraphic = false;
  for (auto& c : o.components()) {
    if (auto* g = dynamic_cast<const Graphic*>(c.get())) {
      anyGraphic = true;
      if (g->enabled() && g->raycastTarget) return true;
    }
  }
  // A control drawn by nothing still takes its rect.
  if (!anyGraphic)
    if (const Selectable* s = o.get<Selectable>(); s && s->enabled()) return true;
  return false;
}

bool clipsChildren(const Object& o, glm::vec2 p) {
  const Mask* m = o.get<Mask>();
  const RectMask2D* m2 = o.get<RectMask2D>();
  if (((m && m->enabled()) || (m2 && m2->enabled())) && !rectContains(o, p)) return true;
  if (const ScrollRect* s = o.get<ScrollRect>(); s && s->enabled() && !rectContains(s->viewport(), p)) return true;
  return false;
}

// Children are tried before the object itself because they are drawn over it, and they may be hit
// outside its rect unless something clips them. A group that blocks no raycasts or is not
// interactable removes its whole branch, so the pointer reaches what lies beneath.
Object* hitIn(Object& o, const RectLayout& layout, glm::vec2 p) {
  if (!o.activeInHierarchy() || o.destroyPending()) return nullptr;
  if (const Canvas* c = o.get<Canvas>(); c && !c->enabled()) return nullptr;  // a switched-off inner canvas
  if (const CanvasGroup* g = o.get<CanvasGroup>(); g && g->enabled() && (!g->blocksRaycasts || !g->interactable))
    return nullptr;
  if (!clipsChildren(o, p)) {
    // Later siblings are drawn over earlier ones.
    const auto& kids = o.children();
    for (size_t i = kids.size(); i-- > 0;) {
      Object& child = *kids[i];
      if (!child.activeInHierarchy()) continue;
      if (Object* hit = hitIn(child, childLayout(layout, child), p)) return hit;
    }
  }
  if (isRaycastTarget(o) && layout.contains(p)) return &o;
  return nullptr;
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world), metrics_(std::make_shared<HeadlessGlyphMetrics>()) {}
EventSystem::~EventSystem() = default;

void EventSystem::setGlyphMetrics(std::shared_ptr<const GlyphMetrics> metrics) {
  metrics_ = metrics ? std::move(metrics) : std::make_shared<HeadlessGlyphMetrics>();
}

void EventSystem::addCanvas(Canvas& c) {
  if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
}

void EventSystem::removeCanvas(Canvas& c) { std::erase(canvases_, &c); }

// Inner canvases are left out, as hitIn reaches them through their root. Orders 2, 0, 2 become 0,
// 2, 2, with the later added of the equal pair on top. The result is a member rebuilt by each
// call, so it should not be kept.
const std::vector<Canvas*>& EventSystem::canvasesInDrawOrder() const {
  rootCanvases_.clear();
  for (Canvas* c : canvases_)
    if (&canvasRootOf(c->object()) == &c->object()) rootCanvases_.push_back(c);
  // Insertion sort: stable, in place, and the list is short.
  for (size_t i = 1; i < rootCanvases_.size(); ++i)
    for (size_t j = i; j > 0 && rootCanvases_[j - 1]->sortingOrder > rootCanvases_[j]->sortingOrder; --j)
      std::swap(rootCanvases_[j - 1], rootCanvases_[j]);
  return rootCanvases_;
}

Object* EventSystem::hitTest(glm::vec2 p) const {
  const auto& order = canvasesInDrawOrder();
  for (size_t i = order.size(); i-- > 0;) {
    Object& root = order[i]->object();
    if (!root.activeInHierarchy()) continue;
    if (Object* hit = hitIn(root, canvasLayout(root), p)) return hit;
  }
  return nullptr;
}

PointerEvent EventSystem::makeEvent(glm::vec2 p, glm::vec2 delta) const {
  PointerEvent e;
  e.position = p;
  e.delta = delta;
  e.pressPosition = pressPosition_;
  e.pressed = pressed_;
  e.dragging = dragging_;
  return e;
}

void EventSystem::process() {
  Input& in = world_.input();
  bool down = in.pointerWentDown(), up = in.pointerWentUp();
  // With no press under way and no change of the pointer there is no hit test: the flag tells that
  // the interface holds a press, not that the pointer hovers over it.
  if (!down && !up && !pressActive_) {
    in.setPointerOverInterface(false);
    return;
  }
  glm::vec2 p = in.pointerPosition(), delta = in.pointerDelta();
  if (down) {
    // A press whose release we never saw ends before the new one.
    if (pressActive_) cancelPress();
    pointerDown(p);
  } else if (pressActive_) {
    pointerHeld(p, delta);
  }
  // Read before pointerUp, which clears pressActive_, so the frame of the release still counts as
  // taken. A press and release within one frame run both steps and can click.
  bool taken = pressActive_;
  if (up && pressActive_) pointerUp(p);
  in.setPointerOverInterface(taken);
}

void EventSystem::pointerDown(glm::vec2 p) {
  Object* hit = hitTest(p);
  if (!hit) return;
  pressActive_ = true;
  dragging_ = false;
  pressed_ = hit;
  pressPosition_ = p;
  pressHandler_ = findHandler<PointerHandler>(hit);
  dragHandler_ = findHandler<DragHandler>(hit);
  clickEligible_ = pressHandler_ != nullptr;
  PointerEvent e = makeEvent(p, glm::vec2(0.0f));
  send<PointerHandler>(pressHandler_, [&](PointerHandler& h) { h.onPointerDown(e); });
}

void EventSystem::pointerHeld(glm::vec2 p, glm::vec2 delta) {
  // The distance is measured from the press position, so slow movement adds up over several
  // frames.
  if (dragHandler_ && !dragging_ && glm::length(p - pressPosition_) > dragThreshold) {
    dragging_ = true;
    PointerEvent e = makeEvent(p, delta);
    send<DragHandler>(dragHandler_, [&](DragHandler& h) { h.onBeginDrag(e); });
    // A drag taken by another handler (a scroll view around a button) is no click.
    if (pressHandler_ && pressHandler_ != dragHandler_) {
      send<PointerHandler>(pressHandler_, [&](PointerHandler& h) { h.onPointerUp(e); });
      // Cleared so that pointerUp sends no second up. An object that handles both press and drag
      // keeps its press and can still be clicked after dragging.
      pressHandler_ = nullptr;
      clickEligible_ = false;
    }
  }
  // The frame that begins a drag also sends its movement. dragHandler_ is tested again because
  // onBeginDrag may have led to its object being destroyed.
  if (dragging_ && dragHandler_ && delta != glm::vec2(0.0f)) {
    PointerEvent e = makeEvent(p, delta);
    send<DragHandler>(dragHandler_, [&](DragHandler& h) { h.onDrag(e); });
  }
}

void EventSystem::pointerUp(glm::vec2 p) {
  PointerEvent e = makeEvent(p, glm::vec2(0.0f));
  // Up and click come before the drag ends, so a handler that switched its button off
  // for the drag switches it back on only after the click was refused.
  if (pressHandler_) {
    Object* handler = pressHandler_;
    send<PointerHandler>(handler, [&](PointerHandler& h) { h.onPointerUp(e); });
    // clickEligible_ comes first: if the up call destroyed the handler's object, objectDestroyed
    // has cleared the flag and the local pointer is not followed here. Handlers are compared, not
    // hit objects, so pressing a button's label and releasing on its icon still clicks.
    if (clickEligible_ && handler->activeInHierarchy() && findHandler<PointerHandler>(hitTest(p)) == handler)
      send<PointerHandler>(handler, [&](PointerHandler& h) { h.onPointerClick(e); });
  }
  if (dragging_ && dragHandler_) send<DragHandler>(dragHandler_, [&](DragHandler& h) { h.onEndDrag(e); });
  cancelPress();
}

void EventSystem::cancelPress() {
  pressActive_ = dragging_ = clickEligible_ = false;
  pressed_ = pressHandler_ = dragHandler_ = nullptr;
}

void EventSystem::watch(Component& owner, ObjectWatcher& w) {
  for (auto& e : watchers_)
    if (e.watcher == &w) return;
  watchers_.push_back({&owner, &w});
}

void EventSystem::unwatch(ObjectWatcher& w) {
  std::erase_if(watchers_, [&](const Watch& e) { return e.watcher == &w; });
}

void EventSystem::objectDestroyed(Object& o) {
  // Watchers owned by the destroyed object go first, so they get no call about their own end. An
  // objectGone must not call watch or unwatch, since changing the vector would break the loop that
  // follows.
  std::erase_if(watchers_, [&](const Watch& e) { return &e.owner->object() == &o; });
  for (auto& e : watchers_) world_.guard(*e.owner, "objectGone", [&] { e.watcher->objectGone(o); });
  if (pressed_ == &o) pressed_ = nullptr;
  if (pressHandler_ == &o) {
    pressHandler_ = nullptr;
    clickEligible_ = false;
  }
  if (dragHandler_ == &o) {
    dragHandler_ = nullptr;
    dragging_ = false;
  }
  std::erase_if(canvases_, [&](Canvas* c) { return &c->object() == &o; });
}

}  // namespace engine
