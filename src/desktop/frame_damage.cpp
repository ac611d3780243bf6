/*
 * Finds the parts of the screen to draw again by comparing a frame with the picture already drawn.
 * The update method keeps that picture's draw list and boxes, so it must be called once per frame,
 * in order, and the damage it returns must really be drawn. A changed view, light or number of
 * shapes damages the whole screen; otherwise shapes and interface batches are compared by position
 * in their lists. Shapes that moved too little to notice may wait, and their old place stays on
 * record.
 */
#include "desktop/frame_damage.h"

#include <algorithm>
#include <limits>

namespace desktop {

namespace {

bool sameShape(const engine::MeshShape& a, const engine::MeshShape& b) {
  return a.mesh == b.mesh && a.round == b.round && a.thickness == b.thickness && a.top == b.top;
}

// Everything but where it stands.
bool sameLook(const engine::MeshDraw& a, const engine::MeshDraw& b) {
  // The model matrix is left out, so a shape that only moved can be told from one that changed its
  // look.
  return a.object == b.object && a.color == b.color && a.texture == b.texture && sameShape(a.shape, b.shape);
}

bool sameVertex(const engine::UiVertex& a, const engine::UiVertex& b) {
  return a.pos == b.pos && a.uv == b.uv && a.color == b.color && a.glyph == b.glyph;
}

bool sameClip(const std::optional<engine::ScreenRect>& a, const std::optional<engine::ScreenRect>& b) {
  if (a.has_value() != b.has_value()) return false;
  // Both have a clip or neither has at this point, so testing one is enough before reading both.
  return !a || (a->min == b->min && a->max == b->max);
}

bool sameBatch(const engine::UiBatch& a, const engine::UiBatch& b) {
  return a.texture == b.texture && sameClip(a.clip, b.clip) && a.glyphs == b.glyphs &&
         std::equal(a.vertices.begin(), a.vertices.end(), b.vertices.begin(), b.vertices.end(), sameVertex);
}

bool sameView(const engine::DrawList& a, const engine::DrawList& b) {
  return a.screen == b.screen && a.camera.view == b.camera.view && a.camera.projection == b.camera.projection;
}

}  // namespace

bool sameMesh(const engine::MeshDraw& a, const engine::MeshDraw& b) { return sameLook(a, b) && a.model == b.model; }

// Meshes are only counted here; their contents are compared one by one later, which needs lists of
// equal length.
bool sameHouse(const engine::DrawList& a, const engine::DrawList& b) {
  return sameView(a, b) && a.camera.clearColor == b.camera.clearColor && a.camera.found == b.camera.found &&
         a.light.direction == b.light.direction && a.light.color == b.light.color &&
         a.light.intensity == b.light.intensity && a.light.ambient == b.light.ambient &&
         a.meshes.size() == b.meshes.size();
}

bool sameScene(const engine::DrawList& a, const engine::DrawList& b) {
  return sameHouse(a, b) && a.ui.size() == b.ui.size();
}

ScreenBox batchOnScreen(const engine::UiBatch& b) {
  if (b.vertices.empty()) return {};
  glm::vec2 lo(b.vertices[0].pos), hi(lo);
  for (const auto& v : b.vertices) {
    lo = glm::min(lo, v.pos);
    hi = glm::max(hi, v.pos);
  }
  // Rounds outward and adds a pixel on each side: 10.3 to 20.6 becomes 9 to 22.
  return {glm::ivec2(glm::floor(lo)) - 1, glm::ivec2(glm::ceil(hi)) + 1};
}

void ScreenBox::add(const ScreenBox& o) {
  // An empty box still has corners, and folding them in would stretch this one toward them.
  if (o.empty()) return;
  if (empty()) {
    *this = o;
    return;
  }
  lo = glm::min(lo, o.lo);
  hi = glm::max(hi, o.hi);
}

ScreenBox meshOnScreen(const glm::mat4& viewProj, const glm::mat4& model, glm::vec3 lo, glm::vec3 hi,
                       glm::ivec2 screen) {
  const ScreenBox whole{{0, 0}, screen};
  glm::mat4 m = viewProj * model;
  glm::vec4 corners[8];
  // Outside the view when every corner lies beyond one of its six sides.
  int beyond[6] = {0, 0, 0, 0, 0, 0};
  bool behindEye = false;
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i pick the corner: i = 5 takes hi.x, lo.y and hi.z.
    glm::vec4 p = m * glm::vec4((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z, 1.0f);
    corners[i] = p;
    for (int axis = 0; axis < 3; ++axis) {
      // Tested before the division by w, so the count also holds for corners behind the eye.
      beyond[2 * axis] += p[axis] < -p.w;
      beyond[2 * axis + 1] += p[axis] > p.w;
    }
    behindEye = behindEye || p.w <= 1e-4f;
  }
  // This comes before the test for the eye, so a shape wholly off one side costs nothing even when
  // part of it lies behind the eye.
  for (int n : beyond)
    if (n == 8) return {};
  if (behindEye) return whole;  // it reaches behind the eye: where it lands is unbounded
  glm::vec2 ndcLo(1e9f), ndcHi(-1e9f);
  for (const glm::vec4& p : corners) {
    glm::vec2 ndc = glm::vec2(p) / p.w;
    ndcLo = glm::min(ndcLo, ndc);
    ndcHi = glm::max(ndcHi, ndc);
  }
  glm::vec2 size(screen);
  // Maps -1..1 to pixels: -0.5 to 0.5 on a width of 800 gives 200 to 600, widened to 199 to 601.
  // Clamping first keeps a corner near the eye from overflowing the integers.
  ScreenBox b{glm::ivec2(glm::floor((glm::max(ndcLo, -1.0f) * 0.5f + 0.5f) * size)) - 1,
              glm::ivec2(glm::ceil((glm::min(ndcHi, 1.0f) * 0.5f + 0.5f) * size)) + 1};
  b.lo = glm::max(b.lo, whole.lo);
  b.hi = glm::min(b.hi, whole.hi);
  return b;
}

float screenShift(const glm::mat4& viewProj, const glm::mat4& from, const glm::mat4& to, const MeshBounds& own,
                  glm::ivec2 screen) {
  glm::mat4 a = viewProj * from, b = viewProj * to;
  // The view is 2 units across, so half the screen turns a difference into pixels: 0.01 on a width
  // of 800 is 4 pixels.
  glm::vec2 half = glm::vec2(screen) * 0.5f;
  float most = 0.0f;
  for (int i = 0; i < 8; ++i) {
    glm::vec4 c((i & 1) ? own.hi.x : own.lo.x, (i & 2) ? own.hi.y : own.lo.y, (i & 4) ? own.hi.z : own.lo.z, 1.0f);
    glm::vec4 p = a * c, q = b * c;
    // The division means nothing at or behind the eye; infinity makes the caller treat the shape
    // as moved.
    if (p.w <= 1e-4f || q.w <= 1e-4f) return std::numeric_limits<float>::infinity();
    most = std::max(most, glm::length((glm::vec2(p) / p.w - glm::vec2(q) / q.w) * half));
  }
  return most;
}

bool ScreenBox::near(const ScreenBox& o, int gap) const {
  // Strict on both axes: with a gap of 16, a box ending at 100 is near one starting at 115 but not
  // at 116.
  return lo.x < o.hi.x + gap && o.lo.x < hi.x + gap && lo.y < o.hi.y + gap && o.lo.y < hi.y + gap;
}

namespace {

// Boxes this close are drawn as one, and past this many the frame is one box: each box
// sends the shapes under it to the driver again.
constexpr int kMergeGap = 16;
constexpr size_t kMostBoxes = 6;

void addBox(Damage& damage, ScreenBox b, const ScreenBox& whole) {
  b.lo = glm::max(b.lo, whole.lo);
  b.hi = glm::min(b.hi, whole.hi);
  if (b.empty()) return;
  // Merged boxes may now reach others: merge until none is near.
  for (bool merged = true; merged;) {
    merged = false;
    // Starts over after each merge, since the grown box may now reach one already passed. Each
    // merge removes a box from the list, so this ends.
    for (size_t i = 0; i < damage.size(); ++i)
      if (damage[i].near(b, kMergeGap)) {
        b.add(damage[i]);
        damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(i));
        merged = true;
        break;
      }
  }
  damage.push_back(b);
  // The seventh box turns the list into a single box around them all.
  if (damage.size() > kMostBoxes) {
    ScreenBox all;
    for (const auto& d : damage) all.add(d);
    damage = {all};
  }
}

}  // namespace

// Needs one box per mesh, in the same order. Bounds may be left out: with any other count, small
// moves are not weighed and each moved shape is drawn again.
Damage FrameDamage::update(const engine::DrawList& list, const std::vector<ScreenBox>& boxes, glm::ivec2 window,
                           const std::vector<MeshBounds>& bounds) {
  const ScreenBox whole{{0, 0}, list.screen};
  Damage damage;
  // This copy becomes the record of what is on screen, so shapes left undrawn are put back to
  // their old state in it below.
  engine::DrawList drawn = list;
  std::vector<ScreenBox> drawnBoxes = boxes;
  const bool viewMoved = have_ ? !sameView(list, last_) : forgotMoving_;
  const bool wasMoving = moving_;
  // One change of view is not yet movement; it takes two in a row. If the view changes in frames
  // 5, 6 and 7, moving_ is true in 6 and 7, and frame 8 is drawn whole.
  moving_ = viewMoved && viewMoved_;
  viewMoved_ = viewMoved;
  forgotMoving_ = false;
  if (wasMoving && !moving_) have_ = false;  // what was drawn cheaply is drawn again whole
  if (!have_ || window != lastWindow_ || !sameScene(list, last_) || boxes.size() != lastBoxes_.size()) {
    if (!whole.empty()) damage = {whole};
  } else {
    const glm::mat4 viewProj = list.camera.projection * list.camera.view;
    const bool weigh = bounds.size() == list.meshes.size();
    std::vector<size_t> waiting;  // moved, but less than anyone sees
    for (size_t i = 0; i < list.meshes.size(); ++i) {
      const engine::MeshDraw &now = list.meshes[i], &before = last_.meshes[i];
      if (sameMesh(now, before) && boxes[i] == lastBoxes_[i]) continue;
      // The shift is measured from the place last drawn, not the place last given. A shape
      // creeping 0.1 pixel a frame therefore adds up to 0.3 after three frames and is drawn once
      // it reaches the limit, instead of lagging ever further behind.
      if (weigh && sameLook(now, before) &&
          screenShift(viewProj, before.model, now.model, bounds[i], list.screen) < kStillShift) {
        waiting.push_back(i);
        continue;
      }
      // The old place must be drawn too, or the shape would leave its former picture behind.
      addBox(damage, lastBoxes_[i], whole);
      addBox(damage, boxes[i], whole);
    }
    // The interface lies over the house: a batch that changed is drawn again where it was
    // and where it is, with the house under it.
    for (size_t i = 0; i < list.ui.size(); ++i)
      if (!sameBatch(list.ui[i], last_.ui[i])) {
        addBox(damage, batchOnScreen(last_.ui[i]), whole);
        addBox(damage, batchOnScreen(list.ui[i]), whole);
      }
    // A waiting shape under what is drawn again is drawn as it is now too, so no part of
    // the picture shows it at two moments; the rest keep what was drawn.
    for (bool grew = true; grew;) {
      grew = false;
      for (auto it = waiting.begin(); it != waiting.end();) {
        size_t i = *it;
        bool under = std::any_of(damage.begin(), damage.end(),
                                 [&](const ScreenBox& d) { return d.near(boxes[i]) || d.near(lastBoxes_[i]); });
        if (!under) {
          ++it;
          continue;
        }
        addBox(damage, lastBoxes_[i], whole);
        addBox(damage, boxes[i], whole);
        it = waiting.erase(it);
        grew = true;
      }
    }
    for (size_t i : waiting) {
      // Recording the old model, not the new one, is what lets small moves add up over later
      // frames.
      drawn.meshes[i] = last_.meshes[i];
      drawnBoxes[i] = lastBoxes_[i];
    }
  }
  last_ = std::move(drawn);
  lastBoxes_ = std::move(drawnBoxes);
  lastWindow_ = window;
  have_ = true;
  return damage;
}

}  // namespace desktop
