// Moving the kitten between the five rooms and the bathtub: which room, panels, toolbars
// and highlights show, what each entry reports to the analytics, and the refusals.
#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "cat/rooms/rooms_internal.h"
#include "cat/rooms/rooms_ops.h"
#include "core/game_root.h"
#include "economy/economy_links.h"
#include "economy/floating_labels.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider.h"
#include "host/audio/audio_controller.h"
#include "host/game_pay.h"

namespace mp {

namespace {

// The television and kitchen water paths are looked up from MainGame; those beginning with
// weishengjian are looked up from the bathroom object, Rooms[3]. Passing one to the other root
// would search from the wrong place.
constexpr const char* kTelevision = "AllGameObject/living_room/keting/tv_keting";
constexpr const char* kKitchenWater = "AllGameObject/eat_room/chufang/Cylinder001";
constexpr const char* kBathroomWater = "weishengjian/Cylinder001";
constexpr const char* kSponge = "weishengjian/zaojin";
constexpr const char* kShower = "weishengjian/huasa";
// Where the scene puts the camera and the kitten for a bath.
constexpr const char* kBathView = "weishengjian/bathtub_view";
constexpr const char* kBathSeat = "weishengjian/bathtub_seat";

// Where each room would put the kitten; CatInRooms stands it at the room's origin, which
// is where this house's rooms are built around.
constexpr glm::vec3 kCatSpots[5] = {
    {-0.018f, 0.0f, 0.063f}, {0.11f, 0.0f, -0.45f}, {0.39f, 0.0f, 0.3f}, {-1.11f, 0.0f, -1.06f}, {0.0f, 0.0f, 0.0f}};

void setCollider(engine::Object& o, bool on) { o.require<engine::Collider>().setEnabled(on); }

// Calls an operation of a component another feature brings, when it is there; one that
// is there without the operation is a mistake worth naming.
void callIfThere(engine::Component* c, const char* operation) {
  // A null component is skipped silently, because the feature that brings it may be absent. The &&
  // stops before callOperation in that case, so the report below can use c freely.
  if (c && !c->callOperation(operation))
    c->world().reportError(c->describe() + " has no operation " + operation + " for the room change");
}

}  // namespace

// Binding only registers names. The lambdas hold the root and read its fields when they are
// called, so the panels and rooms need not be filled in yet.
RoomsState::RoomsState(GameRoot& root) { root.bindRoomOperations(); }

// A name passed to invoke has to be bound: WaitGoToPlayRoom, EndBatheToWC and EndSpecialState are
// reached from this file by delayed calls, not directly.
void GameRoot::bindRoomOperations() {
  bind("GoToLivingRoom", [this] { GoToLivingRoom(); });
  bind("GoToEatingRoom", [this] { GoToEatingRoom(); });
  bind("GoToSleepRoom", [this] { GoToSleepRoom(); });
  bind("GoToWcRoom", [this] { GoToWcRoom(); });
  bind("GoToBathtub", [this] { GoToBathtub(); });
  bind(ops::kGoToPlayRoom, [this] { GoToPlayRoom(); });
  bind(ops::kWaitGoToPlayRoom, [this] { WaitGoToPlayRoom(); });
  bind(ops::kPlayEndToLive, [this] { PlayEndToLive(); });
  bind(ops::kBatheToWC, [this] { BatheToWC(); });
  bind(ops::kEndBatheToWC, [this] { EndBatheToWC(); });
  bind(ops::kEndSpecialState, [this] { EndSpecialState(); });
  bind(ops::kCloseHint, [this] { CloseHint(); });
  bind(ops::kMoveTool, [this] { moveTool(); });
  bind(ops::kHappyPlayEnd, [this] { happyplayend(); });
  bind(ops::kGoToShit, [this] { GoToShit(); });
  bind(ops::kCloseMainAll, [this] { CloseMainAll(); });
  // ManagerUI receives its panel number as text, so intArgument turns it into an int first; it is
  // given the operation's name along with the text.
  bindWithArgument(ops::kManagerUI,
                   [this](const std::string& a) { ManagerUI(intArgument(*this, ops::kManagerUI, a)); });
}

// ---------------------------------------------------------------------------------------
// Rooms, toolbars, highlights and panels
// ---------------------------------------------------------------------------------------

void GameRoot::SelectRoom(int room) {
  if (room < 0 || room >= static_cast<int>(Rooms.size())) {
    world().reportError(describe() + ": SelectRoom(" + std::to_string(room) + ") names no room; rooms are 0 to 4");
    return;
  }
  // One pass both shows the chosen room and hides the others, so two rooms are never left active
  // together. The range check has to come first: with a bad number this loop would hide all of
  // them.
  for (int i = 0; i < static_cast<int>(Rooms.size()); ++i) Rooms[i]->setActive(i == room);
  engine::Object& toolbar = *UI_Interface[1];
  if (room == 1) {
    // The food bar comes up in the kitchen, at the place the scene gives it.
    toolbar.setActive(true);
    SyncFoodItems();
    toolbar.localPosition() = glm::vec3(0.0f);
    callIfThere(toolbar.component(ops::kToolbarMove), ops::kSetSpriteState);
    trackEvent("room_2_enter");
    return;
  }
  // The bar is hidden for rooms 0, 2, 3 and 4. WaitGoToPlayRoom wants it in room 4, so it must
  // switch the bar on again after calling SelectRoom.
  toolbar.setActive(false);
  if (room == 0) {
    trackEvent("room_1_enter");
    trackEvent("enter_loadsuc");
  } else if (room == 2) {
    trackEvent("room_5_enter");
  } else if (room == 4) {
    trackEvent("room_6_enter");
  }
  // The bathroom reports itself through the litter-box door and the bathtub.
}

void GameRoot::SelectToolBar(int rid) {
  if (rid < 0 || rid >= static_cast<int>(ToolBars.size())) {
    world().reportError(describe() + ": SelectToolBar(" + std::to_string(rid) + ") names no bar; 0 toys, 1 foods");
    return;
  }
  for (int i = 0; i < static_cast<int>(ToolBars.size()); ++i) ToolBars[i]->setActive(i == rid);
}

void GameRoot::ManagerUI(int index) {
  // uid takes the requested number before any check, so it also changes when the panel is then
  // refused or does not exist.
  uid = index;
  // A busy kitten keeps every panel shut except the main screen.
  if (catController->CatStateAnima != 0 && index != 0) return;
  // The busy check runs first, so a bad number is reported only while CatStateAnima is 0; with a
  // busy kitten it returns without a message.
  if (index < 0 || index >= static_cast<int>(UI_Interface.size())) {
    world().reportError(describe() + ": ManagerUI(" + std::to_string(index) + ") names no panel; panels are 0 to 12");
    return;
  }
  if (RightTrans) RightTrans->localScale() = glm::vec3(0.7f);
  if (LeftTrans) LeftTrans->localPosition() = LeftGoldFirstPos;
  // Counting starts at 2, so the main screen (0) and the toolbar (1) keep their state.
  // ManagerUI(5), for example, closes panels 2 and up, then opens 5 over whatever main screen was
  // showing; ManagerUI(0) closes the same panels and shows the main screen.
  for (int i = 2; i < static_cast<int>(UI_Interface.size()); ++i) UI_Interface[i]->setActive(false);
  UI_Interface[index]->setActive(true);
}

void GameRoot::CloseMainAll() {
  actionLock = false;
  UI_Interface[0]->setActive(false);
}

void GameRoot::CloseHint() { canvasAt(rooms::kHint).setActive(false); }

void GameRoot::moveTool() {
  if (!tools_loop) {
    world().reportError(describe() + ": moveTool needs the scene field tools_loop to name the sliding tool panel");
    return;
  }
  // Both places are absolute, so repeated calls cannot drift. With tooltra true the panel goes to
  // x = 1290 and the flag turns false; the next call brings it to x = 550 and turns the flag true
  // again.
  tools_loop->localPosition() = tooltra ? glm::vec3(1290.0f, -382.0f, 0.0f) : glm::vec3(550.0f, -382.0f, 0.0f);
  tooltra = !tooltra;
}

// ---------------------------------------------------------------------------------------
// Entering a room
// ---------------------------------------------------------------------------------------

void GameRoot::GoToLivingRoom() {
  // A kitten with a nonzero CatStateAnima cannot be brought here. That includes state 30, the
  // bath, which lasts until EndBatheToWC clears it. The kitchen, bedroom and bathroom entries test
  // roomid alone.
  if (roomid == 0 || catController->CatStateAnima != 0) return;
  SelectRoom(0);
  canvasAt("livingroom").setActive(true);
  canvasAt("sleeproom").setActive(false);
  roomid = 0;
  SelectToolBar(0);
  callIfThere(openlivingdoor, ops::kOpenLivingDoorReset);
  MainGame->at(rooms::kCatPath).setActive(true);
  catController->CatInRooms(kCatSpots[0], glm::vec3(0.0f));
  canvasAt("playroom").setActive(false);
  UI_Interface[1]->setActive(false);
  UI_Interface[0]->setActive(true);
  canvasAt("MainUI/SuspendAD").setActive(false);
  // The television plays its own clips once the furniture brings them.
  if (auto* tv = MainGame->at(kTelevision).get<engine::Animator>()) tv->play("Idle");
}

void GameRoot::GoToEatingRoom() {
  if (roomid == 1) return;
  SyncFoodItems();
  // The object is looked up and kept before it is hidden, so cf_water_uv is valid for later use
  // once the kitchen has been entered.
  cf_water_uv = &MainGame->at(kKitchenWater);
  cf_water_uv->setActive(false);
  canvasAt("MainUI/SuspendAD").setActive(false);
  SelectRoom(1);
  roomid = 1;
  canvasAt("livingroom").setActive(false);
  canvasAt("sleeproom").setActive(false);
  MainGame->at(rooms::kCatPath).setActive(true);
  SelectToolBar(1);
  canvasAt("playroom").setActive(false);
  catController->CatInRooms(kCatSpots[1], glm::vec3(0.0f));
}

void GameRoot::GoToSleepRoom() {
  if (roomid == 2) return;
  SelectRoom(2);
  roomid = 2;
  canvasAt("MainUI/SuspendAD").setActive(false);
  canvasAt("livingroom").setActive(false);
  canvasAt("sleeproom").setActive(true);
  MainGame->at(rooms::kCatPath).setActive(true);
  canvasAt("playroom").setActive(false);
  catController->CatInRooms(kCatSpots[2], glm::vec3(0.0f));
}

void GameRoot::GoToWcRoom() {
  // Coming out of the tub passes this test, because GoToBathtub sets roomid to 30 and not 3
  // although the bathroom is the room on show.
  if (roomid == 3) return;
  CatController& cat = *catController;
  engine::Object& bathroom = *Rooms[3];
  // The door parts are handed to the cat controller before the room is shown; wc_door is used
  // again further down to switch its collider on.
  cat.wc_door = &bathroom.at(rooms::kWcDoor);
  cat.wc_door_close = &bathroom.at(rooms::kWcDoorClose);
  cat.wc_door_open = &bathroom.at(rooms::kWcDoorOpen);
  wc_water_uv = &bathroom.at(kBathroomWater);
  SelectRoom(3);
  canvasAt("MainUI/SuspendAD").setActive(false);
  roomid = 3;
  canvasAt("livingroom").setActive(false);
  canvasAt("sleeproom").setActive(false);
  MainGame->at(rooms::kCatPath).setActive(true);
  wc_water_uv->setActive(false);
  if (AudioController::inst) AudioController::inst->SoundStop();
  // Out of the tub the sponge and the shower rest; the litter-box door answers.
  setCollider(bathroom.at(kSponge), false);
  setCollider(bathroom.at(kShower), false);
  bathroom.at(kShower).setActive(false);
  setCollider(*cat.wc_door, true);
  canvasAt("batheroom").setActive(false);
  // Index 0 gets past ManagerUI's busy check, which matters here because CatStateAnima may still
  // be 30 when the kitten leaves the tub.
  ManagerUI(0);
  // State 30 is what GoToBathtub sets, so this part runs only when the kitten comes from the bath.
  // The state stays 30 during the shake-off; EndBatheToWC clears it three seconds later, and until
  // then GoToBathtub and GoToLivingRoom return at once.
  if (cat.CatStateAnima == 30) {
    UI_Interface[0]->setActive(true);
    rooms::kittenAnimation(describe()).play("endbathe");
    MainGame->at(rooms::kShakeOff).setActive(true);
    cat.ClearAllPaoPao();
    invoke(ops::kEndBatheToWC, 3.0);
  }
  cat.CatInRooms(kCatSpots[3], glm::vec3(0.0f));
}

// ---------------------------------------------------------------------------------------
// The play room
// ---------------------------------------------------------------------------------------

void GameRoot::GoToPlayRoom() {
  // The limit itself is enough: with kNeedLow at 20, a sleep value of 20 opens the door and 19
  // gives the refusal. The other three needs are not looked at here; PlayRefusal covers all four.
  if (cat_sleep_value >= rooms::kNeedLow) {
    callIfThere(openlivingdoor, ops::kOpenLivingDoorOpen);
    playSound(8);
    // The room changes one second after the door is told to open. Nothing about the room is
    // altered until WaitGoToPlayRoom runs.
    invoke(ops::kWaitGoToPlayRoom, 1.0);
    return;
  }
  // Too sleepy to play: the kitten stays and the hint suggests a potion.
  rooms::kittenAnimation(describe()).play("nottoeat");
  MainGame->at(rooms::kWishBubble).setActive(false);
  invoke(ops::kEndSpecialState, 4.0);
  catController->CatStateAnima = 0;
  rooms::showTiredHint(world(), *UIRoot, false);
}

void GameRoot::WaitGoToPlayRoom() {
  // Should two delayed calls be pending, the second finds roomid already 4 and returns, so the
  // entry is not reported or set up twice.
  if (roomid == 4) return;
  SelectRoom(4);
  canvasAt("livingroom").setActive(false);
  canvasAt("sleeproom").setActive(false);
  MainGame->at(rooms::kCatPath).setActive(true);
  roomid = 4;
  catController->CatInRooms(kCatSpots[4], glm::vec3(0.0f));
  rooms::kittenAnimation(describe()).GoToSpecialState(0);
  canvasAt("playroom").setActive(true);
  canvasAt("playroom/play").setActive(true);
  canvasAt("playroom/beng").setActive(false);
  // This has to follow SelectRoom(4), which hides the toolbar.
  UI_Interface[1]->setActive(true);
  UI_Interface[0]->setActive(false);
  SelectToolBar(0);
  catController->CatStateAnima = 0;
  canvasAt("MainUI/SuspendAD").setActive(false);
  playMusic(1, 1.0f);
  callIfThere(UI_Interface[1]->component(ops::kToolbarMove), ops::kSetToolbarUp);
  // IsBannerAD remembers the banner state, so HideBannerAD is called only after a MyShowToast has
  // set the flag, as PlayEndToLive and BatheToWC do.
  if (IsBannerAD) {
    GamePay::GetInstance(world()).HideBannerAD();
    IsBannerAD = false;
  }
}

std::optional<RefuseType> GameRoot::PlayRefusal(bool toMiniGame) const {
  // The order must match the order of RefuseType, since the index is added to the first reason.
  // For a mini-game first is 4, so a low bathe value at index 1 gives 5, NoBatheFullToMiniGame.
  const int needs[4] = {cat_eat_value, cat_bathe_value, cat_shit_value, cat_sleep_value};
  const int first =
      toMiniGame ? static_cast<int>(RefuseType::NoEatFullToMiniGame) : static_cast<int>(RefuseType::NoEatFullToPlay);
  // The first low need wins: with eat at 15 and sleep at 5 the answer is the eating reason. No
  // value means the kitten may play.
  for (int i = 0; i < 4; ++i)
    if (needs[i] < rooms::kNeedLow) return static_cast<RefuseType>(first + i);
  return std::nullopt;
}

void GameRoot::RefusePlay(RefuseType type) {
  rooms::kittenAnimation(describe()).play("nottoeat");
  invoke(ops::kEndSpecialState, 4.0);
  // The animation and its four-second reset are already under way, so the kitten still refuses
  // visibly when there is no tooltip to explain it.
  if (!ToolTip::instance) {
    world().reportError(describe() + ": the kitten refused to play but the canvas has no ToolTip to say why");
    return;
  }
  ToolTip::instance->ShowToolTip(type);
}

// ---------------------------------------------------------------------------------------
// Back to the living room, and the end of scripted actions
// ---------------------------------------------------------------------------------------

void GameRoot::PlayEndToLive() {
  // GoToLivingRoom makes the same test, but it returns without telling its caller. Testing here
  // too keeps the sound, the music and the idle animation from running when the room would not
  // change.
  if (catController->CatStateAnima != 0) return;
  GoToLivingRoom();
  playSound(11);
  playMusic(0, 1.0f);
  MainGame->at(rooms::kCatPath).require<engine::Animator>().play("idle0");
  happyplayend();
  if (!IsBannerAD) {
    GamePay::GetInstance(world()).MyShowToast();
    IsBannerAD = true;
  }
}

// This frees the kitten fully, whereas EndSpecialState resets special_state and leaves
// CatStateAnima as it is.
void GameRoot::happyplayend() {
  catController->CatStateAnima = 0;
  rooms::kittenAnimation(describe()).special_state = 0;
}

void GameRoot::EndSpecialState() { rooms::kittenAnimation(describe()).special_state = 0; }

// ---------------------------------------------------------------------------------------
// The bathtub
// ---------------------------------------------------------------------------------------

void GameRoot::GoToBathtub() {
  CatController& cat = *catController;
  if (cat.CatStateAnima != 0) return;
  engine::Object& bathroom = *Rooms[3];
  // The camera comes close to the tub; leaving the bath puts it back where it was.
  engine::Camera& camera = MainCamera->require<engine::Camera>();
  // BatheToWC restores the view without clearing cameraKept, so the view saved at the first bath
  // serves the later ones. Saving again while the camera is still at the tub would replace the
  // room view with the tub view.
  if (!roomCare.cameraKept) {
    roomCare.cameraKept = true;
    roomCare.cameraPosition = MainCamera->position();
    roomCare.cameraRotation = MainCamera->rotation();
    roomCare.cameraFieldOfView = camera.fieldOfView;
  }
  const engine::Object& view = bathroom.at(kBathView);
  MainCamera->setPosition(view.position());
  MainCamera->setRotation(view.rotation());
  MainGame->at(rooms::kWishBubble).setActive(false);
  cat.ClearAllPaoPao();
  engine::Object& kitten = MainGame->at(rooms::kCatPath);
  kitten.setPosition(bathroom.at(kBathSeat).position());
  rooms::kittenAnimation(describe()).play("batheidle");
  // In the tub the sponge and the shower answer and the litter-box door rests.
  bathroom.at(kShower).setActive(true);
  setCollider(bathroom.at(kSponge), true);
  setCollider(bathroom.at(kShower), true);
  setCollider(bathroom.at(rooms::kWcDoor), false);
  // From here on the kitten counts as busy, and GoToWcRoom recognises the bath by this number.
  cat.CatStateAnima = 30;
  canvasAt("livingroom").setActive(false);
  canvasAt("sleeproom").setActive(false);
  canvasAt("batheroom").setActive(true);
  canvasAt("playroom").setActive(false);
  // ManagerUI(0) is used to close the panels from 2 up, but it also shows the main screen, so the
  // next line must come after it to hide that again.
  ManagerUI(0);
  UI_Interface[0]->setActive(false);
  if (IsBannerAD) {
    GamePay::GetInstance(world()).HideBannerAD();
    IsBannerAD = false;
  }
  PaoPaoCount = 0;
  // 30 is no index into Rooms; it marks the tub, so GoToWcRoom does not take the kitten to be in
  // room 3 already.
  roomid = 30;
  trackEvent("room_4_enter");
}

void GameRoot::BatheToWC() {
  // Without a saved view the camera is left where it is.
  if (roomCare.cameraKept) {
    MainCamera->setPosition(roomCare.cameraPosition);
    MainCamera->setRotation(roomCare.cameraRotation);
    MainCamera->require<engine::Camera>().fieldOfView = roomCare.cameraFieldOfView;
  }
  MainGame->at(rooms::kCatPath).setPosition(glm::vec3(0.0f));
  // CatStateAnima is still 30 at this point, so GoToWcRoom plays the end of the bath and schedules
  // EndBatheToWC.
  GoToWcRoom();
  if (!IsBannerAD) {
    GamePay::GetInstance(world()).MyShowToast();
    IsBannerAD = true;
  }
}

// Runs three seconds after GoToWcRoom has started the shake-off: it hides that effect and sets
// CatStateAnima to 0, which lets the kitten go to the living room or bathe again.
void GameRoot::EndBatheToWC() {
  catController->CatStateAnima = 0;
  MainGame->at(rooms::kShakeOff).setActive(false);
  rooms::kittenAnimation(describe()).special_state = 0;
}

// ---------------------------------------------------------------------------------------
// The litter box's gain
// ---------------------------------------------------------------------------------------

void GameRoot::GoToShit() {
  // One animated gain at a time: a running one keeps its own need.
  if (changevaluetype == 0) value_change(cat_shit_value, 100, 3);
}

}  // namespace mp
