// The unit shapes every mesh of the scenes is made of (box and rounded box 1 x 1 x 1,
// sphere of diameter 1 and its top half, cylinder, cone and capsule 1 wide and 2 tall,
// torus 1 across, plane 10 x 10 facing up), with normals and texture coordinates.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"

namespace desktop {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

struct ShapeMesh {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
};

// What makes one unit mesh differ from another: the shape and, for rounded edges, the
// edge radius relative to the object's size on each axis (a rounded edge stays round
// however the object is stretched). Equal keys share one mesh.
struct ShapeKey {
  engine::MeshShape shape;
  glm::vec3 relativeRound{0.0f};
  bool fine = true;
  // sphere and capsule: fewer sides still, for a part a dozen pixels across (an eye).
  bool tiny = false;
  // sphere: squashed flat (a shadow on the floor), so few rings from pole to pole show.
  bool flat = false;
  // cylinder and torus: more sides, for a disc or a ring hundreds of pixels across (a rug,
  // the fitting room's stage), whose rim would show the corners of the fine mesh.
  bool wide = false;
  int bendSteps = 0;  // roundbox: steps round each face's share of a bend; 0: by `fine`
  std::string text() const;
  // For a map of the meshes made: keys compare without being written out as text.
  bool operator<(const ShapeKey& o) const;
};

// The key of a shape drawn with the given world scale on its three axes. Round shapes
// come in two levels of detail: small parts (eyes, paws, bubbles) look the same with far
// fewer triangles.
ShapeKey shapeKey(const engine::MeshShape& shape, glm::vec3 scale, bool fine);

// The key of a shape drawn at this world scale where a world unit spans `pixelsPerUnit`
// screen pixels, with no more detail than shows: a round part a few dozen pixels across
// takes the coarse mesh, and a rounded box as few steps round its bends as keep them
// within half a pixel of the curve. (A software renderer pays for every triangle, four
// times over with soft edges.)
ShapeKey shapeKeyOnScreen(const engine::MeshShape& shape, glm::vec3 scale, float pixelsPerUnit);

// An empty mesh for a name that is none of the shapes.
ShapeMesh makeShape(const ShapeKey& key);

}  // namespace desktop
