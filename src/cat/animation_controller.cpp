// Plays the kitten's animation states and shows its wishes.
#include "cat/animation_controller.h"

#include "cat/house_paths.h"
#include "cat/kitten_house.h"
#include "core/game_root.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "media/audio/game_sound.h"

namespace mp {

// Drives the kitten's animator by state name and turns a wish number into an animation, a bubble
// and, for the bath wish, buzzing flies. awake() finds the kitten and publishes the controller in
// inst, so it has to run before the methods that use Cat and CatAnim unchecked. The yes-or-no
// questions read layer 0 afresh through query(). special_state remembers the last wish, and asking
// for the same one again does nothing.
AnimationController* AnimationController::inst = nullptr;

namespace {
constexpr const char* kIdleTag = "idle";
constexpr const char* kIdleState = "idle0";
constexpr const char* kFliesBuzz = "46_WenZi";
constexpr int kPlayRoom = 4;

// The row number is the wish number, so the order of the table matters: wish 2 plays "wantbatch"
// and shows the bubble child "state3".
struct Wish {
  const char* state;
  int bubble;  // -1: no bubble
};
// Wish 1 toilet, 2 bath, 3 food, 4 sleep, 5 play; each bubble child shows the need's icon.
constexpr Wish kWishes[] = {{kIdleState, -1}, {"wantwc", 2},    {"wantbatch", 3},
                            {"wanteat", 1},   {"wantsleep", 4}, {"wantplay", 0}};
}  // namespace

AnimationController::AnimationController() {
  bindWithArgument("play", [this](const std::string& s) { play(s); });
}

// Clears inst only while it still points here, so destroying an old controller does not unset a
// newer one that took over in awake().
AnimationController::~AnimationController() {
  if (inst == this) inst = nullptr;
}

void AnimationController::awake() {
  inst = this;
  _MainGame = &kitten::mainGame(*this);
  Cat = &_MainGame->at(paths::kCat);
  CatAnim = &Cat->require<engine::Animator>();
  mPlayerSound = Cat->get<PlayerSound>();
}

void AnimationController::onDestroy() {
  if (inst == this) inst = nullptr;
}

// Refreshes the snapshot that stateinfo() returns, which is therefore only as recent as the last
// question asked.
const AnimationController::StateInfo& AnimationController::query() const {
  stateinfo_.name = CatAnim->currentStateName(0);
  stateinfo_.tag = CatAnim->currentStateTag(0);
  stateinfo_.normalizedTime = CatAnim->normalizedTime(0);
  return stateinfo_;
}

void AnimationController::play(const std::string& actname) { CatAnim->play(actname, 0); }

bool AnimationController::isplaying(const std::string& aniname) const { return query().name == aniname; }
bool AnimationController::isIdle() const { return query().tag == kIdleTag; }
bool AnimationController::isStateOn(const std::string& state) const { return query().tag == state; }
bool AnimationController::isAnimaType(const std::string& name) const { return query().tag == name; }

void AnimationController::SetBoolFinish(bool finish) { CatAnim->setBool("Finish", finish); }

// The highlights of buttons 2 to 5 go off before one is lit, so a bounce of 3 leaves only button 3
// lit and a bounce of 1 leaves none.
void AnimationController::SetBengId(int bid) {
  CatAnim->setInteger("BengId", bid);
  engine::Object* canvas = world().findRoot("Canvas");
  if (!canvas) throw engine::EngineError(describe() + ": the scene has no root \"Canvas\" for the trampoline buttons");
  for (int i = 2; i <= 5; ++i) canvas->at("playroom/beng/Aciton" + std::to_string(i) + "/Effect").setActive(false);
  if (bid != 1) canvas->at("playroom/beng/Aciton" + std::to_string(bid) + "/Effect").setActive(true);
}

// Repeating a wish returns early and does not restart its animation; special_state must change in
// between for it to play again.
void AnimationController::GoToSpecialState(int special) {
  if (special == special_state) return;
  special_state = special;
  engine::Object& flies = Cat->at("cangying");
  flies.setActive(false);
  if (special < 0 || special > 5) return;
  play(kWishes[special].state);
  if (kWishes[special].bubble < 0) {
    Cat->at("catwant").setActive(false);
    return;
  }
  // This switches the bubble on, so hiding it for the play room has to come afterwards.
  CatWantBox(kWishes[special].bubble);
  if (special == 2) {
    // The dirty kitten draws buzzing flies.
    flies.setActive(true);
    if (auto* buzz = flies.get<engine::Animator>()) buzz->play("Cat_WenZi", 0, 0.0f);
    if (mPlayerSound)
      mPlayerSound->PlayPlayerSoundNoStop(kFliesBuzz);
    else
      world().reportError(describe() + ": the kitten has no PlayerSound for the flies' buzz");
  }
  // In the play room the play wish shows without its bubble.
  if (special == 5 && GameRoot::inst && GameRoot::inst->roomid() == kPlayRoom) Cat->at("catwant").setActive(false);
}

void AnimationController::CatWantBox(int stateid) {
  _MainGame = &kitten::mainGame(*this);
  engine::Object& want = _MainGame->at(paths::kWishBubble);
  want.setActive(true);
  const std::string keep = "state" + std::to_string(stateid);
  for (const auto& c : want.children()) c->setActive(c->name() == keep);
}

void AnimationController::PlayAnimatoin(const std::string& aniName) { play(aniName); }

MP_REGISTER_COMPONENT(AnimationController)

}  // namespace mp
