// The coin flight. Every waiting coin tests each tap itself, and all coins share one
// name, so a tap on any coin sends them all to the counter.
#include "economy/gotgold.h"

#include <glm/gtc/quaternion.hpp>

#include "cat/house_paths.h"
#include "core/game_root.h"
#include "economy/coin_arc.h"
#include "economy/economy_links.h"
#include "economy/economy_ops.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "media/audio/sound_ids.h"

namespace mp {

MP_REGISTER_COMPONENT(gotgold)

namespace {

constexpr const char* kCoinName = "jinbi";
constexpr float kHoverStep = 0.06f;   // units a frame toward the hover point
constexpr float kSpinDegrees = 5.0f;  // a frame, about the coin's own up axis
constexpr float kArcRate = 6.0f;      // share of the remaining arc a second
constexpr float kSmallestScale = 0.3f;
constexpr float kShrinkRate = 0.1f;
constexpr double kSoundDelay = 0.8;
constexpr double kCounterEffectSeconds = 2.0;

bool arrived(const glm::vec3& a, const glm::vec3& b) {
  glm::vec3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

}  // namespace

gotgold::gotgold() {
  bind(ops::kGotGoldSound, [this] { GotGoldSound(); });
  bind(ops::kHideGoldEffect, [this] { HideGoldEffect(); });
  bind(ops::kTouchGold, [this] { TouchGold(); });
}

void gotgold::awake() {
  istouched = false;
  UIRoot = &canvasRoot(world());
  endposition = &mainGameRoot(world()).at(paths::kCoinsEnd);
  effecttuowei = &object().at("tuowei");
}

void gotgold::ShowGold(glm::vec3 GoldPosition, glm::vec3 MidGoldPosition) {
  effecttuowei->setActive(false);
  object().setPosition(GoldPosition);
  midposition = MidGoldPosition;
  istouched = false;
  isshowgold = true;
  gotgoldtime = kWaitSeconds;
  isgotgold = true;
}

void gotgold::update() {
  const float dt = static_cast<float>(world().time().deltaTime);
  if (isgotgold) {
    if (gotgoldtime > 0) {
      gotgoldtime -= dt;
    } else {
      isshowgold = false;
      invoke(ops::kGotGoldSound, kSoundDelay);
      TouchGold();
      isgotgold = false;
    }
  }
  auto& input = world().input();
  if (input.pointerWentDown() && !input.pointerOverInterface()) {
    if (engine::Camera* camera = engine::Camera::main(world())) {
      auto hit = world().physics().raycast(camera->screenPointToRay(input.pointerPosition()));
      if (hit && hit->object && hit->object->name() == kCoinName) {
        isshowgold = false;
        invoke(ops::kGotGoldSound, kSoundDelay);
        TouchGold();
      }
    }
  }
}

void gotgold::spin() {
  object().localRotation() =
      object().localRotation() * glm::angleAxis(glm::radians(kSpinDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

void gotgold::arcToCounter(float dt) {
  if (centory == 0) centory = 2;
  const glm::vec3 target = endposition->position();
  glm::vec3 p = arcStep(object().position(), target, static_cast<float>(centory), kArcRate * dt);
  object().setPosition(p);
  if (arrived(p, target)) {
    isgotgoldmid = false;
    requireGameRoot(world()).SyncCoins();
    UIRoot->at("MainUI/gold/effect").setActive(false);
    object().destroy();
    return;
  }
  glm::vec3& scale = object().localScale();
  if (scale.x > kSmallestScale) scale -= glm::vec3(kShrinkRate * dt);
}

void gotgold::TouchGold() {
  if (istouched) return;
  isgotgoldmid = true;
  istouched = true;
  effecttuowei->setActive(true);
  engine::Object& counter = UIRoot->at("MainUI/gold/Image");
  if (auto* animator = counter.get<engine::Animator>())
    animator->play("scaleturn");
  else
    world().reportError(counter.path() + " has no Animator to play \"scaleturn\" when a coin is collected");
  UIRoot->at("MainUI/gold/effect").setActive(true);
  invoke(ops::kHideGoldEffect, kCounterEffectSeconds);
  // The collider goes out after the updates, so the other coins still see this frame's
  // tap land on a coin and come along.
  colliderOff_ = true;
  centory = world().random().range(-5, 5);
  isgotgold = false;
}

// The coins move after every coin has looked at this frame's tap, so the tap finds each
// coin where the player saw it, whichever coin looks first.
void gotgold::lateUpdate() {
  const float dt = static_cast<float>(world().time().deltaTime);
  if (colliderOff_) {
    colliderOff_ = false;
    if (auto* collider = object().get<engine::Collider>()) collider->setEnabled(false);
  }
  if (isshowgold) {
    effecttuowei->setActive(true);
    glm::vec3 p = moveTowards(object().position(), midposition, kHoverStep);
    object().setPosition(p);
    if (arrived(p, midposition)) effecttuowei->setActive(false);
    spin();
  }
  if (isgotgoldmid) {
    spin();
    arcToCounter(dt);
  }
}

void gotgold::GotGoldSound() { playEconomySound(world(), sound::kGoldPickup); }

void gotgold::HideGoldEffect() { UIRoot->at("MainUI/gold/effect").setActive(false); }

}  // namespace mp
