// A star and a heart: an outline seen from the front, made solid by a front face, a back
// face and the sides between them. Both outlines are seen whole from their centre, so a
// fan of triangles from it fills them.
#include "desktop/clothes_meshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace desktop {

namespace {

constexpr float kPi = 3.14159265358979f;

// Extrudes a closed outline (counter-clockwise, about the centre) from z = -0.5 to 0.5.
ShapeMesh prism(const std::vector<glm::vec2>& outline, glm::vec2 centre) {
  ShapeMesh m;
  const size_t n = outline.size();
  for (float z : {-0.5f, 0.5f}) {
    const glm::vec3 normal(0, 0, z < 0 ? -1.0f : 1.0f);
    const uint32_t mid = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({{centre, z}, normal, {0.5f, 0.5f}});
    for (const glm::vec2& p : outline) m.vertices.push_back({{p, z}, normal, p + glm::vec2(0.5f)});
    for (size_t i = 0; i < n; ++i)
      m.indices.insert(m.indices.end(),
                       {mid, mid + 1 + static_cast<uint32_t>(i), mid + 1 + static_cast<uint32_t>((i + 1) % n)});
  }
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % n];
    const glm::vec2 edge = b - a;
    const glm::vec3 normal = glm::normalize(glm::vec3(edge.y, -edge.x, 0.0f));
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    const float u = static_cast<float>(i) / static_cast<float>(n);
    m.vertices.push_back({{a, -0.5f}, normal, {u, 0}});
    m.vertices.push_back({{b, -0.5f}, normal, {u, 0}});
    m.vertices.push_back({{b, 0.5f}, normal, {u, 1}});
    m.vertices.push_back({{a, 0.5f}, normal, {u, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return m;
}

}  // namespace

ShapeMesh starPrism(bool fine) {
  (void)fine;  // ten corners look the same at any size
  std::vector<glm::vec2> outline;
  for (int i = 0; i < 10; ++i) {
    const float a = kPi / 2 + kPi * static_cast<float>(i) / 5.0f;
    const float r = i % 2 == 0 ? 0.5f : 0.2f;
    outline.push_back({r * std::cos(a), r * std::sin(a) - 0.03f});
  }
  return prism(outline, {0.0f, 0.0f});
}

ShapeMesh heartPrism(bool fine) {
  std::vector<glm::vec2> outline;
  const int steps = fine ? 48 : 24;
  for (int i = 0; i < steps; ++i) {
    // The classic heart curve, 32 across and about 29 high, scaled to 1 by 1.
    const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(steps);
    const float x = 16 * std::pow(std::sin(t), 3.0f);
    const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    outline.push_back({x / 32.0f, (y + 2.5f) / 29.0f});
  }
  // The curve runs clockwise from the notch; the faces are filled the other way round.
  std::reverse(outline.begin(), outline.end());
  return prism(outline, {0.0f, 0.0f});
}

}  // namespace desktop
