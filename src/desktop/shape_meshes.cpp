#include "desktop/shape_meshes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "desktop/clothes_meshes.h"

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

// Indices of a grid of (cols + 1) x (rows + 1) vertices starting at base.
void gridIndices(ShapeMesh& m, uint32_t base, int cols, int rows) {
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      uint32_t a = base + r * (cols + 1) + c, b = a + cols + 1;
      m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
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

// Face coordinates from -0.5 to 0.5 with a few steps inside each rounded band, spaced so
// the arc they make on the corner is even.
std::vector<float> roundedSteps(float r, int steps) {
  std::vector<float> t;
  for (int i = 0; i <= steps; ++i) t.push_back(-0.5f + r - r * std::tan(kPi / 4 * (steps - i) / steps));
  for (int i = steps; i >= 0; --i) t.push_back(0.5f - r + r * std::tan(kPi / 4 * (steps - i) / steps));
  return t;
}

// A box whose edges are rounded with radius r[i] along axis i (in unit space: stretched
// by the object's scale, the edges become circular); every r[i] is above zero. Each face
// is a grid pushed out onto the rounded surface; faces meet with equal normals, so no
// seam shows.
ShapeMesh roundBox(glm::vec3 r, int steps) {
  ShapeMesh m;
  const glm::vec3 inner = glm::vec3(0.5f) - r;
  // Each face's picture axes, as the plain box lays them: right and up as seen from outside.
  struct Face {
    int axis, side;
    glm::vec3 right, up;
  };
  const Face faces[6] = {{2, 1, {-1, 0, 0}, {0, 1, 0}},  {2, -1, {1, 0, 0}, {0, 1, 0}}, {0, 1, {0, 0, 1}, {0, 1, 0}},
                         {0, -1, {0, 0, -1}, {0, 1, 0}}, {1, 1, {1, 0, 0}, {0, 0, 1}},  {1, -1, {1, 0, 0}, {0, 0, -1}}};
  for (const Face& f : faces) {
    int ua = (f.axis + 1) % 3, va = (f.axis + 2) % 3;
    std::vector<float> us = roundedSteps(r[ua], steps), vs = roundedSteps(r[va], steps);
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (size_t j = 0; j < vs.size(); ++j)
      for (size_t i = 0; i < us.size(); ++i) {
        glm::vec3 p(0.0f);
        p[f.axis] = 0.5f * f.side;
        p[ua] = us[i];
        p[va] = vs[j];
        glm::vec3 core = glm::clamp(p, -inner, inner);
        glm::vec3 d = p - core, unit(0.0f), n(0.0f);
        for (int k = 0; k < 3; ++k) unit[k] = d[k] / r[k];
        unit = glm::normalize(unit);
        for (int k = 0; k < 3; ++k) n[k] = unit[k] / r[k];
        glm::vec2 uv(0.5f + glm::dot(p, f.right), 0.5f - glm::dot(p, f.up));
        m.vertices.push_back({core + unit * r, glm::normalize(n), uv});
      }
    gridIndices(m, base, static_cast<int>(us.size()) - 1, static_cast<int>(vs.size()) - 1);
  }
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
  gridIndices(m, base, sides, rows - 1);
}

ShapeMesh sphere(bool fine, bool tiny, bool flat, bool upperHalf) {
  ShapeMesh m;
  std::vector<glm::vec2> p, n;
  const int rings = flat ? 4 : fine ? 14 : tiny ? 6 : 8;
  const int last = upperHalf ? rings / 2 : rings;
  for (int i = 0; i <= last; ++i) {
    float t = kPi * i / rings;  // from the top down
    glm::vec2 d(std::sin(t), std::cos(t));
    p.push_back(d * 0.5f);
    n.push_back(d);
  }
  if (upperHalf) {  // the flat floor of the dome
    p.push_back({0.5f, 0.0f});
    n.push_back({0, -1});
    p.push_back({0.0f, 0.0f});
    n.push_back({0, -1});
  }
  lathe(m, p, n, fine ? 22 : tiny ? 8 : 12);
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

// A cylinder whose rims are rounded with radius rr across and ry along its height (unit
// space), or sharp when both are zero.
ShapeMesh cylinder(float rr, float ry, bool fine, bool wide) {
  ShapeMesh m;
  const int sides = wide ? 64 : fine ? 24 : 12;
  if (rr <= 0 || ry <= 0) {
    lathe(m, {{0.5f, 1.0f}, {0.5f, -1.0f}}, {{1, 0}, {1, 0}}, sides);
    cap(m, 1.0f, 0.5f, sides, true);
    cap(m, -1.0f, 0.5f, sides, false);
    return m;
  }
  std::vector<glm::vec2> p{{0.0f, 1.0f}}, n{{0, 1}};
  const int steps = fine ? 3 : 2;
  for (int end = 0; end < 2; ++end)
    for (int i = 0; i <= steps; ++i) {
      float a = kPi / 2 * i / steps + (end ? kPi / 2 : 0.0f);  // from straight up, round to the side and down
      glm::vec2 c(0.5f - rr, end ? -1.0f + ry : 1.0f - ry);
      p.push_back(c + glm::vec2(std::sin(a) * rr, std::cos(a) * ry));
      n.push_back(glm::normalize(glm::vec2(std::sin(a) / rr, std::cos(a) / ry)));
    }
  p.push_back({0.0f, -1.0f});
  n.push_back({0, -1});
  lathe(m, p, n, sides);
  return m;
}

// A cone (or with a top radius, a cut cone) 1 wide at the bottom and 2 tall, with caps.
ShapeMesh cone(float top, bool fine) {
  ShapeMesh m;
  const int sides = fine ? 32 : 16;
  float rt = 0.5f * top;
  glm::vec2 side = glm::normalize(glm::vec2(2.0f, 0.5f - rt));
  lathe(m, {{std::max(rt, 1e-4f), 1.0f}, {0.5f, -1.0f}}, {side, side}, sides);
  if (rt > 0) cap(m, 1.0f, rt, sides, true);
  cap(m, -1.0f, 0.5f, sides, false);
  return m;
}

ShapeMesh capsule(bool fine, bool tiny) {
  ShapeMesh m;
  std::vector<glm::vec2> p, n;
  const int half = fine ? 8 : tiny ? 3 : 4;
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
  lathe(m, p, n, fine ? 24 : tiny ? 8 : 12);
  return m;
}

// A ring lying flat, 1 across, its tube `thickness` of the outer radius.
ShapeMesh torus(float thickness, bool fine, bool wide) {
  ShapeMesh m;
  const float tube = 0.5f * thickness, ring = 0.5f - tube;
  std::vector<glm::vec2> p, n;
  const int around = fine ? 12 : 8;
  for (int i = 0; i <= around; ++i) {
    float a = 2 * kPi * i / around;
    glm::vec2 d(std::cos(a), std::sin(a));
    p.push_back({ring + tube * d.x, tube * d.y});
    n.push_back(d);
  }
  lathe(m, p, n, wide ? 64 : fine ? 24 : 14);
  return m;
}

ShapeMesh plane() {
  ShapeMesh m;
  addQuad(m, {0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0});
  return m;
}

// Rounded edges are kept in steps of 1/128 of the unit shape, so furniture of similar
// sizes shares meshes.
float quantized(float v) { return std::round(v * 128.0f) / 128.0f; }

// The window's shader lights a face by the side it shows (planes are seen from both
// sides), so every triangle winds as the plain box does: its turn points into the shape.
void windInward(ShapeMesh& m) {
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                     &c = m.vertices[m.indices[i + 2]];
    glm::vec3 turn = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(turn, a.normal + b.normal + c.normal) > 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
}

ShapeMesh shapeFor(const ShapeKey& key) {
  const std::string& name = key.shape.mesh;
  if (name == "box") return box();
  if (name == "roundbox")
    return key.relativeRound == glm::vec3(0.0f) ? box()
                                                : roundBox(key.relativeRound, key.bendSteps > 0 ? key.bendSteps
                                                                              : key.fine        ? 3
                                                                                                : 1);
  if (name == "sphere") return sphere(key.fine, key.tiny, key.flat, false);
  if (name == "hemisphere") return sphere(key.fine, key.tiny, key.flat, true);
  if (name == "cylinder") return cylinder(key.relativeRound.x, key.relativeRound.y, key.fine, key.wide);
  if (name == "cone") return cone(key.shape.top, key.fine);
  if (name == "capsule") return capsule(key.fine, key.tiny);
  if (name == "torus") return torus(key.shape.thickness, key.fine, key.wide);
  if (name == "plane") return plane();
  if (name == "star") return starPrism(key.fine);
  if (name == "heart") return heartPrism(key.fine);
  return {};
}

}  // namespace

std::string ShapeKey::text() const {
  char buf[160];
  std::snprintf(buf, sizeof buf, "%s/%g/%g/%g/%g/%g/%d/%d", shape.mesh.c_str(), relativeRound.x, relativeRound.y,
                relativeRound.z, shape.thickness, shape.top,
                fine   ? 1
                : tiny ? 2
                       : 0,
                bendSteps);
  return std::string(buf) + (flat ? "/flat" : "") + (wide ? "/wide" : "");
}

bool ShapeKey::operator<(const ShapeKey& o) const {
  auto fields = [](const ShapeKey& k) {
    return std::tie(k.shape.mesh, k.relativeRound.x, k.relativeRound.y, k.relativeRound.z, k.shape.thickness,
                    k.shape.top, k.fine, k.tiny, k.flat, k.wide, k.bendSteps);
  };
  return fields(*this) < fields(o);
}

ShapeKey shapeKey(const engine::MeshShape& shape, glm::vec3 scale, bool fine) {
  ShapeKey k;
  k.shape.mesh = shape.mesh;
  k.fine = fine;
  // A rounded shape keeps at least a hair of rounding on every axis, so its faces still
  // meet on a curve however long it is.
  auto rel = [&](float size, float limit) {
    if (shape.round <= 0) return 0.0f;
    return size > 1e-6f ? std::max(1.0f / 128.0f, quantized(std::clamp(shape.round / size, 0.0f, limit))) : limit;
  };
  if (shape.mesh == "roundbox") {
    k.relativeRound = {rel(scale.x, 0.5f), rel(scale.y, 0.5f), rel(scale.z, 0.5f)};
  } else if (shape.mesh == "cylinder") {
    // Across: the unit radius is 0.5; along: the unit height is 2.
    k.relativeRound = {rel(scale.x, 0.5f), rel(scale.y, 1.0f), 0.0f};
  } else if (shape.mesh == "torus") {
    k.shape.thickness = shape.thickness;
  } else if (shape.mesh == "cone") {
    k.shape.top = shape.top;
  }
  return k;
}

ShapeKey shapeKeyOnScreen(const engine::MeshShape& shape, glm::vec3 scale, float pixelsPerUnit) {
  // Small parts (eyes, paws, bubbles) take the coarse mesh wherever they are.
  const float largest = std::max({scale.x, scale.y, scale.z});
  bool fine = largest >= 0.45f;
  if (shape.mesh == "box" || shape.mesh == "plane") fine = false;  // one mesh for both
  // Twelve sides round a part under 32 pixels across stray from its outline by about half
  // a pixel.
  if (shape.mesh != "roundbox") fine = fine && largest * pixelsPerUnit >= 32.0f;
  ShapeKey key = shapeKey(shape, scale, fine);
  // Eight sides round a part under 18 pixels across stray from its outline by about half
  // a pixel too; the kitten's eyes, nose and paws are that small.
  key.tiny = !fine && (shape.mesh == "sphere" || shape.mesh == "hemisphere" || shape.mesh == "capsule") &&
             largest * pixelsPerUnit < 18.0f;
  // Seen from above, a sphere squashed to a fifth of its width is its outline: its sides
  // keep it round, and four rings shape what little shows of its height.
  key.flat = shape.mesh == "sphere" && scale.y < 0.2f * std::max(scale.x, scale.z);
  // Twenty-four sides round a disc or a ring stray from its rim by 0.0086 of its radius: a pixel at
  // 230 pixels across, four at the fitting room's stage. Sixty-four keep a disc of 240
  // pixels and more within about half a pixel up to 800 pixels across.
  key.wide = fine && (shape.mesh == "cylinder" || shape.mesh == "torus") &&
             std::max(scale.x, scale.z) * pixelsPerUnit >= 240.0f;
  if (shape.mesh == "roundbox") {
    // Each face takes an eighth of a turn of every bend: in one step it strays from a
    // bend of radius r by 0.076 r, in two by 0.019 r, in three by 0.009 r. The widest bend
    // shows most.
    float radius = 0.0f;
    for (int i = 0; i < 3; ++i) radius = std::max(radius, std::min(shape.round, 0.5f * scale[i]));
    const float pixels = radius * pixelsPerUnit;
    key.bendSteps = !fine || pixels <= 6.5f ? 1 : pixels <= 26.0f ? 2 : 3;
    key.fine = key.bendSteps == 3;
  }
  return key;
}

ShapeMesh makeShape(const ShapeKey& key) {
  ShapeMesh m = shapeFor(key);
  windInward(m);
  return m;
}

}  // namespace desktop
