// Colliders: boxes and spheres in the 3D rooms (rays, triggers, particle hits) or on
// interface objects (triggers on the screen), and rectangles for 2D triggers (interface
// rects in screen pixels, or the world's x-y plane).
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/rect_layout.h"

namespace engine {

class Collider;

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  glm::vec3 at(float t) const { return origin + direction * t; }
};

struct RaycastHit {
  Collider* collider = nullptr;
  Object* object = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

// A collider's shape in world space: an oriented box or a sphere. A collider on an
// interface object lies on the screen instead (x, y in pixels from the rect layout,
// z in canvas units scaled alike): such colliders touch only each other and rays from
// a camera pass them by.
struct WorldShape {
  enum class Kind { Box, Sphere } kind = Kind::Box;
  bool onScreen = false;
  glm::vec3 center{0.0f};
  glm::vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit axes of the box
  glm::vec3 half{0.5f};                                   // half extents along them
  float radius = 0.5f;
  // The world-aligned box around the shape.
  glm::vec3 boundsMin() const;
  glm::vec3 boundsMax() const;
};

// Whether two shapes touch.
bool shapesOverlap(const WorldShape& a, const WorldShape& b);
// The first entry of the ray into the shape within maxDistance. A ray that starts
// inside a shape does not hit it, so particles leaving the shower head fly free.
bool raycastShape(const WorldShape& s, const Ray& ray, float maxDistance, float& distance, glm::vec3& normal);

class Collider : public Component {
 public:
  void onEnable() override;
  // The shape now, from the object's world position, turn and scale.
  virtual WorldShape worldShape() const = 0;
  glm::vec3 worldCenter() const { return worldShape().center; }
  bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit);
  // Order of registration, which keeps contact reports in a fixed order.
  uint32_t serial() const { return serial_; }

  bool isTrigger = false;
  glm::vec3 center{0.0f};

 protected:
  void configureCollider(const Fields& f);

 private:
  friend class Physics;
  uint32_t serial_ = 0;
};

class BoxCollider : public Collider {
  MP_COMPONENT(BoxCollider)
 public:
  void configure(const Fields& f) override;
  WorldShape worldShape() const override;
  glm::vec3 size{1.0f};
};

class SphereCollider : public Collider {
  MP_COMPONENT(SphereCollider)
 public:
  void configure(const Fields& f) override;
  WorldShape worldShape() const override;
  float radius = 0.5f;
};

// A 2D rectangle. On an interface object it lies on the screen (pixels); elsewhere
// it lies in the world's x-y plane. Only rectangles in the same space touch.
class Collider2D : public Component {
 public:
  void onEnable() override;
  virtual ScreenRect area(bool& onScreen) const = 0;
  uint32_t serial() const { return serial_; }

  bool isTrigger = false;
  glm::vec2 offset{0.0f};

 private:
  friend class Physics;
  uint32_t serial_ = 0;
};

class BoxCollider2D : public Collider2D {
  MP_COMPONENT(BoxCollider2D)
 public:
  void configure(const Fields& f) override;
  // Centred on the rect's centre (or the object's position) plus the offset. A size
  // of zero takes the interface rect's size (1 x 1 off the interface).
  ScreenRect area(bool& onScreen) const override;
  glm::vec2 size{0.0f};
};

}  // namespace engine
