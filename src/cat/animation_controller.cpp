// Plays the kitten's animation states and shows its wishes.
#include "cat/animation_controller.h"

#include "core/game_root.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace mp {

AnimationController* AnimationController::inst = nullptr;

namespace {
constexpr const char* kIdleTag = "idle";
constexpr const char* kIdleState = "idle0";
constexpr const char* kCatPath = "AllGameObject/Cat";
}  // namespace

AnimationController::~AnimationController() {
  if (inst == this) inst = nullptr;
}

void AnimationController::awake() {
  inst = this;
  engine::Object* mainGame = world().findRoot("MainGame");
  if (!mainGame) throw engine::EngineError(describe() + ": the scene has no root \"MainGame\" for the kitten");
  Cat = &mainGame->at(kCatPath);
  CatAnim = &Cat->require<engine::Animator>();
}

void AnimationController::onDestroy() {
  if (inst == this) inst = nullptr;
}

void AnimationController::play(const std::string& actname) { CatAnim->play(actname, 0); }

bool AnimationController::isplaying(const std::string& aniname) const { return CatAnim->isName(aniname); }
bool AnimationController::isIdle() const { return CatAnim->isTag(kIdleTag); }
bool AnimationController::isStateOn(const std::string& state) const { return CatAnim->isTag(state); }

void AnimationController::GoToSpecialState(int special) {
  if (special == special_state) return;
  struct Wish {
    const char* state;
    int bubble;  // -1: no bubble
  };
  static constexpr Wish kWishes[] = {{kIdleState, -1}, {"wantwc", 2},    {"wantbatch", 3},
                                     {"wanteat", 1},   {"wantsleep", 4}, {"wantplay", 0}};
  special_state = special;
  engine::Object* flies = Cat->find("cangying");
  if (flies) flies->setActive(false);
  if (special < 0 || special > 5) return;
  play(kWishes[special].state);
  engine::Object* want = Cat->find("catwant");
  if (kWishes[special].bubble < 0) {
    if (want) want->setActive(false);
    return;
  }
  CatWantBox(kWishes[special].bubble);
  // The dirty kitten draws flies; in the play room the play wish shows without its bubble.
  if (special == 2 && flies) flies->setActive(true);
  if (special == 5 && want && GameRoot::inst && GameRoot::inst->roomid() == 4) want->setActive(false);
}

void AnimationController::CatWantBox(int stateid) {
  engine::Object& want = Cat->at("catwant");
  want.setActive(true);
  const std::string keep = "state" + std::to_string(stateid);
  for (const auto& c : want.children()) c->setActive(c->name() == keep);
}

MP_REGISTER_COMPONENT(AnimationController)

}  // namespace mp
