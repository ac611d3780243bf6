// What flies in the shooter: enemies, rockets and gems (one component, by EnemyId and
// tag), the ship's shots, explosions and the two scrolling backgrounds.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace mp {

// Tags of the shooter's objects.
namespace tags {
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kBullet = "bullet";
inline constexpr const char* kEnemy = "enemy";
inline constexpr const char* kRocket = "rocket";
inline constexpr const char* kReward = "reward";
}  // namespace tags

class Enemy : public engine::Component {
  MP_COMPONENT(Enemy)
 public:
  Enemy();
  void update() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;

  int EnemyId = 2;
  int rewardid = 0;  // a gem's value, 1 to 6
  int hp = 0;
  glm::vec3 tagposition{0.0f};
  glm::vec3 oldposition{0.0f};

  // Sets the kind, its picture, its strength and how it moves.
  void ShowEnemy(int id, glm::vec3 tagp);
  // Turns this object into a gem of a random value.
  void ShowReward();

 private:
  void fitToPicture();
  void hitByBullet();
};

class Bullet : public engine::Component {
  MP_COMPONENT(Bullet)
 public:
  void update() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
};

// An explosion that shrinks away and removes itself after 2 s.
class BoomScript : public engine::Component {
  MP_COMPONENT(BoomScript)
 public:
  BoomScript();
  void start() override;
};

class BGMove : public engine::Component {
  MP_COMPONENT(BGMove)
 public:
  void update() override;
};

}  // namespace mp
