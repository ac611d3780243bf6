/*
 * Computes where an object lies on the screen by recursing up to its canvas root and composing one
 * affine matrix per level on the way back down. Nothing is cached: each query lays out the whole
 * chain again, so a change to an anchor or transform shows in the next call. The opacity and
 * clipping queries walk the parents in the same way but combine groups and masks instead of
 * matrices.
 */
#include "engine/ui/rect_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"

namespace engine {

ScreenRect ScreenRect::intersect(const ScreenRect& o) const {
  ScreenRect r{glm::max(min, o.min), glm::min(max, o.max)};
  // Rects that do not meet would give a negative size. Spans 0..10 and 20..30 give min 20 and max
  // 10; raising max to 20 leaves an empty rect.
  r.max = glm::max(r.max, r.min);
  return r;
}

glm::vec2 RectLayout::screenToLocal(glm::vec2 screen) const {
  // A rect scaled to nothing has no inside; keep the answer finite.
  float det = glm::determinant(glm::mat2(toScreen));
  // The huge result lies beyond localMax, so contains answers false for a collapsed rect.
  if (std::abs(det) < 1e-12f) return glm::vec2(std::numeric_limits<float>::max());
  return glm::vec2(glm::inverse(toScreen) * glm::vec3(screen, 1.0f));
}

ScreenRect RectLayout::screenRect() const {
  glm::vec2 a = localMin(), b = localMax();
  glm::vec2 c[4] = {localToScreen(a), localToScreen({b.x, a.y}), localToScreen(b), localToScreen({a.x, b.y})};
  ScreenRect r{c[0], c[0]};
  for (auto& p : c) {
    r.min = glm::min(r.min, p);
    r.max = glm::max(r.max, p);
  }
  return r;
}

bool RectLayout::contains(glm::vec2 screen) const {
  // Testing in local space keeps a turned rect exact, where its screen bounding box would also
  // take in the empty corners.
  glm::vec2 l = screenToLocal(screen);
  glm::vec2 a = localMin(), b = localMax();
  return l.x >= a.x && l.x <= b.x && l.y >= a.y && l.y <= b.y;
}

namespace {

glm::mat3 translate2(glm::vec2 t) {
  glm::mat3 m(1.0f);
  m[2] = glm::vec3(t, 1.0f);
  return m;
}

// The transform's turn and scale as seen from the front: a card turned about y narrows.
glm::mat3 turnAndScale(const Object& o) {
  const Transform& t = o.transform();
  // Only x and y of the turned axes are kept: a 60 degree turn about y halves the width, and
  // beyond 90 degrees the x axis points left and mirrors the rect.
  glm::vec3 ax = t.localRotation * glm::vec3(t.localScale.x, 0, 0);
  glm::vec3 ay = t.localRotation * glm::vec3(0, t.localScale.y, 0);
  glm::mat3 m(1.0f);
  m[0] = glm::vec3(ax.x, ax.y, 0);
  m[1] = glm::vec3(ay.x, ay.y, 0);
  return m;
}

RectLayout screenParent(const World& world, float scale) {
  glm::vec2 screen = world.screenSize();
  RectLayout l;
  // On a 1920x1080 screen at scale 2 the size is 960x540 units, and local (-480, -270) maps to
  // pixel (0, 0).
  l.size = screen / scale;
  l.pivot = glm::vec2(0.5f);
  l.scaleFactor = scale;
  l.toScreen =
      translate2(screen * 0.5f) * glm::mat3(glm::vec3(scale, 0, 0), glm::vec3(0, scale, 0), glm::vec3(0, 0, 1));
  return l;
}

bool isCanvasRootCandidate(const Object& o) { return o.hasRect() || o.get<Canvas>() != nullptr; }

}  // namespace

RectLayout canvasLayout(const Object& root) {
  World& world = root.world();
  if (const Canvas* c = root.get<Canvas>()) {
    RectLayout l = screenParent(world, c->scaleFactor());
    if (root.hasRect()) {
      // The canvas fills the screen; only its pivot is its own.
      l.pivot = root.rect().pivot;
      // Moving the origin to the pivot shifts localMin by the opposite amount, so the rect still
      // covers the screen and anchored children stay in place.
      l.toScreen = translate2(l.pivot * glm::vec2(world.screenSize())) *
                   glm::mat3(glm::vec3(l.scaleFactor, 0, 0), glm::vec3(0, l.scaleFactor, 0), glm::vec3(0, 0, 1));
    }
    return l;
  }
  return childLayout(screenParent(world, 1.0f), root);
}

RectLayout childLayout(const RectLayout& parent, const Object& child) {
  RectLayout l;
  l.scaleFactor = parent.scaleFactor;
  glm::vec2 local(child.transform().localPosition);
  if (!child.hasRect()) {
    l.size = parent.size;
    l.pivot = parent.pivot;
    l.toScreen = parent.toScreen * translate2(local) * turnAndScale(child);
    return l;
  }
  const RectTransform& r = child.rect();
  glm::vec2 pmin = parent.localMin();
  glm::vec2 aMin = pmin + r.anchorMin * parent.size;
  glm::vec2 aMax = pmin + r.anchorMax * parent.size;
  // In a parent 400 wide with pivot 0.5, anchors 0.25 and 0.75 fall at -100 and 100; a sizeDelta
  // of -20 then gives a width of 180.
  l.size = (aMax - aMin) + r.sizeDelta;
  l.pivot = r.pivot;
  glm::vec2 pivotPos = aMin + (aMax - aMin) * r.pivot + r.anchoredPosition + local;
  // The turn and scale apply first, about the child's own pivot, so they do not disturb its
  // position in the parent.
  l.toScreen = parent.toScreen * translate2(pivotPos) * turnAndScale(child);
  return l;
}

const Object& canvasRootOf(const Object& object) {
  const Object* root = &object;
  // The walk goes on to the top instead of stopping at the first match, so a nested canvas is laid
  // out as an ordinary child and its own scale factor is not used.
  for (const Object* p = object.parent(); p; p = p->parent())
    if (isCanvasRootCandidate(*p)) root = p;
  return *root;
}

RectLayout layoutOf(const Object& object) {
  const Object& root = canvasRootOf(object);
  if (&root == &object) return canvasLayout(object);
  return childLayout(layoutOf(*object.parent()), object);
}

ScreenRect screenRect(const Object& object) { return layoutOf(object).screenRect(); }
bool rectContains(const Object& object, glm::vec2 p) { return layoutOf(object).contains(p); }
float canvasScaleFactor(const Object& object) { return canvasLayout(canvasRootOf(object)).scaleFactor; }
glm::vec2 screenToCanvas(const Object& o, glm::vec2 screen) { return screen / canvasScaleFactor(o); }
glm::vec2 canvasToScreen(const Object& o, glm::vec2 canvas) { return canvas * canvasScaleFactor(o); }
glm::vec2 screenToLocal(const Object& o, glm::vec2 screen) { return layoutOf(o).screenToLocal(screen); }
glm::vec2 screenPosition(const Object& o) { return layoutOf(o).localToScreen(glm::vec2(0.0f)); }

void setScreenPosition(Object& object, glm::vec2 screen) {
  RectLayout parent;
  if (&canvasRootOf(object) == &object) {
    if (object.get<Canvas>()) return;  // a canvas is the screen itself
    parent = screenParent(object.world(), 1.0f);
  } else {
    parent = layoutOf(*object.parent());
  }
  // Subtracting two mapped points cancels the parent's origin and leaves an offset in its units:
  // 40 pixels at scale 2 become 20.
  glm::vec2 move = parent.screenToLocal(screen) - parent.screenToLocal(childLayout(parent, object).localToScreen({}));
  if (object.hasRect())
    object.rect().anchoredPosition += move;
  else
    object.localPosition() += glm::vec3(move, 0.0f);
}

float effectiveAlpha(const Object& object) {
  float a = 1.0f;
  for (const Object* o = &object; o; o = o->parent()) {
    if (const CanvasGroup* g = o->get<CanvasGroup>(); g && g->enabled()) {
      a *= g->alpha;
      // The group's own alpha is already counted here: 0.5 below a group of 0.8 gives 0.4, but 0.5
      // when it ignores its parents.
      if (g->ignoreParentGroups) break;
    }
  }
  return a;
}

bool groupsInteractable(const Object& object) {
  for (const Object* o = &object; o; o = o->parent()) {
    if (const CanvasGroup* g = o->get<CanvasGroup>(); g && g->enabled()) {
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) break;
    }
  }
  return true;
}

std::optional<ScreenRect> clipRect(const Object& object) {
  std::optional<ScreenRect> clip;
  auto narrow = [&](const ScreenRect& r) { clip = clip ? clip->intersect(r) : r; };
  // Starting at the parent keeps a mask from clipping itself. No value means unclipped, while an
  // empty rect means wholly clipped.
  for (const Object* p = object.parent(); p; p = p->parent()) {
    const Mask* m = p->get<Mask>();
    const RectMask2D* m2 = p->get<RectMask2D>();
    if ((m && m->enabled()) || (m2 && m2->enabled())) narrow(screenRect(*p));
    if (const ScrollRect* s = p->get<ScrollRect>(); s && s->enabled()) narrow(screenRect(s->viewport()));
  }
  return clip;
}

}  // namespace engine
