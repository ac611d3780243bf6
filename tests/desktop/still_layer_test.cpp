// The shapes kept in the still picture: solid ones that stood still long enough, never a
// see-through one; a kept shape that moves makes the picture wrong until it is drawn
// again without it; a new view starts over; shapes that come to rest later are taken in
// only now and then, since each new picture costs a whole frame.
#include "desktop/still_layer.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

using desktop::StillLayer;

// A floor, a kitten at `kittenX` and a glass pane, seen by a camera at z = 5.
engine::DrawList room(float kittenX, float eyeZ = 5) {
  engine::DrawList list;
  list.screen = {200, 100};
  list.camera.found = true;
  list.camera.view = glm::lookAt(glm::vec3(0, 0, eyeZ), glm::vec3(0), glm::vec3(0, 1, 0));
  list.camera.projection = glm::perspective(glm::radians(60.0f), 2.0f, 0.1f, 100.0f);
  for (float x : {0.0f, kittenX, 1.0f}) {
    engine::MeshDraw m;
    m.model = glm::translate(glm::mat4(1.0f), glm::vec3(x, 0, 0));
    list.meshes.push_back(m);
  }
  list.meshes[2].color.a = 0.4f;
  return list;
}

// Plays frames with the kitten moving each frame (or not); counts the pictures made.
int play(StillLayer& layer, int frames, bool kittenMoves, int& step) {
  int made = 0;
  for (int i = 0; i < frames; ++i) made += layer.update(room(kittenMoves ? 0.01f * ++step : 0.01f * step));
  return made;
}

TEST(StillLayerTest, KeepsTheSolidShapesThatStoodStill) {
  StillLayer layer;
  int step = 0;
  EXPECT_EQ(play(layer, StillLayer::kStillFrames, true, step), 0) << "nothing has stood still long enough yet";
  EXPECT_FALSE(layer.ready());
  EXPECT_EQ(play(layer, 2, true, step), 1) << "one picture, once the floor has stood still";
  ASSERT_TRUE(layer.ready());
  EXPECT_EQ(layer.kept(), (std::vector<char>{1, 0, 0})) << "the floor, not the moving kitten nor the glass";
  EXPECT_EQ(play(layer, 300, true, step), 0) << "a kitten that keeps moving makes no new picture";
}

TEST(StillLayerTest, AKeptShapeThatMovesIsDrawnAgainWithoutIt) {
  StillLayer layer;
  int step = 0;
  play(layer, 200, false, step);  // the kitten sat still and was kept
  ASSERT_TRUE(layer.ready());
  ASSERT_EQ(layer.kept(), (std::vector<char>{1, 1, 0}));
  // It gets up: the picture made the frame it moves leaves it out.
  EXPECT_TRUE(layer.update(room(0.5f)));
  EXPECT_EQ(layer.kept(), (std::vector<char>{1, 0, 0}));
  // It sits down again: taken back in, but not before a while has passed since the last picture.
  int made = 0, framesUntil = 0;
  for (int i = 0; i < 2 * StillLayer::kRefreshFrames && !made; ++i, ++framesUntil) made = layer.update(room(0.5f));
  EXPECT_EQ(made, 1);
  EXPECT_GE(framesUntil, StillLayer::kRefreshFrames - 1);
  EXPECT_EQ(layer.kept(), (std::vector<char>{1, 1, 0}));
}

TEST(StillLayerTest, ANewViewOrAForgottenPictureStartsOver) {
  StillLayer layer;
  int step = 0;
  play(layer, 50, false, step);
  ASSERT_TRUE(layer.ready());
  EXPECT_FALSE(layer.update(room(0.0f, 6)));
  EXPECT_FALSE(layer.ready()) << "the camera moved: nothing in the picture is where it was";
  for (int i = 0; i < StillLayer::kStillFrames - 1; ++i) EXPECT_FALSE(layer.update(room(0.0f, 6)));
  EXPECT_TRUE(layer.update(room(0.0f, 6)));
  layer.forget();
  EXPECT_FALSE(layer.ready());
  EXPECT_FALSE(layer.update(room(0.0f, 6))) << "forgotten: it waits for the shapes to stand still again";
}

}  // namespace
