// The parts of the screen a frame draws again: nothing when nothing changed, the old and
// new places of what moved, everything when the view itself changed; and the shapes
// outside the view are left out.
#include "desktop/frame_damage.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

using desktop::FrameDamage;
using desktop::meshOnScreen;
using desktop::ScreenBox;

// Gives a FrameDamage one draw list after another and checks which rectangles it wants drawn
// again. The object remembers what it was last given, so a test first calls update() to set a
// starting picture, then changes the list and looks at the next result. house() makes the list,
// boxes() works out where its meshes land on the screen, and span() joins the resulting rectangles
// for comparison. The later tests also cover a moving camera, shifts too small to see, and
// meshOnScreen() by itself.
const glm::ivec2 kScreen{200, 100};

// A camera at z = 5 looking down -z, and a unit box at x.
engine::DrawList house(float x) {
  engine::DrawList list;
  list.screen = kScreen;
  list.camera.found = true;
  list.camera.view = glm::lookAt(glm::vec3(0, 0, 5), glm::vec3(0), glm::vec3(0, 1, 0));
  // The aspect of 2 matches the 200 x 100 screen, so a unit is equally many pixels across and up.
  list.camera.projection = glm::perspective(glm::radians(60.0f), 2.0f, 0.1f, 100.0f);
  engine::MeshDraw m;
  m.model = glm::translate(glm::mat4(1.0f), glm::vec3(x, 0, 0));
  list.meshes.push_back(m);
  engine::UiBatch b;
  // One triangle within 10 to 30 both ways, in the lower left part of the coordinates and clear of
  // the box in the middle.
  for (glm::vec2 p : {glm::vec2(10, 10), glm::vec2(30, 10), glm::vec2(10, 30)})
    b.vertices.push_back({p, {}, {1, 1, 1, 1}});
  list.ui.push_back(b);
  return list;
}

// One box per mesh, in the order of the list. They must be worked out again whenever a mesh or the
// camera moves, as update() takes them beside the list.
std::vector<ScreenBox> boxes(const engine::DrawList& list) {
  std::vector<ScreenBox> out;
  for (const auto& m : list.meshes)
    out.push_back(meshOnScreen(list.camera.projection * list.camera.view, m.model, glm::vec3(-0.5f), glm::vec3(0.5f),
                               list.screen));
  return out;
}

// All the rectangles of a frame's damage as one.
ScreenBox span(const desktop::Damage& d) {
  ScreenBox all;
  for (const auto& b : d) all.add(b);
  return all;
}

// Shared edges count as inside.
bool inside(const ScreenBox& outer, const ScreenBox& inner) {
  return outer.lo.x <= inner.lo.x && outer.lo.y <= inner.lo.y && outer.hi.x >= inner.hi.x && outer.hi.y >= inner.hi.y;
}

TEST(FrameDamageTest, DrawsTheFirstFrameWholeAndNothingWhenNothingChanged) {
  FrameDamage damage;
  auto list = house(0);
  EXPECT_EQ(span(damage.update(list, boxes(list), kScreen)), (ScreenBox{{0, 0}, kScreen}));
  EXPECT_TRUE(damage.update(list, boxes(list), kScreen).empty());
  // Forgetting drops the remembered picture, so the same unchanged list is drawn whole once more.
  damage.forget();
  EXPECT_EQ(span(damage.update(list, boxes(list), kScreen)), (ScreenBox{{0, 0}, kScreen}))
      << "after the window lost it";
}

TEST(FrameDamageTest, AMovedShapeDrawsWhereItWasAndWhereItIs) {
  FrameDamage damage;
  auto before = house(-1), after = house(1);
  damage.update(before, boxes(before), kScreen);
  ScreenBox got = span(damage.update(after, boxes(after), kScreen));
  EXPECT_TRUE(inside(got, boxes(before)[0]));
  EXPECT_TRUE(inside(got, boxes(after)[0]));
  // The box's near face is 4.5 from the eye, where a unit is about 19 pixels. Its path from -1.5
  // to 1.5 covers about x 71 to 129 of the 200.
  EXPECT_LT(got.hi.x - got.lo.x, kScreen.x) << "only the part the box crossed";
}

TEST(FrameDamageTest, AChangedInterfaceBatchDrawsOnlyItsOwnPlace) {
  FrameDamage damage;
  auto list = house(0);
  damage.update(list, boxes(list), kScreen);
  // One vertex is recoloured, yet the whole batch from 10 to 30 must be drawn again, since the
  // colour blends across the triangle.
  list.ui[0].vertices[0].color = {1, 0, 0, 1};
  ScreenBox got = span(damage.update(list, boxes(list), kScreen));
  EXPECT_TRUE(inside(got, ScreenBox{{10, 10}, {30, 30}}));
  // Leaves two pixels for a margin round the batch's edge at 30.
  EXPECT_LE(got.hi.x, 32);
}

TEST(FrameDamageTest, ChangesFarApartStayApartAndNearOnesMerge) {
  FrameDamage damage;
  auto list = house(0);
  engine::UiBatch far = list.ui[0];
  // Lands at x 160 to 180 and y 60 to 80, far from the other two.
  for (auto& v : far.vertices) v.pos += glm::vec2(150, 50);
  list.ui.push_back(far);
  engine::UiBatch near = list.ui[0];
  // Lands at x 35 to 55, five pixels from the first batch, which ends at 30.
  for (auto& v : near.vertices) v.pos += glm::vec2(25, 0);
  list.ui.push_back(near);
  // The three batches must be in the starting picture: a change in their number would draw the
  // frame whole and hide what is tested.
  damage.update(list, boxes(list), kScreen);
  for (auto& b : list.ui) b.vertices[0].color = {0, 1, 0, 1};
  desktop::Damage got = damage.update(list, boxes(list), kScreen);
  ASSERT_EQ(got.size(), 2u) << "the near pair as one, the far one apart";
  EXPECT_FALSE(got[0].near(got[1]));
}

TEST(FrameDamageTest, TheWholeFrameWhenTheViewOrTheListChanges) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*change)(engine::DrawList&);
  };
  const Case cases[] = {
      {"camera moved",
       [](engine::DrawList& l) { l.camera.view = glm::translate(l.camera.view, glm::vec3(0.1f, 0, 0)); }},
      {"light changed", [](engine::DrawList& l) { l.light.intensity = 0.5f; }},
      {"a mesh more", [](engine::DrawList& l) { l.meshes.push_back(l.meshes[0]); }},
      {"a batch fewer", [](engine::DrawList& l) { l.ui.clear(); }},
  };
  for (const auto& c : cases) {
    FrameDamage damage;
    auto list = house(0);
    damage.update(list, boxes(list), kScreen);
    c.change(list);
    EXPECT_EQ(span(damage.update(list, boxes(list), kScreen)), (ScreenBox{{0, 0}, kScreen})) << c.what;
  }
  FrameDamage damage;
  auto list = house(0);
  damage.update(list, boxes(list), kScreen);
  // The list is the same and only the last size differs. The result is still 200 x 100, as the
  // list's own screen has not changed.
  EXPECT_EQ(span(damage.update(list, boxes(list), {300, 100})), (ScreenBox{{0, 0}, kScreen})) << "the window resized";
}

TEST(FrameDamageTest, AMovingViewIsTwoMovesInARowAndItsEndDrawsTheFrameWholeAgain) {
  FrameDamage damage;
  auto list = house(0);
  // Eye and target shift together, so the camera slides sideways without turning, and the shapes
  // stay put.
  auto pan = [&](float x) {
    list.camera.view = glm::lookAt(glm::vec3(x, 0, 5), glm::vec3(x, 0, 0), glm::vec3(0, 1, 0));
    return damage.update(list, boxes(list), kScreen);
  };
  const ScreenBox whole{{0, 0}, kScreen};
  damage.update(list, boxes(list), kScreen);
  pan(0.1f);
  EXPECT_FALSE(damage.moving()) << "one jump of the camera";
  // After a single jump the same view needs no further drawing, unlike the end of a real movement
  // below.
  EXPECT_TRUE(damage.update(list, boxes(list), kScreen).empty());
  pan(0.2f);
  // The second change in a row with no still frame between, which is what counts as moving.
  pan(0.3f);
  EXPECT_TRUE(damage.moving());
  // This is the very list of the last pan, yet it is drawn whole once because the movement has
  // just ended.
  EXPECT_EQ(span(damage.update(list, boxes(list), kScreen)), whole) << "at rest, drawn whole again";
  EXPECT_FALSE(damage.moving());
  EXPECT_TRUE(damage.update(list, boxes(list), kScreen).empty());
  damage.forget(true);
  damage.update(list, boxes(list), kScreen);
  damage.forget(true);
  damage.update(list, boxes(list), kScreen);
  EXPECT_TRUE(damage.moving()) << "forgotten as moving, as the benchmark's moving view is";
  damage.forget();
  damage.update(list, boxes(list), kScreen);
  EXPECT_FALSE(damage.moving()) << "a lost picture is no move";
}

// Here a unit at the box's distance is about 17 pixels: a step of 0.01 is a sixth of one.
const float kTinyStep = 0.01f;
// The same corners that boxes() uses, one entry for the one mesh. Given to update(), they let it
// measure how far a mesh has shifted on the screen.
const std::vector<desktop::MeshBounds> kUnitBox{{glm::vec3(-0.5f), glm::vec3(0.5f)}};

TEST(FrameDamageTest, ShiftsTooSmallToSeeWaitUntilTheyAddUp) {
  FrameDamage damage;
  auto list = house(0);
  damage.update(list, boxes(list), kScreen, kUnitBox);
  int drawnAfter = 0;
  // Stops at the first step that draws. One step is about 0.17 pixels and two 0.35, both under
  // half a pixel; three make about 0.52.
  for (int step = 1; step <= 6 && drawnAfter == 0; ++step) {
    list = house(step * kTinyStep);
    if (!damage.update(list, boxes(list), kScreen, kUnitBox).empty()) drawnAfter = step;
  }
  EXPECT_EQ(drawnAfter, 3) << "half a pixel is three steps from where it was drawn";
  // Four steps from the start but one from the drawing at step three, so it waits again.
  list = house(4 * kTinyStep);
  EXPECT_TRUE(damage.update(list, boxes(list), kScreen, kUnitBox).empty()) << "counted from the new drawing";
  auto recoloured = house(5 * kTinyStep);
  // The shift alone would wait, being two steps from the last drawing; the colour is what forces
  // it.
  recoloured.meshes[0].color = {1, 0, 0, 1};
  EXPECT_FALSE(damage.update(recoloured, boxes(recoloured), kScreen, kUnitBox).empty()) << "a new colour shows";
  list = house(5 * kTinyStep);
  auto unweighed = list;
  unweighed.meshes[0].model = glm::translate(unweighed.meshes[0].model, glm::vec3(kTinyStep, 0, 0));
  // Sets step five in the plain colour as the new starting point; its result does not matter here.
  damage.update(list, boxes(list), kScreen, kUnitBox);
  EXPECT_FALSE(damage.update(unweighed, boxes(unweighed), kScreen).empty()) << "without bounds every move counts";
}

TEST(FrameDamageTest, AWaitingShiftIsDrawnWithWhatIsDrawnOverIt) {
  FrameDamage damage;
  auto list = house(0);
  // The interface batch over the box's place, so a change of it draws the box's place again.
  for (auto& v : list.ui[0].vertices) v.pos += glm::vec2(85, 35);
  auto bounds = kUnitBox;
  damage.update(list, boxes(list), kScreen, bounds);
  auto nudged = list;
  // Two steps, about 0.35 pixels, would wait if nothing else changed.
  nudged.meshes[0].model = glm::translate(list.meshes[0].model, glm::vec3(2 * kTinyStep, 0, 0));
  nudged.ui[0].vertices[0].color = {0, 0, 1, 1};
  desktop::Damage got = damage.update(nudged, boxes(nudged), kScreen, bounds);
  EXPECT_TRUE(inside(span(got), boxes(nudged)[0])) << "the box is drawn as it is now";
  // It was drawn at two steps, so one step more is under half a pixel from it.
  auto further = nudged;
  further.meshes[0].model = glm::translate(nudged.meshes[0].model, glm::vec3(kTinyStep, 0, 0));
  // Three steps from the first picture would be drawn, so an empty result shows that the
  // remembered place moved on to the second.
  EXPECT_TRUE(damage.update(further, boxes(further), kScreen, bounds).empty());
}

TEST(FrameDamageTest, ShapesOutsideTheViewLandNowhereAndRoundTheEyeEverywhere) {
  auto list = house(0);
  glm::mat4 vp = list.camera.projection * list.camera.view;
  auto at = [&](glm::vec3 p) {
    return meshOnScreen(vp, glm::translate(glm::mat4(1.0f), p), glm::vec3(-0.5f), glm::vec3(0.5f), kScreen);
  };
  // At distance 5 this is about 690 pixels right of the middle, and the screen ends after 100.
  EXPECT_TRUE(at({40, 0, 0}).empty()) << "the room beside";
  EXPECT_TRUE(at({0, 0, 300}).empty()) << "wholly behind the eye";
  // Some corners lie behind the eye, where the perspective division gives no usable edge, so the
  // answer is the full screen.
  EXPECT_EQ(at({0, 0, 5}), (ScreenBox{{0, 0}, kScreen})) << "round the eye: it may cover everything";
  // About 205 from the eye, with the far plane at 100.
  EXPECT_TRUE(at({0, 0, -200}).empty()) << "beyond the far plane";
  ScreenBox centre = at({0, 0, 0});
  EXPECT_FALSE(centre.empty());
  EXPECT_TRUE(inside(ScreenBox{{0, 0}, kScreen}, centre));
  // The box covers about 90 to 110 across and 40 to 60 up, so this smaller square must fit in it.
  EXPECT_TRUE(inside(centre, ScreenBox{{95, 45}, {105, 55}})) << "round the middle of the screen";
}

}  // namespace
