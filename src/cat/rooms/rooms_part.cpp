// Moving the kitten between the five rooms and the bathtub: which room, panels, toolbars
// and highlights show, what each entry reports to the analytics, and the refusals.
#include "cat/rooms/rooms_part.h"

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "cat/house_paths.h"
#include "cat/rooms/rooms_internal.h"
#include "cat/rooms/rooms_ops.h"
#include "core/game_root.h"
#include "core/game_root_ops.h"
#include "economy/economy_links.h"
#include "economy/floating_labels.h"
#include "economy/timed_reward/timed_reward_paths.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider.h"
#include "media/analytics_events.h"
#include "media/audio/audio_controller.h"
#include "media/audio/sound_ids.h"
#include "media/game_pay.h"

namespace mp {

namespace {

// The bath's camera places in the camera's rig and the room view's lens; the kitten's place
// in the tub, in the world.
constexpr glm::vec3 kTubCamera{-0.25f, 0.79f, 0.57f};
constexpr glm::vec3 kRoomCamera{0.0f, 0.78f, 1.9f};
constexpr float kRoomFieldOfView = 29.0f;
constexpr glm::vec3 kTubSeat{-0.276f, 0.053f, -1.09f};

// Where each room would put the kitten; CatInRooms stands it at the room's origin, which
// is where this house's rooms are built around.
constexpr glm::vec3 kCatSpots[5] = {
    {-0.018f, 0.0f, 0.063f}, {0.11f, 0.0f, -0.45f}, {0.39f, 0.0f, 0.3f}, {-1.11f, 0.0f, -1.06f}, {0.0f, 0.0f, 0.0f}};

void setCollider(engine::Object& o, bool on) { o.require<engine::Collider>().setEnabled(on); }

// Calls an operation of a component another feature brings, when it is there; one that
// is there without the operation is a mistake worth naming.
void callIfThere(engine::Component* c, const char* operation) {
  if (c && !c->callOperation(operation))
    c->world().reportError(c->describe() + " has no operation " + operation + " for the room change");
}

}  // namespace

void RoomsPart::bindRoomOperations() {
  GameRoot& r = root();
  r.bind("GoToLivingRoom", [this] { GoToLivingRoom(); });
  r.bind("GoToEatingRoom", [this] { GoToEatingRoom(); });
  r.bind("GoToSleepRoom", [this] { GoToSleepRoom(); });
  r.bind("GoToWcRoom", [this] { GoToWcRoom(); });
  r.bind("GoToBathtub", [this] { GoToBathtub(); });
  r.bind(ops::kGoToPlayRoom, [this] { GoToPlayRoom(); });
  r.bind(ops::kWaitGoToPlayRoom, [this] { WaitGoToPlayRoom(); });
  r.bind(ops::kPlayEndToLive, [this] { PlayEndToLive(); });
  r.bind(ops::kBatheToWC, [this] { BatheToWC(); });
  r.bind(ops::kEndBatheToWC, [this] { EndBatheToWC(); });
  r.bind(ops::kEndSpecialState, [this] { EndSpecialState(); });
  r.bind(ops::kCloseHint, [this] { CloseHint(); });
  r.bind(ops::kMoveTool, [this] { moveTool(); });
  r.bind(ops::kHappyPlayEnd, [this] { happyplayend(); });
  r.bind(ops::kGoToShit, [this] { GoToShit(); });
  r.bind(ops::kCloseMainAll, [this] { CloseMainAll(); });
  r.bind(ops::kOnCompleteClose, [this] { OnCompleteClose(); });
  r.bindWithArgument(ops::kManagerUI,
                     [this](const std::string& a) { ManagerUI(intArgument(root(), ops::kManagerUI, a)); });
}

// ---------------------------------------------------------------------------------------
// Rooms, toolbars, highlights and panels
// ---------------------------------------------------------------------------------------

void RoomsPart::SelectRoom(int room) {
  GameRoot& r = root();
  if (room < 0 || room >= static_cast<int>(Rooms_.size())) {
    r.world().reportError(r.describe() + ": SelectRoom(" + std::to_string(room) + ") names no room; rooms are 0 to 4");
    return;
  }
  for (int i = 0; i < static_cast<int>(Rooms_.size()); ++i) Rooms_[i]->setActive(i == room);
  engine::Object& toolbar = *UI_Interface[1];
  if (room == 1) {
    // The food bar comes up in the kitchen where its slide brings it up: the scene lays the
    // bar out so that this place of the slide is at the bottom of the screen.
    toolbar.setActive(true);
    r.SyncFoodItems();
    toolbar.localPosition() = glm::vec3(1374.0f, -350.0f, 0.0f);
    callIfThere(toolbar.component(ops::kToolbarMove), ops::kSetSpriteState);
    r.trackEvent(events::kRoom2Enter);
    return;
  }
  toolbar.setActive(false);
  if (room == 0) {
    r.trackEvent(events::kRoom1Enter);
    r.trackEvent(events::kEnterLoadSuc);
  } else if (room == 2) {
    r.trackEvent(events::kRoom5Enter);
  } else if (room == 4) {
    r.trackEvent(events::kRoom6Enter);
  }
  // The bathroom reports itself through the litter-box door and the bathtub.
}

void RoomsPart::SelectToolBar(int rid) {
  GameRoot& r = root();
  if (rid < 0 || rid >= static_cast<int>(ToolBars.size())) {
    r.world().reportError(r.describe() + ": SelectToolBar(" + std::to_string(rid) + ") names no bar; 0 toys, 1 foods");
    return;
  }
  for (int i = 0; i < static_cast<int>(ToolBars.size()); ++i) ToolBars[i]->setActive(i == rid);
}

void RoomsPart::ManagerUI(int index) {
  GameRoot& r = root();
  uid_ = index;
  // A busy kitten keeps every panel shut except the main screen.
  if (r.cat().CatStateAnima != 0 && index != 0) return;
  if (index < 0 || index >= static_cast<int>(UI_Interface.size())) {
    r.world().reportError(r.describe() + ": ManagerUI(" + std::to_string(index) +
                          ") names no panel; panels are 0 to 12");
    return;
  }
  r.resetShopHalves();
  for (int i = 2; i < static_cast<int>(UI_Interface.size()); ++i) UI_Interface[i]->setActive(false);
  UI_Interface[index]->setActive(true);
}

bool RoomsPart::panelOpen() const {
  for (size_t i = 2; i < UI_Interface.size(); ++i)
    if (UI_Interface[i] && UI_Interface[i]->activeSelf()) return true;
  return false;
}

void RoomsPart::CloseMainAll() {
  root().isLockAction(false);
  UI_Interface[0]->setActive(false);
}

void RoomsPart::CloseHint() {
  GameRoot& r = root();
  r.canvasAt(rooms::kHint).setActive(false);
}

void RoomsPart::moveTool() {
  GameRoot& r = root();
  if (!tools_loop_) {
    r.world().reportError(r.describe() + ": moveTool needs the scene field tools_loop_ to name the sliding tool panel");
    return;
  }
  tools_loop_->localPosition() = tooltra ? glm::vec3(1290.0f, -382.0f, 0.0f) : glm::vec3(550.0f, -382.0f, 0.0f);
  tooltra = !tooltra;
}

// ---------------------------------------------------------------------------------------
// Entering a room
// ---------------------------------------------------------------------------------------

void RoomsPart::GoToLivingRoom() {
  GameRoot& r = root();
  if (roomid_ == 0 || r.cat().CatStateAnima != 0) return;
  SelectRoom(0);
  r.canvasAt("livingroom").setActive(true);
  r.canvasAt("sleeproom").setActive(false);
  roomid_ = 0;
  SelectToolBar(0);
  callIfThere(openlivingdoor, ops::kOpenLivingDoorReset);
  r.mainGame().at(paths::kCat).setActive(true);
  r.cat().CatInRooms(kCatSpots[0], glm::vec3(0.0f));
  r.canvasAt("playroom").setActive(false);
  UI_Interface[1]->setActive(false);
  UI_Interface[0]->setActive(true);
  r.canvasAt("MainUI/SuspendAD").setActive(false);
  // The television plays its own clips once the furniture brings them.
  if (auto* tv = r.mainGame().at(paths::kTelevision).get<engine::Animator>()) tv->play("Idle");
}

void RoomsPart::GoToEatingRoom() {
  GameRoot& r = root();
  if (roomid_ == 1) return;
  r.SyncFoodItems();
  cf_water_uv_ = &r.mainGame().at(paths::kKitchenWater);
  cf_water_uv_->setActive(false);
  r.canvasAt("MainUI/SuspendAD").setActive(false);
  SelectRoom(1);
  roomid_ = 1;
  r.canvasAt("livingroom").setActive(false);
  r.canvasAt("sleeproom").setActive(false);
  r.mainGame().at(paths::kCat).setActive(true);
  SelectToolBar(1);
  r.canvasAt("playroom").setActive(false);
  r.cat().CatInRooms(kCatSpots[1], glm::vec3(0.0f));
}

void RoomsPart::GoToSleepRoom() {
  GameRoot& r = root();
  if (roomid_ == 2) return;
  SelectRoom(2);
  roomid_ = 2;
  r.canvasAt("MainUI/SuspendAD").setActive(false);
  r.canvasAt("livingroom").setActive(false);
  r.canvasAt("sleeproom").setActive(true);
  r.mainGame().at(paths::kCat).setActive(true);
  r.canvasAt("playroom").setActive(false);
  r.cat().CatInRooms(kCatSpots[2], glm::vec3(0.0f));
}

void RoomsPart::GoToWcRoom() {
  GameRoot& r = root();
  if (roomid_ == 3) return;
  CatController& cat = r.cat();
  engine::Object& bathroom = *Rooms_[3];
  cat.findWcDoor(bathroom);
  wc_water_uv_ = &bathroom.at(paths::bathroom::kWater);
  SelectRoom(3);
  r.canvasAt("MainUI/SuspendAD").setActive(false);
  roomid_ = 3;
  r.canvasAt("livingroom").setActive(false);
  r.canvasAt("sleeproom").setActive(false);
  r.mainGame().at(paths::kCat).setActive(true);
  wc_water_uv_->setActive(false);
  if (AudioController::inst) AudioController::inst->SoundStop();
  // Out of the tub the sponge and the shower rest; the litter-box door answers.
  setCollider(bathroom.at(paths::bathroom::kSponge), false);
  setCollider(bathroom.at(paths::bathroom::kShower), false);
  bathroom.at(paths::bathroom::kShower).setActive(false);
  setCollider(bathroom.at(paths::bathroom::kWcDoor), true);
  r.canvasAt("batheroom").setActive(false);
  ManagerUI(0);
  if (cat.CatStateAnima == 30) {
    // Out of the tub by any way, not only its own button: the camera leaves the tub too.
    roomCameraView();
    UI_Interface[0]->setActive(true);
    rooms::kittenAnimation(r.describe()).play("endbathe");
    r.mainGame().at(paths::kShakeOff).setActive(true);
    cat.ClearAllPaoPao();
    r.invoke(ops::kEndBatheToWC, 3.0);
  }
  cat.CatInRooms(kCatSpots[3], glm::vec3(0.0f));
}

// ---------------------------------------------------------------------------------------
// The play room
// ---------------------------------------------------------------------------------------

void RoomsPart::GoToPlayRoom() {
  GameRoot& r = root();
  if (r.Cat_Sleep_Value() >= rooms::kNeedLow) {
    callIfThere(openlivingdoor, ops::kOpenLivingDoorOpen);
    r.playSound(sound::kToPlayRoom);
    r.invoke(ops::kWaitGoToPlayRoom, 1.0);
    return;
  }
  // Too sleepy to play: the kitten stays and the hint suggests a potion.
  rooms::kittenAnimation(r.describe()).play("nottoeat");
  r.mainGame().at(paths::kWishBubble).setActive(false);
  r.invoke(ops::kEndSpecialState, 4.0);
  r.cat().CatStateAnima = 0;
  rooms::showTiredHint(r.world(), r.canvas(), false);
}

void RoomsPart::WaitGoToPlayRoom() {
  GameRoot& r = root();
  if (roomid_ == 4) return;
  SelectRoom(4);
  r.canvasAt("livingroom").setActive(false);
  r.canvasAt("sleeproom").setActive(false);
  r.mainGame().at(paths::kCat).setActive(true);
  roomid_ = 4;
  r.cat().CatInRooms(kCatSpots[4], glm::vec3(0.0f));
  rooms::kittenAnimation(r.describe()).GoToSpecialState(0);
  r.canvasAt("playroom").setActive(true);
  r.canvasAt("playroom/play").setActive(true);
  r.canvasAt("playroom/beng").setActive(false);
  UI_Interface[1]->setActive(true);
  UI_Interface[0]->setActive(false);
  SelectToolBar(0);
  r.cat().CatStateAnima = 0;
  r.canvasAt("MainUI/SuspendAD").setActive(false);
  r.playMusic(sound::kPlayRoomMusic, 1.0f);
  callIfThere(UI_Interface[1]->component(ops::kToolbarMove), ops::kSetToolbarUp);
  r.hideBanner();
}

std::optional<RefuseType> RoomsPart::PlayRefusal(bool toMiniGame) const {
  const GameRoot& r = root();
  const int needs[4] = {r.Cat_Eat_Value(), r.Cat_Bathe_Value(), r.Cat_Shit_Value(), r.Cat_Sleep_Value()};
  const int first =
      toMiniGame ? static_cast<int>(RefuseType::NoEatFullToMiniGame) : static_cast<int>(RefuseType::NoEatFullToPlay);
  for (int i = 0; i < 4; ++i)
    if (needs[i] < rooms::kNeedLow) return static_cast<RefuseType>(first + i);
  return std::nullopt;
}

void RoomsPart::RefusePlay(RefuseType type) {
  GameRoot& r = root();
  rooms::kittenAnimation(r.describe()).play("nottoeat");
  r.invoke(ops::kEndSpecialState, 4.0);
  showRoomsTooltip(type);
}

void RoomsPart::showRoomsTooltip(RefuseType type) {
  if (!ToolTip::instance) {
    root().world().reportError(root().describe() + ": the kitten refused but the canvas has no ToolTip to say why");
    return;
  }
  ToolTip::instance->ShowToolTip(type);
}

bool RoomsPart::refusedWhileBusy() {
  if (root().cat().CatStateAnima == 0) return false;
  sayKittenBusy();
  return true;
}

void RoomsPart::sayKittenBusy() {
  const int state = root().cat().CatStateAnima;
  // A waiting gift box holds the kitten until it is opened in the living room.
  const bool box = state == rewards::kGiftBoxState || state == rewards::kChristmasBoxState;
  showRoomsTooltip(box ? RefuseType::GiftBoxWaits : RefuseType::KittenBusy);
}

// ---------------------------------------------------------------------------------------
// Back to the living room, and the end of scripted actions
// ---------------------------------------------------------------------------------------

void RoomsPart::PlayEndToLive() {
  GameRoot& r = root();
  if (r.cat().CatStateAnima != 0) return;
  GoToLivingRoom();
  r.playSound(sound::kPanelClose);
  r.playMusic(sound::kHouseMusic, 1.0f);
  r.mainGame().at(paths::kCat).require<engine::Animator>().play("idle0");
  happyplayend();
  r.showBanner();
}

void RoomsPart::happyplayend() {
  GameRoot& r = root();
  r.cat().CatStateAnima = 0;
  rooms::kittenAnimation(r.describe()).special_state = 0;
}

void RoomsPart::EndSpecialState() {
  GameRoot& r = root();
  rooms::kittenAnimation(r.describe()).special_state = 0;
}

// ---------------------------------------------------------------------------------------
// The bathtub
// ---------------------------------------------------------------------------------------

void RoomsPart::GoToBathtub() {
  GameRoot& r = root();
  CatController& cat = r.cat();
  if (cat.CatStateAnima != 0) return;
  engine::Object& bathroom = *Rooms_[3];
  // The camera comes close to the tub, in its rig's frame.
  r.mainCamera().localPosition() = kTubCamera;
  r.mainGame().at(paths::kWishBubble).setActive(false);
  cat.ClearAllPaoPao();
  // The house stands so that this place of the world is in the tub's water.
  r.mainGame().at(paths::kCat).setPosition(kTubSeat);
  rooms::kittenAnimation(r.describe()).play("batheidle");
  // In the tub the sponge and the shower answer and the litter-box door rests.
  bathroom.at(paths::bathroom::kShower).setActive(true);
  setCollider(bathroom.at(paths::bathroom::kSponge), true);
  setCollider(bathroom.at(paths::bathroom::kShower), true);
  setCollider(bathroom.at(paths::bathroom::kWcDoor), false);
  cat.CatStateAnima = 30;
  r.canvasAt("livingroom").setActive(false);
  r.canvasAt("sleeproom").setActive(false);
  r.canvasAt("batheroom").setActive(true);
  r.canvasAt("playroom").setActive(false);
  ManagerUI(0);
  UI_Interface[0]->setActive(false);
  r.hideBanner();
  PaoPaoCount_ = 0;
  // Head bubbles left from the last bath went with its foam.
  PaoPaoHead_ = 0;
  roomid_ = 30;
  r.trackEvent(events::kRoom4Enter);
}

void RoomsPart::roomCameraView() {
  engine::Object& camera = root().mainCamera();
  camera.localPosition() = kRoomCamera;
  camera.require<engine::Camera>().fieldOfView = kRoomFieldOfView;
}

glm::vec3 RoomsPart::roomCameraPosition() const {
  const engine::Object& camera = root().mainCamera();
  if (!camera.parent()) return kRoomCamera;
  return glm::vec3(camera.parent()->localToWorld() * glm::vec4(kRoomCamera, 1.0f));
}

void RoomsPart::BatheToWC() {
  GameRoot& r = root();
  roomCameraView();
  r.mainGame().at(paths::kCat).setPosition(glm::vec3(0.0f));
  GoToWcRoom();
  r.showBanner();
}

void RoomsPart::EndBatheToWC() {
  GameRoot& r = root();
  r.cat().CatStateAnima = 0;
  r.mainGame().at(paths::kShakeOff).setActive(false);
  rooms::kittenAnimation(r.describe()).special_state = 0;
}

// ---------------------------------------------------------------------------------------
// The litter box's gain
// ---------------------------------------------------------------------------------------

void RoomsPart::GoToShit() {
  GameRoot& r = root();
  // One animated gain at a time: a running one keeps its own need.
  if (r.changevaluetype() == 0) r.value_change(r.Cat_Shit_Value(), 100, 3);
}

}  // namespace mp
