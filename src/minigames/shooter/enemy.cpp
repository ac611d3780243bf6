// Moving, being shot, leaving gems and touching the ship.
#include "minigames/shooter/enemy.h"

#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/graphic.h"
#include "minigames/shooter/outer_space.h"

namespace mp {

namespace {
// Drives the space shooter's moving objects: enemies, rockets, gems, bullets, explosions and the
// background. One Enemy component plays three roles, told apart by the object's tag: ShowEnemy
// makes an enemy or a rocket, ShowReward a gem. A bullet hit is handled on both sides, the enemy
// losing a point and the bullet removing itself. At zero points the enemy leaves a gem and an
// explosion in its place, and the ship collects the gem for score.
constexpr float kRemoveLeftOf = -1200.0f;
constexpr float kSlowSpeed = 200.0f;
constexpr float kRocketSpeed = 2000.0f;
constexpr float kRocketStartX = 3000.0f;
constexpr float kBulletSpeed = 800.0f;
constexpr float kBulletEnd = 1500.0f;
constexpr float kGemScale = 2.5f;
constexpr double kBoomSeconds = 2.0;

namespace sfx {
constexpr int kGem = 1;
constexpr int kExplosion = 2;
constexpr int kRocketFar = 3;
constexpr int kKind4 = 7;
constexpr int kRocketNear = 8;
}  // namespace sfx

struct Kind {
  int hp;
  // The share of the way from start to target flown per second: 0.5 reaches the target in two
  // seconds, 0.7 in about 1.4.
  float aimFactor;  // 0: flies straight left
};
Kind kindOf(int id) {
  switch (id) {
    case 1:
      return {3, 0.0f};
    case 2:
      return {10000, 0.0f};
    case 3:
      return {1, 0.5f};
    default:
      return {3, 0.7f};
  }
}

void playSound(int id, float stay) {
  if (OuterSpace::Instance) OuterSpace::Instance->PlayGameSound(id, stay, false);
}
}  // namespace

Enemy::Enemy() {
  bind("RocketSound", [] { playSound(sfx::kRocketFar, 4); });
}

void Enemy::ShowEnemy(int id, glm::vec3 tagp) {
  EnemyId = id;
  object().tag = tags::kEnemy;
  auto& image = object().require<engine::Image>();
  image.setSprite(id == 1 ? "Enemy/enemy_011" : "Enemy/enemy_0" + std::to_string(id));
  hp = kindOf(id).hp;
  if (id == 2) {
    object().localPosition().x = kRocketStartX;
    // Rockets cannot be shot down: they are not enemies to a bullet.
    object().tag = tags::kRocket;
    playSound(sfx::kRocketNear, 4);
    // From x 3000 at 2000 units a second, the rocket is near x 1000 when this second sound plays.
    invoke("RocketSound", 1.0);
  }
  if (id == 4) playSound(sfx::kKind4, 4);
  fitToPicture();
  tagposition = tagp;
  // Taken last, and the caller must have placed the object by now: for aimed kinds update flies
  // along tagposition minus this point.
  oldposition = object().localPosition();
}

void Enemy::fitToPicture() { object().require<engine::Image>().setNativeSize(); }

void Enemy::ShowReward() {
  // The number picks the gem's picture and is also the score it adds when collected.
  rewardid = world().random().range(1, 7);
  object().tag = tags::kReward;
  object().require<engine::Image>().setSprite("Reward/taikong_baoshi_0" + std::to_string(rewardid));
  // Borrows kind 1's movement, so the gem drifts straight left at the slow speed.
  EnemyId = 1;
  fitToPicture();
}

void Enemy::update() {
  if (EnemyId == 0) return;
  glm::vec3& p = object().localPosition();
  if (p.x < kRemoveLeftOf) {
    object().destroy();
    return;
  }
  const float dt = static_cast<float>(world().time().deltaTime);
  if (EnemyId == 1)
    p.x -= kSlowSpeed * dt;
  else if (EnemyId == 2)
    p.x -= kRocketSpeed * dt;
  else {
    // Start and target are both fixed, so speed and direction stay constant and the enemy flies on
    // past the target. From x 1000 towards -600 with factor 0.5 it moves 800 left each second. The
    // target has to lie left of the start, since only the left limit removes the enemy here.
    const glm::vec3 step = (tagposition - oldposition) * kindOf(EnemyId).aimFactor * dt;
    p.x += step.x;
    p.y += step.y;
  }
}

void Enemy::hitByBullet() {
  hp -= 1;
  if (hp > 0) return;
  // Gem and explosion go under the same parent, so the enemy's local position is valid for them
  // unchanged.
  engine::Object* canvas = object().parent();
  const glm::vec3 at = object().localPosition();
  engine::Object& gem = world().resources().instantiate("Reward", canvas);
  gem.localScale() = glm::vec3(kGemScale);
  gem.localPosition() = at;
  gem.require<Enemy>().ShowReward();
  engine::Object& boom = world().resources().instantiate("Boom", canvas);
  boom.localPosition() = at;
  playSound(sfx::kExplosion, 4);
  object().destroy();
}

void Enemy::onTriggerEnter2D(engine::Collider2D& other) {
  // Destruction is deferred, so a second contact could still arrive; without this check a gem
  // could score twice or an enemy leave two gems.
  if (object().destroyPending()) return;
  const std::string& with = other.object().tag;
  if (with == tags::kBullet) {
    if (object().tag == tags::kEnemy) hitByBullet();
    return;
  }
  if (with != tags::kPlayer) return;
  if (object().tag == tags::kReward && OuterSpace::Instance) {
    OuterSpace::Instance->Score += rewardid;
    OuterSpace::Instance->ScoreShow();
    playSound(sfx::kGem, 4);
  }
  // A rocket flies on through the ship, while enemies and gems vanish on contact.
  if (object().tag != tags::kRocket) object().destroy();
}

void Bullet::update() {
  glm::vec3& p = object().localPosition();
  p.x += kBulletSpeed * static_cast<float>(world().time().deltaTime);
  if (p.x >= kBulletEnd) object().destroy();
}

void Bullet::onTriggerEnter2D(engine::Collider2D& other) {
  // Rockets and gems carry other tags, so bullets pass through them.
  if (other.object().tag != tags::kEnemy || object().destroyPending()) return;
  if (auto* c = object().get<engine::Collider2D>()) c->setEnabled(false);
  object().destroy();
}

BoomScript::BoomScript() {
  bind("Remove", [this] { object().destroy(); });
}

void BoomScript::start() {
  // Removal must come after the 0.8 second fade, whose callbacks hold a plain pointer to the
  // image.
  invoke("Remove", kBoomSeconds);
  object().localScale() = glm::vec3(0.6f);
  world().tweens().scale(object(), glm::vec3(2.2f), 0.35).setEase(engine::Ease::OutBack);
  auto* image = object().get<engine::Image>();
  if (image)
    world().tweens().fade(
        object(), [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, 0.0f, 0.8);
}

// Scrolls left and, once at -1920 or beyond, jumps to 1900: about 3820 units, or 19 seconds, per
// round.
void BGMove::update() {
  glm::vec3& p = object().localPosition();
  if (p.x > -1920.0f)
    p.x -= kSlowSpeed * static_cast<float>(world().time().deltaTime);
  else
    p.x = 1900.0f;
}

}  // namespace mp

using mp::BGMove;
using mp::BoomScript;
using mp::Bullet;
using mp::Enemy;
MP_REGISTER_COMPONENT(Enemy)
MP_REGISTER_COMPONENT(Bullet)
MP_REGISTER_COMPONENT(BoomScript)
MP_REGISTER_COMPONENT(BGMove)
