// The play room's rides: the swing, the slide, the trampoline and ball riding. The rides
// cost nothing and ask nothing of the needs; the swing, the slide and ball riding pay the
// points of the toy in hand when they end (none after a finished play), the trampoline
// pays nothing.
#include "cat/rides/rides_part.h"

#include <string>

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "cat/house_paths.h"
#include "cat/rides/ride_models.h"
#include "cat/rides/rides_ops.h"
#include "cat/rooms/rooms_internal.h"
#include "core/game_root.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "media/audio/audio_controller.h"
#include "media/audio/sound_ids.h"

namespace mp {

namespace {

// The play room's ride controls on the canvas.
constexpr const char* kRideControls = "playroom/rides";
constexpr const char* kRoomBack = "playroom/back";
constexpr int kPlayRoom = 4;
constexpr int kBounces[] = {2, 3, 4, 5};

// Where each ride seats the kitten, in the play frame, and how big it is there.
constexpr glm::vec3 kSwingSeat{0.0f, 0.0f, -1.0f};
constexpr glm::vec3 kSlideTop{-0.2f, 0.0f, -1.15f};
constexpr float kSlideYaw = 60.0f;
constexpr glm::vec3 kTrampolineBed{0.0f, 0.0f, -0.6f};
constexpr glm::vec3 kTrampolineToys{-0.18f, 0.0f, -0.6f};
constexpr float kRideScale = 0.5f;
// The camera looks a little higher at the trampoline, so the bounces stay in view: down
// by this many degrees where the room view looks down by the other.
constexpr float kTrampolineCameraPitch = 9.68f;
constexpr float kRoomCameraPitch = 12.31f;

const glm::quat kUpright{1, 0, 0, 0};

AnimationController& kittenAnim(const GameRoot& r) { return rooms::kittenAnimation(r.describe()); }

}  // namespace

void RidesPart::bindRidesOperations() {
  GameRoot& r = root();
  r.bind(ops::kGoToSwing, [this] { GoToSwing(); });
  r.bind(ops::kEndSwingBtn, [this] { EndSwingBtn(); });
  r.bind(ops::kSwingReturn, [this] { SwingReturn(); });
  r.bind(ops::kGoToSlider, [this] { GoToSlider(); });
  r.bind(ops::kSliderReturn, [this] { SliderReturn(); });
  r.bind(ops::kTrampolineShow, [this] { TrampolineShow(); });
  r.bind(ops::kTrampolineReturn, [this] { TrampolineReturn(); });
  r.bind(ops::kGoToCaiBall, [this] { GoToCaiBall(); });
  for (int b : kBounces)
    r.bind(std::string(ops::kTrampolineAction) + std::to_string(b), [this, b] { TrampolineAction(b); });
}

engine::Object& RidesPart::ridesModel(const char* path) { return root().mainGame().at(path); }

engine::Object& RidesPart::ridesCamera() { return root().mainCamera(); }

engine::Object& RidesPart::ridesMarkerSpot() {
  engine::Object* house = root().MainGameObject();
  if (!house)
    throw engine::EngineError(root().describe() + ": the scene names no MainGameObject with the play room's marker");
  return house->at(paths::objects::kPlayMarker).at(paths::objects::kPlayMarkerSpot);
}

// A second ride on top of one that runs would leave the first one's models and state
// behind, so a ride waits for the kitten to be free.
void RidesPart::ridesShowControls(bool shown) {
  GameRoot& r = root();
  for (const char* path : {"toolbar", kRideControls, kRoomBack}) r.canvasAt(path).setActive(shown);
}

bool RidesPart::ridesKittenFree() {
  GameRoot& r = root();
  return r.cat().CatStateAnima == 0 && r.roomid() == kPlayRoom && !ridesModel(paths::kBallRide).activeSelf();
}

// ---------------------------------------------------------------------------------------
// The swing
// ---------------------------------------------------------------------------------------

void RidesPart::GoToSwing() {
  if (!ridesKittenFree()) return;
  GameRoot& r = root();
  CatController& c = r.cat();
  r.canvasAt("toolbar").setActive(false);
  engine::Object& swing = ridesModel(paths::kSwingRide);
  swing.setActive(true);
  c.placeInPlayFrame(r.mainGame().at(paths::kCat), kSwingSeat, kUpright, kRideScale);
  c.CatStateAnima = 104;
  cat_qiuqian_ = &swing.require<engine::Animator>();
  cat_qiuqian_->setBool("Finish", false);
  kittenAnim(r).SetBoolFinish(false);
  cat_qiuqian_->play("JumpQiu", 0, 0.0f);
  kittenAnim(r).play("JumpQiu");
}

// A touch on the floor: the swing and the kitten leave their loop and come down.
void RidesPart::EndSwingBtn() {
  GameRoot& r = root();
  CatController& c = r.cat();
  if (c.CatStateAnima != 104) return;
  if (!c.ToyAnimator) throw engine::EngineError(r.describe() + ": the swing has no toy animator to let go");
  c.ToyAnimator->setBool("Finish", true);
  kittenAnim(r).SetBoolFinish(true);
  // The ride's own swing comes down with the kitten.
  if (cat_qiuqian_ && ridesModel(paths::kSwingRide).activeSelf()) cat_qiuqian_->setBool("Finish", true);
}

void RidesPart::SwingReturn() {
  GameRoot& r = root();
  CatController& c = r.cat();
  // The kitten's clip and the swing's camera may both bring it back: the first one does.
  if (c.CatStateAnima != 104) return;
  r.canvasAt("toolbar").setActive(true);
  c.restKittenAndToys();
  // The ride's swing is put away as the kitten gets off.
  ridesModel(paths::kSwingRide).setActive(false);
  c.EndSwing();
}

// ---------------------------------------------------------------------------------------
// The slide
// ---------------------------------------------------------------------------------------

void RidesPart::GoToSlider() {
  if (!ridesKittenFree()) return;
  GameRoot& r = root();
  CatController& c = r.cat();
  r.canvasAt("toolbar").setActive(false);
  c.placeInPlayFrame(r.mainGame().at(paths::kCat), kSlideTop,
                     glm::angleAxis(glm::radians(kSlideYaw), glm::vec3(0, 1, 0)), kRideScale);
  engine::Object& slide = ridesModel(paths::kSlideRide);
  slide.setActive(true);
  c.CatStateAnima = 103;
  cat_slider_ = &slide.require<engine::Animator>();
  cat_slider_->play("Cat_HuaTi", 0, 0.0f);
  // The slide's own clip: up the ladder, a sit on top, down the chute and off its foot,
  // carried over the slide by its chute (SlideChute).
  kittenAnim(r).play("SlideClimb");
}

void RidesPart::SliderReturn() {
  GameRoot& r = root();
  CatController& c = r.cat();
  engine::Object& slide = ridesModel(paths::kSlideRide);
  // Only a slide that runs comes back, once.
  if (c.CatStateAnima != 103 || !slide.activeSelf()) return;
  r.canvasAt("toolbar").setActive(true);
  c.restKittenAndToys();
  slide.setActive(false);
  c.CatStateAnima = 0;
  c.EndSwing();
}

// ---------------------------------------------------------------------------------------
// The trampoline
// ---------------------------------------------------------------------------------------

void RidesPart::TrampolineShow() {
  if (!ridesKittenFree()) return;
  GameRoot& r = root();
  CatController& c = r.cat();
  r.canvasAt("MainUI").setActive(false);
  r.canvasAt("toolbar").setActive(false);
  r.canvasAt("playroom/play").setActive(false);
  r.canvasAt(kRideControls).setActive(false);
  r.canvasAt(kRoomBack).setActive(false);  // the bounce panel has its own way back
  r.canvasAt("playroom/beng").setActive(true);
  ridesModel(paths::kSwingToy).setActive(true);
  ridesMarkerSpot().setActive(false);
  engine::Object& kitten = r.mainGame().at(paths::kCat);
  c.placeInPlayFrame(kitten, kTrampolineBed, kUpright, kRideScale);
  if (!c.ToyAnimator) throw engine::EngineError(r.describe() + ": the trampoline has no toy animator");
  c.placeInPlayFrame(c.ToyAnimator->object(), kTrampolineToys, kUpright, kRideScale);
  engine::Object& trampoline = ridesModel(paths::kTrampolineCats);
  trampoline.setActive(true);
  c.CatStateAnima = 103;
  engine::Object& camera = ridesCamera();
  ridesCameraRest_ = camera.localRotation();
  // Turned about its own x axis, the camera keeps its heading whatever its rig's turn.
  camera.localRotation() =
      *ridesCameraRest_ * glm::angleAxis(glm::radians(kTrampolineCameraPitch - kRoomCameraPitch), glm::vec3(1, 0, 0));
  kittenAnim(r).SetBengId(1);
  trampoline.require<Cat_Beng_Contr>().ChangeCat(1);
  kittenAnim(r).play("Beng1");
  kitten.require<engine::Animator>().play("Beng1", 0, 0.0f);
}

void RidesPart::TrampolineAction(int bengid) {
  GameRoot& r = root();
  engine::Object& trampoline = ridesModel(paths::kTrampolineCats);
  if (r.cat().CatStateAnima != 103 || !trampoline.activeSelf()) return;
  playGameSound(r.world(), sound::kButton);
  kittenAnim(r).SetBengId(bengid);
  trampoline.require<Cat_Beng_Contr>().ChangeCat(bengid);
}

void RidesPart::TrampolineReturn() {
  GameRoot& r = root();
  CatController& c = r.cat();
  engine::Object& trampoline = ridesModel(paths::kTrampolineCats);
  if (c.CatStateAnima != 103 || !trampoline.activeSelf()) return;
  playGameSound(r.world(), sound::kPanelClose);
  r.canvasAt("MainUI").setActive(false);  // the play room shows its own need bar instead
  r.canvasAt("toolbar").setActive(true);
  r.canvasAt("playroom/play").setActive(true);
  r.canvasAt(kRideControls).setActive(true);
  r.canvasAt(kRoomBack).setActive(true);
  r.canvasAt("playroom/beng").setActive(false);
  c.restKittenAndToys();
  if (ridesCameraRest_) ridesCamera().localRotation() = *ridesCameraRest_;
  ridesMarkerSpot().setActive(true);
  c.CatStateAnima = 0;
  trampoline.setActive(false);
  // The swing shown for the bounces goes with them.
  ridesModel(paths::kSwingToy).setActive(false);
  kittenAnim(r).play("idle0");
}

// ---------------------------------------------------------------------------------------
// Ball riding
// ---------------------------------------------------------------------------------------

void RidesPart::GoToCaiBall() {
  if (!ridesKittenFree()) return;
  engine::Object& ball = ridesModel(paths::kBallRide);
  ball.setActive(true);
  // The kitten rides in its free state: the toy bar, the other rides and the way out wait
  // until it is down.
  ridesShowControls(false);
  ball.require<CatAround>().ShowCaiQiu();
}

}  // namespace mp
