// The level of detail of a shape by how large it is on screen: a round part a few dozen
// pixels across takes the coarse mesh, a rounded box as few steps round its bends as keep
// them round; small parts are always coarse.
#include "desktop/shape_meshes.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

engine::MeshShape shape(const char* mesh, float round = 0.0f) {
  engine::MeshShape s;
  s.mesh = mesh;
  s.round = round;
  return s;
}

TEST(ShapeMeshesTest, RoundPartsAreFineOnlyWhereTheDetailShows) {
  struct Case {
    const char* what;
    engine::MeshShape shape;
    glm::vec3 scale;
    float pixelsPerUnit;
    bool fine;
  };
  const Case cases[] = {
      {"a head 100 px across", shape("sphere"), {0.5f, 0.5f, 0.5f}, 200, true},
      {"a leaf 25 px across", shape("sphere"), {0.5f, 0.1f, 0.3f}, 50, false},
      {"an eye close up is still a small part", shape("sphere"), {0.1f, 0.1f, 0.1f}, 2000, false},
      {"a plain box has one mesh", shape("box"), {3, 3, 3}, 500, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(desktop::shapeKeyOnScreen(c.shape, c.scale, c.pixelsPerUnit).fine, c.fine) << c.what;
  // Smaller still: an eye a dozen pixels across takes fewer sides than a paw of 26.
  desktop::ShapeKey eye = desktop::shapeKeyOnScreen(shape("sphere"), glm::vec3(0.1f), 120);
  desktop::ShapeKey paw = desktop::shapeKeyOnScreen(shape("sphere"), glm::vec3(0.1f), 260);
  EXPECT_TRUE(eye.tiny);
  EXPECT_FALSE(paw.tiny);
  EXPECT_LT(desktop::makeShape(eye).indices.size(), desktop::makeShape(paw).indices.size());
  EXPECT_NE(eye.text(), paw.text()) << "each its own mesh";
  // A shadow is a sphere squashed flat: round in outline, with few rings from top to bottom.
  desktop::ShapeKey shadow = desktop::shapeKeyOnScreen(shape("sphere"), {0.8f, 0.05f, 0.5f}, 200);
  desktop::ShapeKey ball = desktop::shapeKeyOnScreen(shape("sphere"), {0.8f, 0.8f, 0.8f}, 200);
  EXPECT_TRUE(shadow.flat);
  EXPECT_FALSE(ball.flat);
  EXPECT_TRUE(shadow.fine) << "as many sides round as a ball of its width";
  EXPECT_LT(desktop::makeShape(shadow).indices.size() * 2, desktop::makeShape(ball).indices.size());
  EXPECT_NE(shadow < ball, ball < shadow) << "each its own mesh";
  // A rug hundreds of pixels across takes more sides round its rim than a stool.
  desktop::ShapeKey rug = desktop::shapeKeyOnScreen(shape("cylinder"), {2.0f, 0.02f, 1.4f}, 300);
  desktop::ShapeKey stool = desktop::shapeKeyOnScreen(shape("cylinder"), {0.5f, 0.4f, 0.5f}, 300);
  EXPECT_TRUE(rug.wide);
  EXPECT_FALSE(stool.wide);
  EXPECT_TRUE(stool.fine);
  EXPECT_GT(desktop::makeShape(rug).indices.size(), 2 * desktop::makeShape(stool).indices.size());
  EXPECT_NE(rug < stool, stool < rug) << "each its own mesh";
}

TEST(ShapeMeshesTest, ABoxTakesAsFewStepsRoundItsBendsAsKeepThemRound) {
  struct Case {
    const char* what;
    float round;
    glm::vec3 scale;
    float pixelsPerUnit;
    int steps;
  };
  const Case cases[] = {
      {"a sofa rounded by 5 px", 0.05f, {2, 0.8f, 1}, 100, 1},
      {"the same sofa close up, rounded by 20 px", 0.05f, {2, 0.8f, 1}, 400, 2},
      {"rounded by 40 px", 0.1f, {2, 0.8f, 1}, 400, 3},
      {"a rounding past half the side rounds by the half", 1.0f, {0.5f, 0.5f, 0.5f}, 20, 1},
      {"a small part close up", 0.1f, {0.3f, 0.3f, 0.3f}, 1000, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(desktop::shapeKeyOnScreen(shape("roundbox", c.round), c.scale, c.pixelsPerUnit).bendSteps, c.steps)
        << c.what;
  // Fewer steps, fewer triangles, on the same box.
  desktop::ShapeKey key = desktop::shapeKey(shape("roundbox", 0.1f), glm::vec3(1.0f), true);
  size_t last = SIZE_MAX;
  for (int steps : {3, 2, 1}) {
    key.bendSteps = steps;
    size_t count = desktop::makeShape(key).indices.size();
    EXPECT_LT(count, last) << steps << " steps";
    last = count;
  }
}

TEST(ShapeMeshesTest, TheCoarseMeshHasFarFewerTriangles) {
  for (const char* mesh : {"roundbox", "sphere", "cylinder", "torus"}) {
    engine::MeshShape s = shape(mesh, 0.1f);
    s.thickness = 0.3f;
    size_t fine = desktop::makeShape(desktop::shapeKey(s, glm::vec3(1.0f), true)).indices.size();
    size_t coarse = desktop::makeShape(desktop::shapeKey(s, glm::vec3(1.0f), false)).indices.size();
    EXPECT_LT(coarse * 2, fine) << mesh;
  }
}

}  // namespace
