// The kitten walks: it turns toward the spot, runs with a fixed step a frame and stops.
#include "cat/walk/cat_walk_part.h"

#include <glm/gtc/quaternion.hpp>

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "cat/house_paths.h"
#include "cat/kitten_house.h"
#include "cat/kitten_ops.h"
#include "cat/rooms/rooms_internal.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace mp {

namespace {

constexpr float kStep = 0.02f;        // a fixed step a frame, not a speed
constexpr float kWalkSnap = 0.05f;    // closer than this the kitten stands on the spot
constexpr float kTurnSpeed = 150.0f;  // degrees a second
constexpr float kTurnGiveUp = 3.0f;   // seconds of turning before it simply looks there

engine::Object& kittenBox(CatController& c) { return kitten::mainGame(c).at(paths::kCat); }

// The kitten's model looks toward -z (at the camera when it stands unturned), so that is
// where it faces and walks.
glm::vec3 facing(const engine::Object& box) { return -box.forward(); }

bool sameGround(const glm::vec3& a, const glm::vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz < 1e-10f;
}

}  // namespace

void CatWalkPart::setTarPosition(glm::vec3 hitposition) {
  tarPosition_ = glm::vec3(hitposition.x, kittenBox(root()).position().y, hitposition.z);
}

void CatWalkPart::StopMove() { tarPosition_ = kittenBox(root()).position(); }

void CatWalkPart::lookStraightAt(glm::vec3 point) {
  engine::Object& box = kittenBox(root());
  glm::vec3 d = point - box.position();
  d.y = 0;
  if (glm::dot(d, d) < 1e-12f) return;
  box.setRotation(glm::quatLookAtRH(glm::normalize(d), glm::vec3(0, 1, 0)));
}

void CatWalkPart::CameraRotateToLookAt(glm::vec3 target, float rotateSpeed) {
  engine::Object& box = kittenBox(root());
  const glm::vec3 d = target - box.position();
  const glm::vec3 f = facing(box);
  glm::vec3 axis = glm::cross(f, d);
  const float dot = glm::dot(f, d);
  const float dt = static_cast<float>(root().world().time().deltaTime);
  // Straight away from the target the cross product vanishes: turn about the up axis.
  const glm::vec3 turnAxis = glm::dot(axis, axis) > 1e-12f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
  box.setRotation(glm::angleAxis(glm::radians(rotateSpeed * dt), turnAxis) * box.rotation());
  lookattime_ += dt;
  const bool facing = axis.y > -0.4f && axis.y < 0.4f && dot > 0;
  if (!facing) {
    if (cat_round_ && !idletoturn_) {
      AnimationController& anim = rooms::kittenAnimation(root().describe());
      if (anim.isIdle()) {
        anim.play("run 0");
        turntorun_ = true;
      }
    }
    idletoturn_ = true;
    if (lookattime_ <= kTurnGiveUp) return;
  }
  lookStraightAt(target);
  cat_round_ = false;
  turntorun_ = true;
  lookattime_ = 0;
}

void CatWalkPart::walkStep(float snap) {
  engine::Object& box = kittenBox(root());
  glm::vec3 p = box.position();
  const glm::vec3 to = tarPosition_ - p;
  const float distance = glm::length(to);
  p = distance <= kStep ? tarPosition_ : p + to / distance * kStep;
  if (glm::length(tarPosition_ - p) < snap) p = tarPosition_;
  box.setPosition(p);
  if (turntorun_) {
    rooms::kittenAnimation(root().describe()).play("run 0");
    turntorun_ = false;
  }
}

void CatWalkPart::walkTo(glm::vec3 point) {
  ismoving_ = true;
  cat_round_ = true;
  cat_moving_ = true;
  turntorun_ = true;
  idletoturn_ = false;
  setTarPosition(point);
}

void CatWalkPart::walkFrame() {
  if (play_games_) {
    // The ball flies: its flight takes a step and the kitten runs along.
    if (!root().callOperation(ops::kBallPath))
      root().world().reportError(root().describe() + ": the ball flies but the kitten has no " + ops::kBallPath);
    engine::Object& box = kittenBox(root());
    const glm::vec3 p = box.position(), to = play_cat_position_ - p;
    const float distance = glm::length(to);
    box.setPosition(distance <= kStep ? play_cat_position_ : p + to / distance * kStep);
    return;
  }
  if (!ismoving_) return;
  if (cat_round_) {
    CameraRotateToLookAt(tarPosition_, kTurnSpeed);
    return;
  }
  if (!sameGround(kittenBox(root()).position(), tarPosition_)) {
    walkStep(kWalkSnap);
    return;
  }
  AnimationController& anim = rooms::kittenAnimation(root().describe());
  if (cat_moving_ && anim.isplaying("run 0")) {
    anim.play("idle0");
    cat_moving_ = false;
    ismoving_ = false;
  }
}

}  // namespace mp
