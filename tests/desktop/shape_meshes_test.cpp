// The level of detail of a shape by how large it is on screen: a box rounded by a couple
// of pixels, or a round part a few dozen pixels across, takes the coarse mesh; small parts
// always do.
#include "desktop/shape_meshes.h"

#include <gtest/gtest.h>

namespace {

engine::MeshShape shape(const char* mesh, float round = 0.0f) {
  engine::MeshShape s;
  s.mesh = mesh;
  s.round = round;
  return s;
}

TEST(ShapeMeshesTest, FineMeshesOnlyWhereTheDetailShows) {
  struct Case {
    const char* what;
    engine::MeshShape shape;
    glm::vec3 scale;
    float pixelsPerUnit;
    bool fine;
  };
  const Case cases[] = {
      {"a sofa rounded by 5 px", shape("roundbox", 0.05f), {2, 0.8f, 1}, 100, true},
      {"the same sofa far off, rounded by 1 px", shape("roundbox", 0.05f), {2, 0.8f, 1}, 20, false},
      {"a rounding past half the side rounds by the half", shape("roundbox", 1.0f), {0.5f, 0.5f, 0.5f}, 6, false},
      {"a head 100 px across", shape("sphere"), {0.5f, 0.5f, 0.5f}, 200, true},
      {"a leaf 25 px across", shape("sphere"), {0.5f, 0.1f, 0.3f}, 50, false},
      {"an eye close up is still a small part", shape("sphere"), {0.1f, 0.1f, 0.1f}, 2000, false},
      {"a plain box has one mesh", shape("box"), {3, 3, 3}, 500, false},
  };
  for (const Case& c : cases) EXPECT_EQ(desktop::needsFineMesh(c.shape, c.scale, c.pixelsPerUnit), c.fine) << c.what;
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
