// The unit shapes every mesh of the scenes is made of (box 1 x 1 x 1, sphere of diameter
// 1, cylinder and capsule 1 wide and 2 tall, plane 10 x 10 facing up), with normals and
// texture coordinates.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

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

// An empty mesh for a name that is none of the shapes. Round shapes come in two levels of
// detail: small parts (eyes, paws, bubbles) look the same with far fewer triangles.
ShapeMesh makeShape(const std::string& name, bool fine = true);

}  // namespace desktop
