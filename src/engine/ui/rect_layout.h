// Where interface objects are on the screen. Rects are laid out from their canvas down:
// anchors inside the parent's rect, the anchored position (plus the transform's local
// position, which tweens and game code move), the pivot, and the local scale and turn
// about z. Screen pixels have their origin at the bottom left, y up; canvas units are
// pixels divided by the canvas's scale factor.
#pragma once
#include <glm/glm.hpp>
#include <optional>

namespace engine {

class Object;
class World;

// An axis-aligned screen rectangle in pixels.
struct ScreenRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool overlaps(const ScreenRect& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  ScreenRect intersect(const ScreenRect& o) const;
};

// One laid-out rect: its size in canvas units, its pivot, and the mapping from local
// coordinates (canvas units, origin at the pivot) to screen pixels.
struct RectLayout {
  glm::mat3 toScreen{1.0f};  // 2D affine
  glm::vec2 size{0.0f};
  glm::vec2 pivot{0.5f};
  float scaleFactor = 1.0f;  // of the canvas the rect belongs to

  glm::vec2 localMin() const { return -pivot * size; }
  glm::vec2 localMax() const { return (1.0f - pivot) * size; }
  glm::vec2 localToScreen(glm::vec2 local) const { return glm::vec2(toScreen * glm::vec3(local, 1.0f)); }
  glm::vec2 screenToLocal(glm::vec2 screen) const;
  // The bounding box of the four corners on the screen.
  ScreenRect screenRect() const;
  bool contains(glm::vec2 screen) const;
};

// The layout of a canvas root: it fills the screen at its scale factor.
RectLayout canvasLayout(const Object& canvasRoot);
// The layout of `child` inside its parent's layout. A child without a rect fills its
// parent (plain grouping objects inside a canvas).
RectLayout childLayout(const RectLayout& parent, const Object& child);
// The layout of any object, walking up to its canvas root (the topmost object with a
// rect; with a Canvas it fills the screen, without one it is placed in a screen-sized
// rect at scale 1).
RectLayout layoutOf(const Object& object);

// The object's screen rectangle in pixels.
ScreenRect screenRect(const Object& object);
// Whether the screen point lies inside the object's rect (turn and scale included).
bool rectContains(const Object& object, glm::vec2 screenPoint);
// The topmost rect ancestor (or the object itself): the canvas the object is drawn on.
const Object& canvasRootOf(const Object& object);
// The scale factor of the canvas the object is on.
float canvasScaleFactor(const Object& object);
// Between screen pixels and canvas units of the object's canvas (origin bottom left).
glm::vec2 screenToCanvas(const Object& anyInCanvas, glm::vec2 screen);
glm::vec2 canvasToScreen(const Object& anyInCanvas, glm::vec2 canvas);
// A screen point in the object's local coordinates (canvas units from its pivot).
glm::vec2 screenToLocal(const Object& object, glm::vec2 screen);
// The pivot's screen position.
glm::vec2 screenPosition(const Object& object);
// Moves the object (through its anchored position) so its pivot is at the screen point.
void setScreenPosition(Object& object, glm::vec2 screen);

// The product of the opacity groups on the object and its parents.
float effectiveAlpha(const Object& object);
// Whether every opacity group above the object lets the player interact.
bool groupsInteractable(const Object& object);
// The screen rectangle that clips the object (masks and scroll views above it), or none.
std::optional<ScreenRect> clipRect(const Object& object);

}  // namespace engine
