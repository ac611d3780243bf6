// The ball game: the player taps the ball while it comes near, the kitten bats it back
// along an arc, six times in the tutorial and twelve otherwise, and walks back to the middle.
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "cat/house_paths.h"
#include "cat/toys/toys_internal.h"
#include "cat/toys/toys_ops.h"
#include "cat/toys/toys_part.h"
#include "core/game_root.h"
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "media/audio/audio_controller.h"
#include "media/audio/sound_ids.h"

namespace mp {

using toys::anim;
using toys::house;
using toys::kBallSpot;
using toys::kitten;

namespace {

// Where the ball waits, in the play frame, and how far it may fly past the kitten's player.
constexpr glm::vec3 kBallStart{-0.28f, 0.3f, 0.6f};
constexpr float kBallTooFar = 1.4f;

// Spherical interpolation of two directions with their lengths, as an arc goes.
glm::vec3 slerpVector(glm::vec3 a, glm::vec3 b, float t) {
  const float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
  const glm::vec3 ua = a / la, ub = b / lb;
  const float cosAngle = glm::clamp(glm::dot(ua, ub), -1.0f, 1.0f);
  const float angle = std::acos(cosAngle);
  glm::vec3 dir;
  if (angle < 1e-5f) {
    dir = glm::normalize(ua + (ub - ua) * t);
  } else {
    const float s = std::sin(angle);
    dir = ua * (std::sin((1 - t) * angle) / s) + ub * (std::sin(t * angle) / s);
  }
  return dir * (la + (lb - la) * t);
}

}  // namespace

engine::Object& ToysPart::ball() {
  if (!ball_) ball_ = &root().world().at(paths::kMainGame).at(paths::kPlayBall);
  return *ball_;
}

void ToysPart::ballStep() {
  CatController& c = root();
  switch (c.CatAnimaStep) {
    case 0:
      walkToSpot(kBallSpot, true);
      break;
    case 1:
      c.lookStraightAt(spot(glm::vec3(0, 0, 30)));
      c.cat_round(false);
      c.CatAnimaStep = 2;
      break;
    case 2:
      cantouchball();
      c.CatAnimaStep = 3;
      break;
    case 3: {
      engine::World& w = c.world();
      if (w.input().pointerWentDown()) {
        const auto hit = w.physics().raycastPointer();
        if (hit && hit->object->name() == "ball" && inFrame(ball().position()).z > 0) setBallPosition();
      }
      ball_path();
      if (inFrame(ball().position()).z > kBallTooFar) EndPlayBall();
      break;
    }
    default:
      break;
  }
}

void ToysPart::ReadyPlayBall() {
  catCollider().setEnabled(true);
  kitten(root()).at("cat_body").setActive(false);
  engine::Object& b = ball();
  b.setActive(true);
  b.localPosition() = kBallStart;
  play_next_position = kBallStart;
  b.require<engine::Collider>().setEnabled(false);
  if (auto* spin = b.component("ballrotate")) spin->setEnabled(false);
  b.localScale() = glm::vec3(0.1f);
}

void ToysPart::cantouchball() {
  ball().require<engine::Collider>().setEnabled(true);
  anim(root()).play("PlayIdle");
}

void ToysPart::setBallPosition() {
  if (cat_turn) return;
  BallEffectOpen();
  root().invoke(ops::kBallEffectClose, 0.5);
  root().play_games(true);
  TouchBallId = root().world().random().range(0, 3);
  play_next_position = glm::vec3(TouchBallId * 0.3f - 0.3f, 0.25f, -2.0f);
  if (auto* spin = ball().component("ballrotate")) spin->setEnabled(true);
}

// The ball flies an arc bulging upward, closing a share of the way each frame.
void ToysPart::ball_path() {
  engine::Object& b = ball();
  const glm::vec3 p = b.localPosition();
  const glm::vec3 centre = (p + play_next_position) * 0.5f - glm::vec3(0, 3, 0);
  const float t = 0.8f * static_cast<float>(root().world().time().deltaTime);
  b.localPosition() = centre + slerpVector(p - centre, play_next_position - centre, t);
}

void ToysPart::touchball() {
  CatController& c = root();
  kitten(c).setRotation(glm::quat(1, 0, 0, 0));
  static constexpr const char* kHitsBy[] = {"ballleft", "ballup", "ballright"};
  anim(c).play(kHitsBy[glm::clamp(TouchBallId, 0, 2)]);
  cat_turn = true;
  ++CatTouchBall;
  c.invoke(ops::kBallEffectOpen, 0.4);
  c.invoke(ops::kBallEffectClose, 1.0);
  const int enough = house(c).getGuideStep() == 12 ? kTutorialHits : kHits;
  if (CatTouchBall >= enough) c.invoke(ops::kEndPlayBall, 0.6);
}

void ToysPart::setCatPosition() {
  if (!cat_turn) return;
  const int r = root().world().random().range(0, 3);
  play_next_position = glm::vec3(r * 0.3f - 0.3f, 0.3f, 1.5f);
  cat_turn = false;
}

void ToysPart::EndPlayBall() {
  CatController& c = root();
  // Only the running game ends: the last hit's delayed end and a ball let by must not
  // both pay the play points.
  if (ToyId != kBall || c.CatStateAnima != 1 || c.CatAnimaStep != 3) return;
  catCollider().setEnabled(false);
  kitten(c).at("cat_body").setActive(true);
  c.CatAnimaStep = 4;
  CatTouchBall = 0;
  c.cat_moving(false);
  c.play_games(false);
  c.cat_round(true);
  ball().setActive(false);
  c.tarPosition(kitten(c).position());
  raisePlay();
  anim(c).play("run 0");
  setPlayMarker(false);
}

void ToysPart::RestPlayBall() {
  CatController& c = root();
  c.CatStateAnima = 0;
  c.CatAnimaStep = 0;
  c.cat_moving(false);
  c.play_games(false);
  c.cat_round(true);
  c.ismoving(false);
  anim(c).play("idle0");
  ToyId = 0;
}

void ToysPart::ballrest() {
  cat_turn = false;
  root().play_games(false);
  ball().localPosition() = kBallStart;
}

void ToysPart::BallEffectOpen() {
  ball().at("finish_ball").setActive(true);
  playGameSound(root().world(), sound::kBallEffect);
}

void ToysPart::BallEffectClose() { ball().at("finish_ball").setActive(false); }

}  // namespace mp
