// The small motion components: spins, drags, the fitting-room turn and the trolley flight.
#include "cat/motion/motion_scripts.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "cat/house_paths.h"
#include "cat/kitten_house.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/camera.h"
#include "engine/physics/physics.h"

namespace mp {

namespace {

// Moves and turns scene objects from the pointer or at a fixed rate. The two drags share one
// pattern: update notices the press and stores the offset from the pointer to the object, then
// fixedUpdate adds that offset to the pointer's present world point until the button is up. The
// spins add the same angle at each update whatever time has passed, while the flight counts
// deltaTime and waits for StartMove.
engine::Camera& mainCamera(engine::Component& c) {
  engine::Camera* camera = engine::Camera::main(c.world());
  if (!camera) throw engine::EngineError(c.describe() + ": no main camera to follow the pointer with");
  return *camera;
}

glm::vec3 pointerAt(engine::Component& c, float depth) {
  const glm::vec2 p = c.world().input().pointerPosition();
  return mainCamera(c).screenToWorldPoint(glm::vec3(p.x, p.y, depth));
}

}  // namespace

void ballrotate::configure(const engine::Fields& f) { RotateSpeed = f.get("RotateSpeed", RotateSpeed); }

void ballrotate::update() {
  // The new turn multiplies on the right, so its axis is the object's own z however the object is
  // tilted.
  object().localRotation() =
      object().localRotation() * glm::angleAxis(glm::radians(RotateSpeed), glm::vec3(0.0f, 0.0f, 1.0f));
}

void boxRotate::configure(const engine::Fields& f) { _RotationSpeed = f.get("_RotationSpeed", _RotationSpeed); }

void boxRotate::update() {
  // Here the turn goes on the left of the world rotation, which keeps the axis the world's.
  object().setRotation(glm::angleAxis(glm::radians(_RotationSpeed), glm::vec3(0.0f, -1.0f, 0.0f)) *
                       object().rotation());
}

void ModelRotate::configure(const engine::Fields& f) { speed = f.get("speed", speed); }

void ModelRotate::start() { Model = &kitten::mainGame(*this).at(paths::kFitCat); }

void ModelRotate::onDrag(const engine::PointerEvent& e) {
  if (!Model) return;
  // The minus sign turns against the drag: 10 units to the right at speed 1 give -10 degrees.
  Model->localRotation() =
      glm::angleAxis(glm::radians(-e.delta.x * speed), glm::vec3(0.0f, 1.0f, 0.0f)) * Model->localRotation();
}

void move::update() {
  if (dragging_ || !world().input().pointerHeld()) return;
  // The grab keeps the point of the object under the pointer where it was taken.
  depth_ = mainCamera(*this).worldToScreenPoint(object().position()).z;
  // The depth must be set first, because pointerAt uses it; the same depth in fixedUpdate keeps
  // the object from jumping as the drag begins.
  offset_ = object().position() - pointerAt(*this, depth_);
  dragging_ = true;
}

void move::fixedUpdate() {
  if (!dragging_) return;
  if (!world().input().pointerHeld()) {
    dragging_ = false;
    return;
  }
  object().setPosition(pointerAt(*this, depth_) + offset_);
}

void Move::configure(const engine::Fields& f) { transPath_ = f.get("_trans", ""); }

void Move::awake() { _trans = transPath_.empty() ? &object() : &world().at(transPath_); }

void Move::update() {
  if (!world().input().pointerWentDown()) return;
  const auto hit = world().physics().raycastPointer();
  // The press must hit this component's own object, even when _trans names another one to move.
  if (!hit || hit->object != &object()) return;
  _vec3TargetScreenSpace = mainCamera(*this).worldToScreenPoint(_trans->position());
  _vec3Offset = _trans->position() - pointerAt(*this, 0.0f);
  dragging_ = true;
}

void Move::fixedUpdate() {
  if (!dragging_) return;
  if (!world().input().pointerHeld()) {
    dragging_ = false;
    return;
  }
  const glm::vec2 p = world().input().pointerPosition();
  _vec3MouseScreenSpace = glm::vec3(p.x, p.y, 0.0f);
  _vec3TargetWorldSpace = pointerAt(*this, 0.0f) + _vec3Offset;
  // Each axis follows only inside the box; past its edge the object keeps that axis.
  glm::vec3 next = _trans->position();
  // A target of (9, 2) leaves x as it was and sets y to 2, so the object can still slide along the
  // edge.
  if (_vec3TargetWorldSpace.x >= -8.0f && _vec3TargetWorldSpace.x <= 8.0f) next.x = _vec3TargetWorldSpace.x;
  if (_vec3TargetWorldSpace.y >= -4.3f && _vec3TargetWorldSpace.y <= 4.3f) next.y = _vec3TargetWorldSpace.y;
  next.z = 0.0f;
  _trans->setPosition(next);
}

void flytocar::configure(const engine::Fields& f) {
  _target = f.get("_target", _target);
  _moveTime = f.get("_moveTime", _moveTime);
}

void flytocar::StartMove(glm::vec2 formposition) {
  _from = formposition;
  canmove = true;
}

void flytocar::update() {
  if (!canmove) return;
  const glm::vec3 goal(_target, 0.0f);
  if (engine::samePosition(object().localPosition(), goal)) return;
  _timeCount += static_cast<float>(world().time().deltaTime);
  // The clamp stops an overshoot after a long frame: with _moveTime 1 a count of 1.3 gives t = 1.
  // Halfway, a flight from x 154 to -846 is at -346.
  const float t = std::clamp(_timeCount / _moveTime, 0.0f, 1.0f);
  object().localPosition() = glm::vec3(glm::mix(_from, _target, t), 0.0f);
}

MP_REGISTER_COMPONENT(ballrotate)
MP_REGISTER_COMPONENT(boxRotate)
MP_REGISTER_COMPONENT(ModelRotate)
MP_REGISTER_COMPONENT(move)
MP_REGISTER_COMPONENT(Move)
MP_REGISTER_COMPONENT(flytocar)
MP_REGISTER_COMPONENT(testTrigger)

}  // namespace mp
