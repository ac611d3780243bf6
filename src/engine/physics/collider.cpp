/*
 * Describes colliders as plain shapes and answers two questions about them: whether two shapes
 * touch, and where a ray enters one. Each worldShape call rebuilds the shape from the object's
 * current transform, or from its rect layout in pixels when it has one, so nothing here goes stale
 * when an object moves. The overlap and ray functions know only WorldShape; keeping screen shapes
 * apart from world shapes is up to their callers. 2D boxes take a shorter way and give a screen or
 * x-y rectangle directly.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace engine {

MP_REGISTER_COMPONENT(BoxCollider)
MP_REGISTER_COMPONENT(SphereCollider)
MP_REGISTER_COMPONENT(BoxCollider2D)

glm::vec3 WorldShape::boundsMin() const {
  if (kind == Kind::Sphere) return center - glm::vec3(radius);
  // The reach of a turned box along a world axis is the sum of what its three half extents
  // contribute to it. A box with half extents of 1 turned 45 degrees about y reaches 0.707 + 0.707
  // = 1.414 along x.
  glm::vec3 e(0.0f);
  for (int i = 0; i < 3; ++i) e += glm::abs(axis[i]) * half[i];
  return center - e;
}

glm::vec3 WorldShape::boundsMax() const {
  if (kind == Kind::Sphere) return center + glm::vec3(radius);
  glm::vec3 e(0.0f);
  for (int i = 0; i < 3; ++i) e += glm::abs(axis[i]) * half[i];
  return center + e;
}

namespace {

// Separating axes for two oriented boxes: the three face axes of each and the nine
// edge-pair crossings.
bool boxesOverlap(const WorldShape& a, const WorldShape& b) {
  // Two parallel edges have a cross product near zero, so both sides of that test shrink to
  // rounding noise. The small addition keeps the noise from passing for a gap.
  constexpr float kEps = 1e-6f;
  float R[3][3], AbsR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // R holds b's axes as seen from a, and t below holds the centre offset in the same frame, so
      // the tests need no further world-space vectors.
      R[i][j] = glm::dot(a.axis[i], b.axis[j]);
      AbsR[i][j] = std::abs(R[i][j]) + kEps;
    }
  glm::vec3 d = b.center - a.center;
  float t[3] = {glm::dot(d, a.axis[0]), glm::dot(d, a.axis[1]), glm::dot(d, a.axis[2])};
  for (int i = 0; i < 3; ++i) {
    float ra = a.half[i];
    float rb = b.half[0] * AbsR[i][0] + b.half[1] * AbsR[i][1] + b.half[2] * AbsR[i][2];
    // A gap on one axis is enough to prove the boxes apart. The comparison is strict, so boxes
    // that just touch count as overlapping.
    if (std::abs(t[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = a.half[0] * AbsR[0][j] + a.half[1] * AbsR[1][j] + a.half[2] * AbsR[2][j];
    float rb = b.half[j];
    if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // The axis is a's edge i crossed with b's edge j. It is perpendicular to both, so only the
      // other two half extents of each box add to the radii.
      float ra = a.half[i1] * AbsR[i2][j] + a.half[i2] * AbsR[i1][j];
      float rb = b.half[j1] * AbsR[i][j2] + b.half[j2] * AbsR[i][j1];
      if (std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

bool sphereBoxOverlap(const WorldShape& s, const WorldShape& b) {
  glm::vec3 d = s.center - b.center;
  glm::vec3 q = b.center;
  // Clamping the offset along each box axis gives the box point nearest the sphere's centre. An
  // offset of 3 against a half extent of 1 stops at 1, leaving a gap of 2 for the radius to cover.
  for (int i = 0; i < 3; ++i) q += std::clamp(glm::dot(d, b.axis[i]), -b.half[i], b.half[i]) * b.axis[i];
  glm::vec3 v = s.center - q;
  return glm::dot(v, v) <= s.radius * s.radius;
}

}  // namespace

bool shapesOverlap(const WorldShape& a, const WorldShape& b) {
  using K = WorldShape::Kind;
  if (a.kind == K::Sphere && b.kind == K::Sphere) {
    glm::vec3 d = a.center - b.center;
    float r = a.radius + b.radius;
    return glm::dot(d, d) <= r * r;
  }
  if (a.kind == K::Sphere) return sphereBoxOverlap(a, b);
  if (b.kind == K::Sphere) return sphereBoxOverlap(b, a);
  return boxesOverlap(a, b);
}

// Writes distance and normal only on a hit. The direction must have unit length, since the sphere
// formula drops its square and t is compared with maxDistance as a length.
bool raycastShape(const WorldShape& s, const Ray& ray, float maxDistance, float& distance, glm::vec3& normal) {
  if (s.kind == WorldShape::Kind::Sphere) {
    glm::vec3 oc = ray.origin - s.center;
    float b = glm::dot(oc, ray.direction);
    float c = glm::dot(oc, oc) - s.radius * s.radius;
    if (c < 0) return false;  // starts inside
    float disc = b * b - c;
    if (disc < 0) return false;
    // The smaller root is the entry point. From 5 units away, aimed at the centre of a sphere of
    // radius 1, b is -5, c is 24 and disc is 1, so t is 4.
    float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return false;
    distance = t;
    normal = s.radius > 0 ? (ray.at(t) - s.center) / s.radius : -ray.direction;
    return true;
  }
  float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
  glm::vec3 n(0.0f);
  glm::vec3 o = ray.origin - s.center;
  // Each pair of opposite faces bounds a stretch of the ray. The box is hit where the three
  // stretches overlap, from the latest entry tmin to the earliest exit tmax.
  for (int i = 0; i < 3; ++i) {
    float e = glm::dot(s.axis[i], o), f = glm::dot(s.axis[i], ray.direction);
    // The ray runs parallel to these faces: it is between them for its whole length or not at all,
    // and dividing by f would blow up.
    if (std::abs(f) < 1e-9f) {
      if (std::abs(e) > s.half[i]) return false;
      continue;
    }
    float t1 = (-s.half[i] - e) / f, t2 = (s.half[i] - e) / f;
    glm::vec3 face = -s.axis[i];
    // The ray travels against the axis, so it enters through the positive face.
    if (t1 > t2) {
      std::swap(t1, t2);
      face = s.axis[i];
    }
    if (t1 > tmin) {
      tmin = t1;
      n = face;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (tmin < 0 || tmin > maxDistance) return false;  // behind, inside or too far
  distance = tmin;
  normal = n;
  return true;
}

void Collider::configureCollider(const Fields& f) {
  isTrigger = f.get("isTrigger", isTrigger);
  center = f.get("center", center);
}

// There is no matching removal on disable: the collider stays listed, physics skips it while
// inactive, and it leaves the list when its object is destroyed.
void Collider::onEnable() { world().physics().addCollider(*this); }

bool Collider::raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
  float d;
  glm::vec3 n;
  WorldShape shape = worldShape();
  if (shape.onScreen || !raycastShape(shape, ray, maxDistance, d, n)) return false;
  hit.collider = this;
  hit.object = &object();
  hit.distance = d;
  hit.point = ray.at(d);
  hit.normal = n;
  return true;
}

void BoxCollider::configure(const Fields& f) {
  configureCollider(f);
  size = f.get("size", size);
  if (size.x < 0 || size.y < 0 || size.z < 0) f.fail("size", "must not be negative");
}

namespace {
// The screen frame of a collider on an interface object: its centre in pixels and the
// pixel length of one local unit along x, y and z.
struct ScreenFrame {
  glm::vec3 center;
  glm::vec3 axis[3];
  glm::vec3 unit;
};
ScreenFrame screenFrame(const Object& o, glm::vec3 center) {
  RectLayout l = layoutOf(o);
  ScreenFrame f;
  f.center = glm::vec3(l.localToScreen(glm::vec2(center)), center.z * l.scaleFactor);
  for (int i = 0; i < 2; ++i) {
    glm::vec2 col(l.toScreen[i]);
    float len = glm::length(col);
    // An axis scaled to nothing has no direction left, so a plain one stands in; its unit length
    // stays near 0, which makes the shape flat there.
    f.axis[i] = len > 1e-12f ? glm::vec3(col / len, 0.0f) : glm::vec3(i == 0, i == 1, 0);
    f.unit[i] = len;
  }
  f.axis[2] = glm::vec3(0, 0, 1);
  f.unit[2] = std::abs(o.lossyScale().z) * l.scaleFactor;
  return f;
}
}  // namespace

WorldShape BoxCollider::worldShape() const {
  WorldShape s;
  s.kind = WorldShape::Kind::Box;
  if (object().hasRect()) {
    ScreenFrame f = screenFrame(object(), center);
    s.onScreen = true;
    s.center = f.center;
    for (int i = 0; i < 3; ++i) {
      s.axis[i] = f.axis[i];
      s.half[i] = size[i] * f.unit[i] * 0.5f;
    }
    return s;
  }
  glm::mat4 m = object().localToWorld();
  s.center = glm::vec3(m * glm::vec4(center, 1.0f));
  for (int i = 0; i < 3; ++i) {
    glm::vec3 col = glm::vec3(m[i]) * size[i];
    float len = glm::length(col);
    // The direction comes from the matrix column without the size, so a box of size 0 along an
    // axis still knows how it is turned.
    glm::vec3 unit = glm::vec3(m[i]);
    float unitLen = glm::length(unit);
    s.axis[i] = unitLen > 1e-12f ? unit / unitLen : glm::vec3(i == 0, i == 1, i == 2);
    s.half[i] = len * 0.5f;
  }
  return s;
}

void SphereCollider::configure(const Fields& f) {
  configureCollider(f);
  radius = f.get("radius", radius);
  if (radius < 0) f.fail("radius", "must not be negative");
}

WorldShape SphereCollider::worldShape() const {
  WorldShape s;
  s.kind = WorldShape::Kind::Sphere;
  if (object().hasRect()) {
    ScreenFrame f = screenFrame(object(), center);
    s.onScreen = true;
    s.center = f.center;
    s.radius = radius * std::max({f.unit.x, f.unit.y, f.unit.z});
    return s;
  }
  glm::mat4 m = object().localToWorld();
  s.center = glm::vec3(m * glm::vec4(center, 1.0f));
  // A sphere cannot stretch, so the largest scale wins: radius 0.5 under scale (1, 3, 2) becomes
  // 1.5.
  float scale = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
  s.radius = radius * scale;
  return s;
}

void Collider2D::onEnable() { world().physics().addCollider(*this); }

void BoxCollider2D::configure(const Fields& f) {
  isTrigger = f.get("isTrigger", isTrigger);
  offset = f.get("offset", offset);
  size = f.get("size", size);
  if (size.x < 0 || size.y < 0) f.fail("size", "must not be negative");
}

ScreenRect BoxCollider2D::area(bool& onScreen) const {
  const Object& o = object();
  if (o.hasRect()) {
    onScreen = true;
    RectLayout l = layoutOf(o);
    glm::vec2 s = (size.x > 0 || size.y > 0) ? size : l.size;
    glm::vec2 c = (l.localMin() + l.localMax()) * 0.5f + offset;
    RectLayout box = l;
    box.size = s;
    box.pivot = glm::vec2(0.5f);
    // The shift is applied before toScreen, so the offset counts in the rect's local units and
    // turns and scales with it.
    box.toScreen = l.toScreen * glm::mat3(glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(c, 1));
    return box.screenRect();
  }
  onScreen = false;
  glm::vec3 scale = o.lossyScale();
  // The size takes the absolute scale to keep min below max, while the offset keeps the sign and
  // mirrors with the object. Size 1 and offset 0.5 under x scale -2 span from x - 2 to x. The
  // object's rotation is not applied here.
  glm::vec2 sc = glm::abs(glm::vec2(scale));
  glm::vec2 s = ((size.x > 0 || size.y > 0) ? size : glm::vec2(1.0f)) * sc;
  glm::vec2 c = glm::vec2(o.position()) + offset * glm::vec2(scale);
  return {c - s * 0.5f, c + s * 0.5f};
}

}  // namespace engine
