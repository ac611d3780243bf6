#include "desktop/shape_meshes.h"

#include <cmath>

namespace desktop {

namespace {

constexpr float kPi = 3.14159265f;

void addQuad(ShapeMesh& m, glm::vec3 c, glm::vec3 u, glm::vec3 v, glm::vec3 n) {
  uint32_t b = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({c - u - v, n, {0, 1}});
  m.vertices.push_back({c + u - v, n, {1, 1}});
  m.vertices.push_back({c + u + v, n, {1, 0}});
  m.vertices.push_back({c - u + v, n, {0, 0}});
  m.indices.insert(m.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
}

ShapeMesh box() {
  ShapeMesh m;
  const float h = 0.5f;
  addQuad(m, {0, 0, h}, {-h, 0, 0}, {0, h, 0}, {0, 0, 1});
  addQuad(m, {0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
  addQuad(m, {h, 0, 0}, {0, 0, h}, {0, h, 0}, {1, 0, 0});
  addQuad(m, {-h, 0, 0}, {0, 0, -h}, {0, h, 0}, {-1, 0, 0});
  addQuad(m, {0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});
  addQuad(m, {0, -h, 0}, {h, 0, 0}, {0, 0, -h}, {0, -1, 0});
  return m;
}

// A surface of revolution about y: profile points (radius, height) with their normals.
void lathe(ShapeMesh& m, const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals, int sides) {
  uint32_t base = static_cast<uint32_t>(m.vertices.size());
  int rows = static_cast<int>(profile.size());
  for (int r = 0; r < rows; ++r)
    for (int s = 0; s <= sides; ++s) {
      float a = 2 * kPi * s / sides;
      float ca = std::cos(a), sa = std::sin(a);
      glm::vec3 p(profile[r].x * ca, profile[r].y, profile[r].x * sa);
      glm::vec3 n = glm::normalize(glm::vec3(normals[r].x * ca, normals[r].y, normals[r].x * sa) + glm::vec3(1e-6f));
      m.vertices.push_back({p, n, {static_cast<float>(s) / sides, static_cast<float>(r) / (rows - 1)}});
    }
  for (int r = 0; r + 1 < rows; ++r)
    for (int s = 0; s < sides; ++s) {
      uint32_t a = base + r * (sides + 1) + s, b = a + sides + 1;
      m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
}

ShapeMesh sphere(bool fine) {
  ShapeMesh m;
  std::vector<glm::vec2> p, n;
  const int rings = fine ? 18 : 10;
  for (int i = 0; i <= rings; ++i) {
    float t = kPi * i / rings;  // from the top down
    glm::vec2 d(std::sin(t), std::cos(t));
    p.push_back(d * 0.5f);
    n.push_back(d);
  }
  lathe(m, p, n, fine ? 28 : 14);
  return m;
}

void cap(ShapeMesh& m, float y, float r, int sides, bool up) {
  uint32_t c = static_cast<uint32_t>(m.vertices.size());
  glm::vec3 n(0, up ? 1 : -1, 0);
  m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
  for (int s = 0; s <= sides; ++s) {
    float a = 2 * kPi * s / sides;
    m.vertices.push_back(
        {{r * std::cos(a), y, r * std::sin(a)}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
  }
  for (int s = 0; s < sides; ++s) {
    uint32_t a = c + 1 + s;
    if (up)
      m.indices.insert(m.indices.end(), {c, a + 1, a});
    else
      m.indices.insert(m.indices.end(), {c, a, a + 1});
  }
}

ShapeMesh cylinder() {
  ShapeMesh m;
  lathe(m, {{0.5f, 1.0f}, {0.5f, -1.0f}}, {{1, 0}, {1, 0}}, 32);
  cap(m, 1.0f, 0.5f, 32, true);
  cap(m, -1.0f, 0.5f, 32, false);
  return m;
}

ShapeMesh capsule(bool fine) {
  ShapeMesh m;
  std::vector<glm::vec2> p, n;
  const int half = fine ? 8 : 4;
  for (int i = 0; i <= half; ++i) {  // the top dome
    float t = kPi * 0.5f * i / half;
    glm::vec2 d(std::sin(t), std::cos(t));
    p.push_back({d.x * 0.5f, 0.5f + d.y * 0.5f});
    n.push_back(d);
  }
  for (int i = 0; i <= half; ++i) {  // the bottom dome
    float t = kPi * 0.5f + kPi * 0.5f * i / half;
    glm::vec2 d(std::sin(t), std::cos(t));
    p.push_back({d.x * 0.5f, -0.5f + d.y * 0.5f});
    n.push_back(d);
  }
  lathe(m, p, n, fine ? 24 : 12);
  return m;
}

ShapeMesh plane() {
  ShapeMesh m;
  addQuad(m, {0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0});
  return m;
}

}  // namespace

ShapeMesh makeShape(const std::string& name, bool fine) {
  if (name == "box") return box();
  if (name == "sphere") return sphere(fine);
  if (name == "cylinder") return cylinder();
  if (name == "capsule") return capsule(fine);
  if (name == "plane") return plane();
  return {};
}

}  // namespace desktop
