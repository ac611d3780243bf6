// Small components the scenes put on objects to make them spin, follow a drag, turn under
// a drag or fly to a point: the ball's spin, the boxes' turn, the fitting-room kitten's
// turn, the two drags, the purchase that flies into the trolley, and a quiet trigger.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/pointer.h"

namespace mp {

// Turns its object about its own forward axis by a fixed angle a frame.
class ballrotate : public engine::Component {
  MP_COMPONENT(ballrotate)
 public:
  void configure(const engine::Fields& f) override;
  void update() override;
  float RotateSpeed = 0;  // degrees a frame
};

// Turns its object about the world's down axis by a fixed angle a frame.
class boxRotate : public engine::Component {
  MP_COMPONENT(boxRotate)
 public:
  void configure(const engine::Fields& f) override;
  void update() override;
  float _RotationSpeed = 0;  // degrees a frame
};

// A drag across it turns the fitting room's kitten about its up axis.
class ModelRotate : public engine::Component, public engine::DragHandler {
  MP_COMPONENT(ModelRotate)
 public:
  void configure(const engine::Fields& f) override;
  void start() override;
  void onDrag(const engine::PointerEvent& e) override;
  float speed = 1;
  engine::Object* Model = nullptr;  // "Fit/FitCat" below "MainGame"
};

// While the button is held anywhere on the screen, its object follows the pointer at the
// depth it shows at.
class move : public engine::Component {
  MP_COMPONENT(move)
 public:
  void update() override;
  void fixedUpdate() override;

 private:
  bool dragging_ = false;
  float depth_ = 0;
  glm::vec3 offset_{0.0f};
};

// Pressed on its collider, its object follows the pointer in the plane z = 0, each axis
// only while it stays inside the box x -8..8, y -4.3..4.3.
class Move : public engine::Component {
  MP_COMPONENT(Move)
 public:
  void configure(const engine::Fields& f) override;
  void awake() override;
  void update() override;
  void fixedUpdate() override;

  engine::Object* _trans = nullptr;  // the moved object (its own when the scene names none)
  glm::vec3 _vec3TargetScreenSpace{0.0f};
  glm::vec3 _vec3MouseScreenSpace{0.0f};
  glm::vec3 _vec3Offset{0.0f};
  glm::vec3 _vec3TargetWorldSpace{0.0f};

 private:
  std::string transPath_;
  bool dragging_ = false;
};

// Flies an interface element from where it was bought to the trolley, once, in a second.
class flytocar : public engine::Component {
  MP_COMPONENT(flytocar)
 public:
  void configure(const engine::Fields& f) override;
  void update() override;
  void StartMove(glm::vec2 formposition);

  glm::vec2 _target{-846.0f, -268.0f};
  glm::vec2 _from{0.0f};
  float _moveTime = 1.0f;
  float _timeCount = 0;  // never reset: each element flies once
  bool canmove = false;
};

// 2D trigger contacts that a scene listens for without acting on them.
class testTrigger : public engine::Component {
  MP_COMPONENT(testTrigger)
 public:
  void onTriggerEnter2D(engine::Collider2D&) override {}
  void onTriggerStay2D(engine::Collider2D&) override {}
  void onTriggerExit2D(engine::Collider2D&) override {}
};

}  // namespace mp
