// Animation events of the kitten: what its clips start as they play.
#include "cat/pet_player.h"

#include <array>
#include <utility>

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "cat/house_paths.h"
#include "cat/kitten_house.h"
#include "cat/kitten_ops.h"
#include "cat/rooms/rooms_ops.h"
#include "core/config/res.h"
#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "economy/show_effect.h"
#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs_store.h"
#include "media/audio/audio_controller.h"
#include "media/audio/game_sound.h"
#include "media/audio/sound_ids.h"

namespace mp {

namespace {

// Events that only let the kitten speak: the event and the voice it plays.
constexpr std::pair<const char*, int> kVoiceEvents[] = {
    {"Action2", 35},    {"Action3", 36},    {"Action4", 37},   {"Action5", 38},   {"Action6", 39},   {"Action10", 40},
    {"Action10L", 78},  {"Action10R", 79},  {"Action11", 41},  {"Action12", 42},  {"Action13", 43},  {"Action14", 44},
    {"Action15", 45},   {"Action16", 46},   {"Action17", 47},  {"Action18", 48},  {"Action19", 49},  {"Action20", 50},
    {"Action21", 51},   {"Action22", 52},   {"Action23", 53},  {"Action24", 54},  {"Action25", 55},  {"Action26", 56},
    {"Action27", 57},   {"Action28", 58},   {"Action29", 59},  {"Action30", 60},  {"Action31", 61},  {"Action32", 91},
    {"Action33", 63},   {"Action35", 64},   {"Action38", 65},  {"Action39", 66},  {"Action40", 67},  {"Action53", 72},
    {"Action50", 80},   {"Action51", 81},   {"Action58L", 82}, {"Action58R", 83}, {"Action59", 84},  {"Action60", 85},
    {"Action66", 86},   {"Action67", 87},   {"Action68", 88},  {"Action69", 89},  {"Action70", 90},  {"Action72", 93},
    {"Action57", 95},   {"Action731", 96},  {"Action732", 97}, {"Action733", 98}, {"Action741", 99}, {"Action742", 100},
    {"Action743", 101}, {"Action750", 102}, {"Action76", 103},
};

// This effect is found below the kitten's own object, not below "MainGame". LeaveUp shows it,
// ContinueEffect restarts it and Action41a hides it.
constexpr const char* kLevelUpEffect = "shengjijiemian";

engine::Object& house(const engine::Component& c) { return kitten::mainGame(c); }
GameRoot& gameRoot(const engine::Component& c) { return kitten::houseRoot(c); }

AnimationController& kittenAnim(const engine::Component& c) {
  if (!AnimationController::inst)
    throw engine::EngineError(c.describe() + ": the house has no AnimationController on \"GameData\"");
  return *AnimationController::inst;
}

void catVoice(engine::Component& c, int id) { kitten::catVoice(c, id); }

// Plays a state on the animator of a house object from its start.
void playFromStart(engine::Component& c, const char* path, const std::string& state) {
  // Layer 0 and start time 0 are given outright, so a state that is already playing begins again.
  house(c).at(path).require<engine::Animator>().play(state, 0, 0.0f);
}

// Calls an operation that another feature binds on "GameData" (the toys, on the kitten's
// controller); none there is reported with the operation's name.
void callKittenOperation(engine::Component& c, CatController* cat, const char* operation) {
  // start accepts a GameData without a CatController and leaves catcon null, so the lack shows
  // here, when an operation is first needed.
  if (!cat) throw engine::EngineError(c.describe() + ": the kitten has no CatController to call " + operation);
  cat->object().sendMessage(operation);
}

// The toolbar slides up or down by its toolbarmove component.
void slideToolbar(engine::Component& c, const char* operation) {
  engine::Object* toolbar = c.world().find("Canvas/toolbar");
  if (!toolbar) throw engine::EngineError(c.describe() + ": the canvas has no \"toolbar\" to slide");
  engine::Component* move = toolbar->component(ops::kToolbarMove);
  // A missing component and an operation it does not know end in the same report, and the caller
  // goes on; a missing toolbar object throws above.
  if (!move || !move->callOperation(operation))
    c.world().reportError(c.describe() + ": \"Canvas/toolbar\" has no toolbarmove with " + operation);
}

// Returns null after reporting the lack, so callers must test the result before they use it.
PlayerSound* voicePlayer(engine::Component& c) {
  PlayerSound* p = c.object().get<PlayerSound>();
  if (!p) c.world().reportError(c.describe() + ": the kitten has no PlayerSound for its named voices");
  return p;
}

}  // namespace

// Ties the names that clips and timers use to this class's methods. Delayed calls go by name as
// well: a method started with invoke, such as CloseTv, needs its binding here just as a clip event
// does, and renaming one means changing the string on both sides.
PetPlayer::PetPlayer() {
  // The voice number is copied into each handler, since the handlers outlive the loop. Look
  // numbers up in the table rather than count on: Action31 plays 61 and Action33 plays 63, but
  // Action32 plays 91.
  for (const auto& [event, voice] : kVoiceEvents) bind(event, [this, id = voice] { catVoice(*this, id); });
  bind("CatIdleSound", [this] { CatIdleSound(); });
  bind("PlayIdle", [this] { PlayIdle(); });
  bind("PlayIdle1", [this] { PlayIdle1(); });
  bind("TouchEndToIdle", [this] { TouchEndToIdle(); });
  bind("Action28b", [this] { Action28b(); });
  bind("PlayEndToIdle", [this] { PlayEndToIdle(); });
  bind("PlayFeiPanIdle", [this] { PlayFeiPanIdle(); });
  bind("CloseWaterCF", [this] { CloseWaterCF(); });
  bind("WatchTV", [this] { WatchTV(); });
  bind(ops::kCloseTv, [this] { CloseTv(); });
  bind("WatchWeiBo", [this] { WatchWeiBo(); });
  bind(ops::kCloseWeiBoLu, [this] { CloseWeiBoLu(); });
  bind("OpenOtherCamera", [this] { OpenOtherCamera(); });
  bind(ops::kCloseOtherCamera, [this] { CloseOtherCamera(); });
  bind("CatPlayFlower", [this] { CatPlayFlower(); });
  bind("Action75", [this] { Action75(); });
  bind("Action71", [this] { Action71(); });
  bind("Action71Get", [this] { Action71Get(); });
  bind("Action56", [this] { Action56(); });
  bind("Action562", [this] { Action562(); });
  bindWithArgument("bengchuang", [this](const std::string& a) {
    try {
      // stoi throws invalid_argument for text that does not start with a number and out_of_range
      // for one too large; both are logic_errors, so both end in the report below. Text after the
      // number is ignored: "2a" is bounce 2.
      bengchuang(std::stoi(a));
    } catch (const std::logic_error&) {
      world().reportError(describe() + ": bengchuang needs a bounce number, not \"" + a + "\"");
    }
  });
  bind("QiuQianSound", [this] { QiuQianSound(); });
  bind("QiuQianSoundDown", [this] { QiuQianSoundDown(); });
  bind("EndToIdle", [this] { EndToIdle(); });
  bind("EndSlider", [this] { EndSlider(); });
  bind("JumpToCamera", [this] { JumpToCamera(); });
  bind("DownOfCamera", [this] { DownOfCamera(); });
  bindWithArgument("LeaveUp", [this](const std::string& a) { LeaveUp(a); });
  bind(ops::kContinueEffect, [this] { ContinueEffect(); });
  bind("Action41a", [this] { Action41a(); });
  bindWithArgument("PlayPetSound", [this](const std::string& a) { PlayPetSound(a); });
  bindWithArgument("PlayPetSoundNoStop", [this](const std::string& a) { PlayPetSoundNoStop(a); });
  bind("ShowYinXiangEffect", [this] { ShowYinXiangEffect(); });
  bind("HideYinXiangEffect", [this] { HideYinXiangEffect(); });
  bind("CloseSleepEffect", [this] { CloseSleepEffect(); });
  bind("StopSleepSound", [this] { StopSleepSound(); });
  bind(ops::kTouchBall, [this] { touchball(); });
}

void PetPlayer::configure(const engine::Fields& f) {
  feiPanPath_ = f.get("FeiPan", "");
  yinXiangPath_ = f.get("YinXiangEffect", "");
  sleepEffectPath_ = f.get("SleepEffect", "");
}

void PetPlayer::start() {
  _GameData = world().find("GameData");
  if (!_GameData) throw engine::EngineError(describe() + ": the house has no \"GameData\"");
  catcon = _GameData->get<CatController>();
  // Scene paths below "MainGame"; an empty one means the house has no such model.
  auto find = [this](const std::string& path) { return path.empty() ? nullptr : &house(*this).at(path); };
  // The kitten's own trigger would stand in front of every place to pet it: it is on only
  // while the ball game waits for the ball (which turns it on and off).
  if (auto* trigger = object().get<engine::BoxCollider>()) trigger->setEnabled(false);
  // The methods below test these three for null before use, so a house without one of the models
  // still plays the rest of the event.
  FeiPan = find(feiPanPath_);
  YinXiangEffect = find(yinXiangPath_);
  SleepEffect = find(sleepEffectPath_);
}

void PetPlayer::onTriggerEnter(engine::Collider& other) {
  if (other.object().name() != "ball") return;
  // Two operations share this name. The controller's touchball runs now; the kitten's own, set by
  // the invoke below, runs half a second later and sends setCatPosition.
  callKittenOperation(*this, catcon, ops::kTouchBall);
  invoke(ops::kTouchBall, 0.5);
}

void PetPlayer::touchball() { callKittenOperation(*this, catcon, ops::kSetCatPosition); }

void PetPlayer::CatIdleSound() { catVoice(*this, sound::kCatIdleVoice); }

void PetPlayer::PlayIdle() { kittenAnim(*this).play("idle0"); }

// The returns to idle differ in what they reset. PlayIdle changes only the clip; this one also
// clears CatStateAnima and goes through GoToSpecialState; TouchEndToIdle writes special_state
// directly and leaves CatStateAnima alone.
void PetPlayer::PlayIdle1() {
  AnimationController& anim = kittenAnim(*this);
  anim.play("idle0");
  if (catcon) catcon->CatStateAnima = 0;
  anim.GoToSpecialState(0);
}

void PetPlayer::TouchEndToIdle() {
  AnimationController& anim = kittenAnim(*this);
  anim.play("idle0");
  anim.special_state = 0;
}

// Resets the special state without starting a clip from here.
void PetPlayer::Action28b() { kittenAnim(*this).GoToSpecialState(0); }

void PetPlayer::PlayEndToIdle() {
  // The toy's end is sent before the toolbar moves; with no controller this throws and the toolbar
  // stays where it is.
  callKittenOperation(*this, catcon, ops::kCatToToyEnd);
  slideToolbar(*this, ops::kToolbarMoveUp);
}

void PetPlayer::PlayFeiPanIdle() {
  if (FeiPan) FeiPan->setActive(false);
  // The kitten's states are cleared before PlayEndToIdle sends cattotoyend, so that operation
  // already finds CatStateAnima at 0.
  PlayIdle1();
  PlayEndToIdle();
}

void PetPlayer::CloseWaterCF() {
  if (engine::Object* water = gameRoot(*this).cf_water_uv()) water->setActive(false);
}

void PetPlayer::WatchTV() {
  playFromStart(*this, paths::kTelevision, "tvding1");
  playGameSound(world(), sound::kWatchTV);
  // The screen goes back to "Idle" by this timer, two seconds from now, and needs no second event
  // in the clip.
  invoke(ops::kCloseTv, 2.0);
}

void PetPlayer::CloseTv() { house(*this).at(paths::kTelevision).require<engine::Animator>().play("Idle", 0); }

void PetPlayer::WatchWeiBo() {
  house(*this).at(paths::kMicrowaveLight).setActive(true);
  invoke(ops::kCloseWeiBoLu, 2.0);
  playGameSound(world(), sound::kWeiBo, 8.0f);
  // The timers run side by side from the same moment: the light is on at 0, off at 2 seconds, and
  // CloseOtherCamera follows at 8, not at 10.
  invoke(ops::kCloseOtherCamera, 8.0);
}

void PetPlayer::CloseWeiBoLu() { house(*this).at(paths::kMicrowaveLight).setActive(false); }

void PetPlayer::CatPlayFlower() { playFromStart(*this, paths::kLivingRoomFurniture, "PlayFlower"); }

void PetPlayer::Action75() { playFromStart(*this, paths::kPillow, "playit"); }

void PetPlayer::Action71() {
  catVoice(*this, sound::kCatIceCreamVoice);
  // Within this class it is PlayEndToIdle that slides the toolbar up again.
  slideToolbar(*this, ops::kToolbarMoveDown);
}

void PetPlayer::Action71Get() { gameRoot(*this).GotIceBoxReward(); }

void PetPlayer::Action56() {
  catVoice(*this, sound::kCatBedVoice);
  // The bounce plays on the animator of the trampoline's own cats, while the voice comes from this
  // kitten's event. Action562 differs only in the state it plays.
  playFromStart(*this, paths::kTrampolineCats, "Cat_Beng");
}

void PetPlayer::Action562() {
  catVoice(*this, sound::kCatBedVoice);
  playFromStart(*this, paths::kTrampolineCats, "Cat_Beng2");
}

void PetPlayer::bengchuang(int bengid) {
  // The toy's animator is read from the controller at each bounce and not kept, so a change of toy
  // is picked up at once.
  engine::Animator* toy = catcon ? catcon->ToyAnimator : nullptr;
  if (!toy) {
    world().reportError(describe() + ": the trampoline bounce " + std::to_string(bengid) + " has no toy animator");
    return;
  }
  // The state's name is built from the number: 3 plays "beng3". A new bounce number in a clip
  // therefore needs a state of that name on the toy.
  toy->play("beng" + std::to_string(bengid), 0, 0.0f);
}

void PetPlayer::QiuQianSound() {
  // Both sounds are started by the one event; the way down has its own event, QiuQianSoundDown.
  playGameSound(world(), sound::kSwing);
  playGameSound(world(), sound::kSwingUp);
}

void PetPlayer::QiuQianSoundDown() { playGameSound(world(), sound::kSwingDown); }

// No idle clip is played here: the end of the swing is handed to GameRoot, as EndSlider does for
// the slide.
void PetPlayer::EndToIdle() { gameRoot(*this).SwingReturn(); }

void PetPlayer::EndSlider() { gameRoot(*this).SliderReturn(); }

// The camera walk: the kitten comes up close to the camera and goes back to its place.
void PetPlayer::JumpToCamera() {
  static constexpr std::array<glm::vec3, 3> kNearCamera{glm::vec3(0.17f, 0.0f, -1.22f), glm::vec3(0.11f, -0.35f, 0.93f),
                                                        glm::vec3(-0.35f, -0.1f, 1.3f)};
  const int room = gameRoot(*this).roomid();
  // Room 1 puts the kitten at (0.11, -0.35, 0.93), while rooms 3 and 4 have no entry and leave it
  // where it stands. The range test must come before the cast, which would turn -1 into a huge
  // index.
  if (room >= 0 && room < 3) object().localPosition() = kNearCamera[static_cast<size_t>(room)];
}

void PetPlayer::DownOfCamera() {
  static constexpr std::array<glm::vec3, 3> kRoomSpot{glm::vec3(-0.018f, 0.0f, 0.063f), glm::vec3(0.11f, 0.0f, -0.45f),
                                                      glm::vec3(0.39f, 0.0f, 0.3f)};
  const int room = gameRoot(*this).roomid();
  // The kitten returns to a fixed spot, not to where it stood before the jump, so both tables must
  // list the same rooms in the same order.
  if (room >= 0 && room < 3) object().localPosition() = kRoomSpot[static_cast<size_t>(room)];
  // This timer is set in every room, also in those where the kitten was not moved.
  invoke(ops::kCloseOtherCamera, 4.0);
}

void PetPlayer::LeaveUp(const std::string& MusicName) {
  if (PlayerSound* voice = voicePlayer(*this)) voice->PlayPlayerSound(MusicName);
  object().at(kLevelUpEffect).setActive(true);
  // All four calls are set at once and none is cancelled when the dance ends. Action41a only hides
  // the effect, and ContinueEffect takes that as its sign to do nothing.
  for (double s : {1.0, 2.0, 3.0, 4.0}) invoke(ops::kContinueEffect, s);
}

void PetPlayer::ContinueEffect() {
  engine::Object& effect = object().at(kLevelUpEffect);
  // The restarts are set for four seconds but the dance ends at three: a restart after it
  // would leave the sparkle round the kitten for good.
  if (!effect.activeSelf()) return;
  // Switching on an effect that is already active would change nothing, so it goes off first and
  // then starts anew.
  effect.setActive(false);
  effect.setActive(true);
}

void PetPlayer::Action41a() {
  PlayIdle1();
  object().at(kLevelUpEffect).setActive(false);
  // The popup pays the level's gold when the player closes it.
  // Every level passed since the last dance pays its gold here, not only the last one.
  int count = GameRoot::inst ? GameRoot::inst->takeLevelGold() : 0;
  // With no GameRoot, or a count of 0 or less, the amount falls back to the RewardCount of the
  // level stored in the prefs; a count of 30 is passed on as it is.
  if (count <= 0) count = Res::Property(world().prefs().getInt(keys::kPropertyLevel)).RewardCount;
  world().at("GameData").require<ShowEffect>().ShowEffects(ShowEffect::kLevelUp, 1, count, 0);
}

void PetPlayer::PlayPetSound(const std::string& SoundName) {
  if (PlayerSound* voice = voicePlayer(*this)) voice->PlayPlayerSound(SoundName);
}

void PetPlayer::PlayPetSoundNoStop(const std::string& SoundName) {
  if (PlayerSound* voice = voicePlayer(*this)) voice->PlayPlayerSoundNoStop(SoundName);
}

void PetPlayer::ShowYinXiangEffect() {
  if (YinXiangEffect) YinXiangEffect->setActive(true);
  // The effect is optional but the speaker is not: its animator is required whether or not
  // YinXiangEffect was named.
  house(*this).at(paths::kSpeaker).require<engine::Animator>().play("yinxiang", 0);
}

void PetPlayer::HideYinXiangEffect() {
  if (YinXiangEffect) YinXiangEffect->setActive(false);
  house(*this).at(paths::kSpeaker).require<engine::Animator>().play("Idle", 0);
}

void PetPlayer::CloseSleepEffect() {
  if (SleepEffect) SleepEffect->setActive(false);
}

void PetPlayer::StopSleepSound() {
  if (PlayerSound* voice = voicePlayer(*this)) voice->StopPlaySound();
  // The effect goes even when there was no PlayerSound to stop. CloseSleepEffect is also bound by
  // itself, so a clip can hide the effect and leave the sound running.
  CloseSleepEffect();
}

// An event with no binding would be reported, so the names to be ignored get empty handlers.
// Another event added to the shared clip needs a handler here as well as in PetPlayer.
catmodel::catmodel() {
  // The slide's kitten says nothing; its clip shares the kitten's event names.
  for (const char* quiet :
       {"CatIdleSound", "PlayIdle", "PlayIdle1", "Action2", "Action3", "Action4", "Action5", "Action6"})
    bind(quiet, [] {});
  bind("EndSlider", [this] { EndSlider(); });
}

void catmodel::EndSlider() {
  // Makes the same check, with the same message, as kitten::houseRoot, then ends the slide by the
  // same call as PetPlayer's EndSlider.
  if (!GameRoot::inst) throw engine::EngineError(describe() + ": the house has no GameRoot on \"GameData\"");
  GameRoot::inst->SliderReturn();
}

MP_REGISTER_COMPONENT(PetPlayer)
MP_REGISTER_COMPONENT(catmodel)

}  // namespace mp
