// Drives a world the way a player would: frames, taps on 3D colliders, clicks and drags
// on interface objects, the back key. The headless script and the tests share it.
#pragma once
#include <glm/glm.hpp>
#include <string>

namespace engine {

class World;
class Object;
class Collider;

class Driver {
 public:
  // A driven world steps frames far faster than a disk reads, so it finishes every
  // background scene read within the frame: a script sees the same frames each run.
  explicit Driver(World& world, double frameTime = 1.0 / 60.0);

  void frames(int count);
  // Runs frames until `seconds` of game time have passed (at least one frame).
  void wait(double seconds);
  // Clicks the interface object at path: pointer down and up at its centre. Throws an
  // EngineError when the object is missing, inactive, or covered by another object.
  void click(const std::string& path);
  // Drags the object at path by (dx, dy) pixels over `seconds`: an interface object from
  // its centre, a 3D object from the screen point of its collider's centre.
  void drag(const std::string& path, float dx, float dy, double seconds = 0.25);
  // Taps the active 3D collider on the object named `name`: pointer down and up at the
  // screen point of its centre. Throws when there is none, or another collider is in front.
  void tap(const std::string& name);
  void back();

  // Screen point of an interface object's centre (pixels, origin bottom left).
  glm::vec2 screenCentreOf(Object& uiObject) const;

  World& world() { return world_; }
  double frameTime() const { return frameTime_; }

 private:
  // Where a press on the object lands; an EngineError when something else would take it.
  glm::vec2 pressOnInterface(Object& o, const std::string& what);
  glm::vec2 pressOnCollider(Object& o, const std::string& what);
  glm::vec2 screenPointOf(Collider& collider, const std::string& what);

  World& world_;
  double frameTime_;
};

}  // namespace engine
