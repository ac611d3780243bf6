// What changed on screen since the last frame drawn, so the renderer draws only there
// and shows the last frame when nothing changed: a still house costs the window next to
// nothing, and a breathing kitten costs the rectangle round it. Plain data; no GL.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/draw_list.h"

namespace desktop {

// A rectangle of screen pixels (origin bottom left), lo inclusive, hi exclusive.
struct ScreenBox {
  glm::ivec2 lo{0}, hi{0};
  bool empty() const { return hi.x <= lo.x || hi.y <= lo.y; }
  void add(const ScreenBox& o);
  bool operator==(const ScreenBox& o) const { return lo == o.lo && hi == o.hi; }
  // True when the two share a pixel, or nearly (two boxes that close are drawn as one).
  bool near(const ScreenBox& o, int gap = 0) const;
};

// The rectangles of a frame to draw again, apart from each other: a breathing kitten and
// a glowing icon far from it are two small rectangles, not one that spans both.
using Damage = std::vector<ScreenBox>;

// Where a mesh whose own box runs from `lo` to `hi` lands on a screen of `screen` pixels,
// a pixel wider on each side; the whole screen when part of it lies behind the eye, and
// empty when all of it lies outside the view (the other rooms).
ScreenBox meshOnScreen(const glm::mat4& viewProj, const glm::mat4& model, glm::vec3 lo, glm::vec3 hi,
                       glm::ivec2 screen);

// The pixels an interface batch's triangles touch, a pixel wider on each side.
ScreenBox batchOnScreen(const engine::UiBatch& b);

// A mesh's own box, before its model matrix places it.
struct MeshBounds {
  glm::vec3 lo{0.0f}, hi{0.0f};
};

// How far, in screen pixels, the corners of a mesh's own box moved between two placings
// seen through one camera; infinite when a corner lies behind the eye.
float screenShift(const glm::mat4& viewProj, const glm::mat4& from, const glm::mat4& to, const MeshBounds& own,
                  glm::ivec2 screen);

// True when two draws of a mesh look alike and stand in the same place.
bool sameMesh(const engine::MeshDraw& a, const engine::MeshDraw& b);
// True when two lists see the house through the same camera and light, with as many
// shapes (sameHouse), and as many interface batches too (sameScene).
bool sameHouse(const engine::DrawList& a, const engine::DrawList& b);
bool sameScene(const engine::DrawList& a, const engine::DrawList& b);

class FrameDamage {
 public:
  // A shape that only moved less than this many pixels since it was last drawn (a
  // breathing kitten, a bobbing gift box between two frames) is drawn again only once the
  // shifts add up to it, or when something beside it is drawn anyway. An edge moved by
  // less than half a pixel changes the pixels along it by a shade or two, and a slow
  // movement drawn in half-pixel steps looks no less smooth; each shape drawn again costs
  // a software renderer its every triangle four times over.
  static constexpr float kStillShift = 0.5f;

  // The parts of the screen to draw again for `list`, whose meshes land at `boxes` (one
  // per mesh): everything on the first frame, after forget(), when the screen, the window,
  // the camera, the light or the list's shape changed; else the old and new places of
  // what moved or changed. With `bounds` (each mesh's own box), moves under kStillShift
  // wait. Empty: the last frame still shows what the list shows.
  Damage update(const engine::DrawList& list, const std::vector<ScreenBox>& boxes, glm::ivec2 window,
                const std::vector<MeshBounds>& bounds = {});
  // The next frame is drawn whole (the window lost its picture, a texture was painted
  // again); `asMoving`: as if the camera moved (the benchmark's moving view).
  void forget(bool asMoving = false) {
    have_ = false;
    forgotMoving_ = asMoving;
  }
  // True when the camera moved in the last update and in the one before: a moving view,
  // which the renderer may draw more cheaply. A single jump of the camera is no move. The
  // update after a move ends draws the whole frame again.
  bool moving() const { return moving_; }
  // The list as the picture shows it: shapes that waited stand where they were drawn.
  const engine::DrawList& drawn() const { return last_; }

 private:
  engine::DrawList last_;
  std::vector<ScreenBox> lastBoxes_;
  glm::ivec2 lastWindow_{0};
  bool have_ = false;
  bool forgotMoving_ = false, viewMoved_ = false, moving_ = false;
};

}  // namespace desktop
