// Physics queries: camera rays against 3D colliders, trigger contacts each fixed step,
// and particles that report what they hit.
#pragma once

namespace engine {

class World;
class Object;

class Physics {
 public:
  explicit Physics(World& world);
  ~Physics();
  // Trigger enter/stay/exit between 3D colliders and between 2D rectangles, and
  // particle hits; the world calls it once per fixed step.
  void fixedStep();
  // The world calls it before an object is destroyed, so contacts with it end.
  void objectDestroyed(Object& object);

 private:
  World& world_;
};

}  // namespace engine
