// Toy play in the play room: the walk to the play spot, each toy's play and the walk back
// (the ball game is in ball_game.cpp). Every play ends by raising the play need by the
// toy's points through the gradual gain.
#include "cat/toys/toys_part.h"

#include <glm/gtc/quaternion.hpp>

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "cat/house_paths.h"
#include "cat/kitten_ops.h"
#include "cat/rooms/rooms_internal.h"
#include "cat/toys/toys_internal.h"
#include "cat/toys/toys_ops.h"
#include "core/config/res.h"
#include "core/game_root.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "media/audio/audio_controller.h"
#include "media/audio/sound_ids.h"

namespace mp {

namespace toys {

GameRoot& house(const CatController& c) {
  if (!GameRoot::inst) throw engine::EngineError(c.describe() + ": the toys need the house's GameRoot");
  return *GameRoot::inst;
}

engine::Object& kitten(CatController& c) { return c.world().at(paths::kMainGame).at(paths::kCat); }

AnimationController& anim(const CatController& c) { return rooms::kittenAnimation(c.describe()); }

}  // namespace toys

using toys::anim;
using toys::house;
using toys::kitten;

namespace {

constexpr int kPlayGain = 1;  // the gradual gain of the play need
constexpr float kSnap = 0.3f;

// The other toys' spot in the play frame: its middle.
constexpr glm::vec3 kToySpot{0.0f, 0.0f, 0.0f};

struct ToyPlay {
  int id;
  const char* models[2];
  const char* catState;
  const char* animator;  // the object whose animator plays
  const char* toyState;
};

// The models are below the play room's "toys".
constexpr ToyPlay kToys[] = {
    {2, {"toys/boxcat", nullptr}, "PlayBox", "toys/boxcat", "dadishu"},
    {3, {"toys/ToyAnimator1/teasercat", "toys/ToyAnimator1/teasercat1"}, "PlayBang", "toys/ToyAnimator1", "doumaobang"},
    {4, {"toys/yarnball", nullptr}, "PlayMaoXian", "toys/yarnball", "playmaoxian"},
    {5, {"toys/ToyAnimator/carcat", nullptr}, "PlayCar", "toys/ToyAnimator", "playcar"},
    {6, {"toys/caiqiu", nullptr}, "PlayTrain", "toys/caiqiu", "play_train"},
    {7, {"toys/ToyAnimator1/FeiPan", nullptr}, "PlayMouse", "toys/ToyAnimator1", "playmouse"},
    {8, {"toys/huaticat", nullptr}, "PlaySlider", "toys/huaticat", "qiaoqiaoban"},
};
constexpr const char* kPlayedModels[] = {"toys/boxcat",
                                         "toys/ToyAnimator/carcat",
                                         "toys/ToyAnimator/qiuqian",
                                         "toys/ToyAnimator1/FeiPan",
                                         "toys/ToyAnimator1/teasercat",
                                         "toys/ToyAnimator1/teasercat1",
                                         "toys/yarnball",
                                         "toys/caiqiu",
                                         "toys/huaticat"};

// The kitten and the toys' animator rest at the room's origin, upright and at full size:
// the house's origin, which the house's place in the world moves away from the world's.
void restAtOrigin(engine::Object& o) {
  const engine::Object& house = o.root();
  o.setPosition(house.position());
  o.setRotation(house.rotation());
  o.localScale() = glm::vec3(1.0f);
}

}  // namespace

void ToysPart::bindToyOperations() {
  CatController& c = root();
  c.bindWithArgument(ops::kTestPlayToy, [this](const std::string& a) { testplaytoy(std::stoi(a)); });
  c.bind(ops::kCatToToyEnd, [this] { cattotoyend(); });
  c.bind(ops::kTouchBall, [this] { touchball(); });
  c.bind(ops::kSetCatPosition, [this] { setCatPosition(); });
  c.bind(ops::kSetBallPosition, [this] { setBallPosition(); });
  c.bind(ops::kEndPlayBall, [this] { EndPlayBall(); });
  c.bind(ops::kBallEffectOpen, [this] { BallEffectOpen(); });
  c.bind(ops::kBallEffectClose, [this] { BallEffectClose(); });
  c.bind(ops::kEndSwing, [this] { EndSwing(); });
  c.bind(ops::kEndCaiBall, [this] { EndCaiBall(); });
}

engine::Object& ToysPart::playFrame() {
  if (!frame_) frame_ = &root().world().at(paths::kMainGame).at(paths::kPlayFrame);
  return *frame_;
}

glm::vec3 ToysPart::spot(glm::vec3 local) { return glm::vec3(playFrame().localToWorld() * glm::vec4(local, 1.0f)); }

glm::vec3 ToysPart::inFrame(glm::vec3 world) {
  return glm::vec3(glm::inverse(playFrame().localToWorld()) * glm::vec4(world, 1.0f));
}

engine::Object& ToysPart::toy(const char* name) {
  return root().world().at(paths::kMainGame).at(paths::kPlayRoom).at(name);
}

engine::Animator& ToysPart::animatorOf(const char* name) { return toy(name).require<engine::Animator>(); }

engine::Collider& ToysPart::catCollider() { return kitten(root()).require<engine::Collider>(); }

void ToysPart::testplaytoy(int toy_id) {
  CatController& c = root();
  ToyId = toy_id;
  c.CatStateAnima = 1;
  c.CatAnimaStep = 0;
  c.ismoving(true);
  c.cat_round(true);
  c.cat_moving(true);
  c.turntorun(true);
  c.idletoturn(false);
}

void ToysPart::prepareToys() {
  catCollider().setEnabled(false);
  root().ToyAnimator = &animatorOf("toys/ToyAnimator");
}

void ToysPart::toysStep() {
  CatController& c = root();
  // Steps 4 and 5: the walk back to the middle after the ball game and ball riding.
  if (c.CatAnimaStep == 4) {
    walkBack();
  } else if (c.CatAnimaStep == 5) {
    c.lookStraightAt(spot(glm::vec3(0, 0, 1)));
    RestPlayBall();
  } else if (ToyId == kBall) {
    ballStep();
  } else {
    toyStep();
  }
}

void ToysPart::walkToSpot(glm::vec3 local, bool ballGame) {
  CatController& c = root();
  engine::Object& box = kitten(c);
  const glm::vec3 here = inFrame(box.position());
  if (engine::samePosition(here, local)) {
    c.cat_round(ballGame);
    c.cat_moving(false);
    if (!ballGame) box.setRotation(glm::quat(1, 0, 0, 0));
    c.CatAnimaStep = 1;
    return;
  }
  const glm::vec3 target = spot(glm::vec3(local.x + (ballGame ? 0.001f : 0.0f), here.y, local.z));
  c.tarPosition(target);
  if (ballGame) ReadyPlayBall();
  if (!c.ismoving()) return;
  const glm::vec3 p = box.position();
  if (c.cat_round()) {
    c.CameraRotateToLookAt(target, ballGame ? 180.0f : 150.0f);
  } else if (p.x != target.x || p.z != target.z) {
    c.walkStep(kSnap);
  } else if (c.cat_moving() && anim(c).isplaying("run 0")) {
    anim(c).play("idle0");
    c.ismoving(false);
    c.cat_moving(false);
    c.cat_round(true);
    c.CatAnimaStep = 1;
  }
}

// Step 4, whether or not the kitten walks: back to the middle of the play frame.
void ToysPart::walkBack() {
  CatController& c = root();
  engine::Object& box = kitten(c);
  const glm::vec3 here = inFrame(box.position());
  if (engine::samePosition(here, kToySpot)) {
    c.cat_round(true);
    c.cat_moving(false);
    c.CatAnimaStep = 5;
    return;
  }
  const glm::vec3 target = spot(glm::vec3(0.0f, here.y, 0.0f));
  c.tarPosition(target);
  if (c.cat_round())
    c.CameraRotateToLookAt(target, 150.0f);
  else
    c.walkStep(kSnap);
  const glm::vec3 p = box.position();
  if (p.x == target.x && p.z == target.z && c.cat_moving() && anim(c).isplaying("run 0")) {
    anim(c).play("idle0");
    c.ismoving(false);
    c.cat_round(true);
    c.cat_moving(false);
    c.CatAnimaStep = 5;
  }
}

void ToysPart::toyStep() {
  CatController& c = root();
  switch (c.CatAnimaStep) {
    case 0:
      walkToSpot(kToySpot, false);
      break;
    case 1: {
      const glm::vec3 here = inFrame(kitten(c).position());
      c.CameraRotateToLookAt(spot(glm::vec3(here.x, here.y, 30.0f)), 150.0f);
      if (!c.cat_round()) c.CatAnimaStep = 2;
      break;
    }
    case 2:
      turncattotoy();
      c.CatAnimaStep = 3;
      break;
    default:
      break;  // the toy's animation ends the play
  }
}

void ToysPart::turncattotoy() {
  CatController& c = root();
  if (ToyId == kSwing) {
    // The swing plays like the swing ride, the toolbar out of the way.
    house(c).canvasAt("toolbar").setActive(false);
    engine::Object& box = kitten(c);
    engine::Object& swing = toy("toys/ToyAnimator");
    for (engine::Object* o : {&box, &swing}) {
      o->setPosition(spot(glm::vec3(0, 0, -1)));
      o->localRotation() = glm::quat(1, 0, 0, 0);
      o->localScale() = glm::vec3(0.5f);
    }
    toy("toys/ToyAnimator/qiuqian").setActive(true);
    c.CatStateAnima = 104;
    anim(c).CatAnim->setBool("Finish", false);
    swing.require<engine::Animator>().setBool("Finish", false);
    anim(c).play("JumpQiu");
    swing.require<engine::Animator>().play("qiuqianUp", 0, 0.0f);
    return;
  }
  for (const ToyPlay& t : kToys) {
    if (t.id != ToyId) continue;
    for (const char* m : t.models)
      if (m) toy(m).setActive(true);
    c.idletoturn(true);
    anim(c).play(t.catState);
    animatorOf(t.animator).play(t.toyState, 0, 0.0f);
    return;
  }
}

void ToysPart::raisePlay() {
  GameRoot& h = house(root());
  const auto it = Res::ToyInfos.find(ToyId);
  if (it == Res::ToyInfos.end()) {
    // A ride started with no toy in hand has no points to pay: told once per toy id, as
    // every ride after a finished play ends this way.
    if (toysUnpriced_.insert(ToyId).second)
      engine::logInfo(root().describe() + ": no toy record " + std::to_string(ToyId) +
                      " says what this play is worth; it raises no play need");
    return;
  }
  h.value_change(h.Cat_Play_Value(), h.Cat_Play_Value() + it->second.Hunger, kPlayGain);
}

void ToysPart::setPlayMarker(bool playing) {
  engine::Object* house = toys::house(root()).MainGameObject();
  if (!house)
    throw engine::EngineError(root().describe() + ": the scene names no MainGameObject with the play room's marker");
  house->at(paths::objects::kPlayMarker).require<engine::Animator>().setBool("IsPlayToy", !playing);
}

void ToysPart::cattotoyend() {
  CatController& c = root();
  engine::Object& box = kitten(c);
  c.tarPosition(box.position());
  for (const char* m : kPlayedModels) toy(m).setActive(false);
  c.StopMove();
  c.ismoving(false);
  c.cat_moving(false);
  anim(c).play("idle0");
  c.CatStateAnima = 0;
  c.CatAnimaStep = 0;
  raisePlay();
  ToyId = 0;
  setPlayMarker(false);
}

void ToysPart::EndSwing() {
  CatController& c = root();
  raisePlay();
  ToyId = 0;
  c.CatAnimaStep = 0;
  c.CatStateAnima = 0;
  c.ismoving(false);
  c.cat_moving(false);
  c.play_games(false);
  c.cat_round(false);
  // The kitten's own swing goes away with the play.
  toy("toys/ToyAnimator/qiuqian").setActive(false);
  restAtOrigin(toy("toys/ToyAnimator"));
  anim(c).play("idle0");
  setPlayMarker(false);
}

void ToysPart::EndCaiBall() {
  CatController& c = root();
  raisePlay();
  ToyId = kBall;  // the walk back of the ball game brings the kitten to the middle
  c.CatAnimaStep = 4;
  c.CatStateAnima = 1;
  c.cat_moving(false);
  c.play_games(false);
  c.cat_round(true);
  c.tarPosition(kitten(c).position());
  anim(c).play("run 0");
  setPlayMarker(false);
}

void ToysPart::placeInPlayFrame(engine::Object& o, glm::vec3 local, glm::quat rotation, float scale) {
  o.setPosition(spot(local));
  o.setRotation(rotation);
  o.localScale() = glm::vec3(scale);
}

void ToysPart::restKittenAndToys() {
  restAtOrigin(kitten(root()));
  restAtOrigin(toy("toys/ToyAnimator"));
}

}  // namespace mp
