// The kitten's care in the rooms: where it stands in a room, the litter box with its door,
// going to bed and getting up, and the end of its activities.
#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "cat/rooms/rooms_internal.h"
#include "cat/rooms/rooms_ops.h"
#include "core/game_root.h"
#include "core/game_root_ops.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "host/audio/audio_controller.h"
#include "host/game_pay.h"

namespace mp {

namespace {

constexpr int kUiLayer = 5;

GameRoot& houseRoot(const CatController& cat) {
  if (!GameRoot::inst) throw engine::EngineError(cat.describe() + ": the house has no GameRoot on \"GameData\"");
  return *GameRoot::inst;
}

engine::Object& mainGame(const CatController& cat) {
  engine::Object* root = cat.world().findRoot("MainGame");
  if (!root) throw engine::EngineError(cat.describe() + ": the scene has no root \"MainGame\" for the kitten");
  return *root;
}

engine::Object& canvas(const CatController& cat) {
  engine::Object* root = cat.world().findRoot("Canvas");
  if (!root) throw engine::EngineError(cat.describe() + ": the scene has no root \"Canvas\"");
  return *root;
}

void catVoice(engine::World& world, int id) {
  if (!AudioController::inst) {
    world.reportError("the kitten's voice " + std::to_string(id) + " has no audio controller to play it");
    return;
  }
  AudioController::inst->PlayCatSound(id);
}

}  // namespace

CatRoomsState::CatRoomsState(CatController& cat) { cat.bindRoomOperations(); }

void CatController::bindRoomOperations() {
  bind(ops::kFinishWc, [this] { finishwc(); });
  bind(ops::kToShitClose, [this] { toshitclose(); });
  bind(ops::kToShitOpen, [this] { toshitopen(); });
  bind(ops::kWaitAMoment, [this] { waitamoment(); });
  bind(ops::kEffectSleep, [this] { effect_sleep(); });
  bind(ops::kEffectSleepClose, [this] { effect_sleep_close(); });
  bind(ops::kSleepBgClose, [this] { SleepBgClose(); });
  bind(ops::kCatNotToStand, [this] { CatNotToStand(); });
  bind(ops::kWakeUp, [this] { WakeUp(); });
  bind(ops::kEndSleepNo, [this] { endSleepNo(); });
  bind(ops::kEndSleepEnough, [this] { endSleepEnough(); });
  bind(ops::kEndStateAnima, [this] { endStateAnima(); });
  bind(ops::kEndSpecialState, [this] { EndSpecialState(); });
}

// ---------------------------------------------------------------------------------------
// The frame: the care steps of the bedroom and the bathroom, then the litter-box door
// ---------------------------------------------------------------------------------------

void CatController::update() {
  bool frameEnds = false;
  if (CatStateAnima == 0 && GameRoot::inst) {
    frameEnds = roomTouch();
  } else if (CatStateAnima == 1 && GameRoot::inst) {
    engine::Object& house = mainGame(*this);
    house.at(rooms::kWishBubble).setActive(false);
    house.at(rooms::kFlies).setActive(false);
    if (GameRoot::inst->roomid == 2)
      sleepStep();
    else if (GameRoot::inst->roomid == 3)
      toiletStep();
    frameEnds = frameEnded_;
    frameEnded_ = false;
  }
  if (!frameEnds) turnWcDoor(world().time().deltaTime);
}

// The touches of the free kitten that lead into the rooms' care: the play-room door, the
// wish bubbles, the bedroom lamp, the litter box with its door and the bathtub. True when
// the touch ends the frame's work.
bool CatController::roomTouch() {
  if (!world().input().pointerWentDown()) return false;
  const auto hit = world().physics().raycastPointer();
  if (!hit) return false;
  const std::string& name = hit->object->name();
  GameRoot& root = houseRoot(*this);
  AnimationController& anim = rooms::kittenAnimation(describe());
  if (name == "door") {
    CatStateAnima = 100;
    root.GoToPlayRoom();
  } else if (name == "state0") {
    root.ManagerUI(0);
    root.WaitGoToPlayRoom();
  } else if (name == "state1") {
    root.GoToEatingRoom();
    root.ShowSelectState(1);
    root.ManagerUI(0);
  } else if (name == "state2") {
    root.GoToWcRoom();
    root.ShowSelectState(3);
    root.ManagerUI(0);
    if (root.cat_shit_value <= 19) PutCatToWC();
  } else if (name == "state3") {
    root.GoToWcRoom();
    root.ShowSelectState(3);
    root.ManagerUI(0);
    intoTheTub(root);
  } else if (name == "state4") {
    root.GoToSleepRoom();
    root.ShowSelectState(4);
    root.ManagerUI(0);
  } else if (name == "sleep_lighting") {
    if (root.cat_shit_value < rooms::kNeedLow) {
      anim.play("nottoeat");
      return true;
    }
    if (root.cat_sleep_value < 100) {
      // Off to bed: the bedroom's steps take over.
      CatStateAnima = 1;
      for (engine::Component* task : root.cur_tasks)
        if (!task->callOperation(ops::kIsFinish, "4"))
          world().reportError(task->describe() + " is a task row without IsFinish; the bedtime task was not counted");
      root.catrest(2);
      playGameSound(world(), 7);
    } else if (anim.isIdle()) {
      // Fully rested: the light flickers and the kitten will not lie down.
      canvas(*this).at(rooms::kSleepOverlay).setActive(true);
      playGameSound(world(), 7);
      invoke(ops::kSleepBgClose, 0.5);
    }
  } else if (name == "maoshapen") {
    if (root.cat_shit_value > 89) {
      anim.play("nottoeat");
    } else {
      PutCatToWC();
    }
  } else if (name == "wc_door") {
    if (root.cat_shit_value > 89) {
      anim.play("nottoeat");
    } else {
      PutCatToWC();
      GamePay::GetInstance(world()).trackEvent("room_3_enter");
    }
  } else if (name == "yupen") {
    if (root.cat_shit_value < rooms::kNeedLow) {
      anim.play("nottoeat");
      invoke(ops::kEndSpecialState, 4.0);
      return true;
    }
    intoTheTub(root);
  }
  return false;
}

void CatController::intoTheTub(GameRoot& root) {
  root.GoToBathtub();
  mainGame(*this).at(rooms::kFlies).setActive(false);
  ClearAllPaoPao();
}

void CatController::turnWcDoor(double dt) {
  if (!iswcdoor_move || !wc_door || !wc_door_newposition) return;
  const glm::quat target = wc_door_newposition->rotation();
  wc_door->setRotation(glm::slerp(wc_door->rotation(), target, static_cast<float>(std::min(1.0, 3.0 * dt))));
  if (engine::sameRotation(wc_door->rotation(), target)) iswcdoor_move = false;
}

// The kitten's clips do not carry it about, so the bed and the litter box put it in place
// and the end of their care puts it back where the room stands it.
void CatController::standAt(const char* spot) {
  engine::Object& box = mainGame(*this).at(rooms::kCatPath);
  if (spot)
    box.setPosition(mainGame(*this).at(spot).position());
  else
    box.localPosition() = glm::vec3(0.0f);
  tarPosition = box.position();
}

void CatController::CatInRooms(glm::vec3 /*catposition*/, glm::vec3 catrotation) {
  // Every room is built around its origin, so the kitten stands there whatever the caller
  // suggests; the walk starts from where it now is.
  engine::Object& box = mainGame(*this).at(rooms::kCatPath);
  box.localRotation() = glm::quat(glm::radians(catrotation));
  box.localPosition() = glm::vec3(0.0f);
  tarPosition = box.position();
}

void CatController::EndSpecialState() { rooms::kittenAnimation(describe()).special_state = 0; }

void CatController::endStateAnima() {
  CatStateAnima = 0;
  CatAnimaStep = 0;
  mainGame(*this).at(rooms::kCatPath).at("cat_body").setActive(true);
  houseRoot(*this).catrest(1);
  rooms::kittenAnimation(describe()).special_state = 0;
}

// A step that waits for its timer; it only acts while a care activity still runs, so a
// timer left over from an activity that ended early cannot push the next one ahead.
void CatController::waitamoment() {
  if (CatStateAnima == 1 && !roomCare.gettingUp) CatAnimaStep = 2;
}

// ---------------------------------------------------------------------------------------
// The litter box
// ---------------------------------------------------------------------------------------

void CatController::OpenOrCloseWC(engine::Object& newposition) {
  wc_door_newposition = &newposition;
  iswcdoor_move = true;
  playGameSound(world(), 18);
}

void CatController::PutCatToWC() {
  if (!wc_door || !wc_door_close || !wc_door_open) {
    engine::Object& bathroom = mainGame(*this).at("AllGameObject/bath_room");
    wc_door = &bathroom.at(rooms::kWcDoor);
    wc_door_close = &bathroom.at(rooms::kWcDoorClose);
    wc_door_open = &bathroom.at(rooms::kWcDoorOpen);
  }
  if (!iswcdoor_move) {
    if (iswcdoor_open) {
      OpenOrCloseWC(*wc_door_close);
      iswcdoor_open = false;
    } else {
      OpenOrCloseWC(*wc_door_open);
      iswcdoor_open = true;
    }
  }
  CatStateAnima = 1;
  CatAnimaStep = 0;
}

void CatController::toiletStep() {
  switch (CatAnimaStep) {
    case 0:
      standAt("AllGameObject/bath_room/weishengjian/wc_spot");
      rooms::kittenAnimation(describe()).play("gotowc");
      invoke(ops::kFinishWc, 8.0);
      invoke(ops::kToShitClose, 6.0);
      CatAnimaStep = 1;
      break;
    case 1:
      invoke(ops::kWaitAMoment, 8.0);
      CatAnimaStep = 3;
      break;
    case 2:
      standAt(nullptr);
      if (wc_door_close) OpenOrCloseWC(*wc_door_close);
      iswcdoor_open = false;
      CatStateAnima = 0;
      CatAnimaStep = 0;
      rooms::kittenAnimation(describe()).special_state = 0;
      break;
    default:
      break;  // waiting for the timer
  }
}

void CatController::finishwc() { houseRoot(*this).GoToShit(); }

void CatController::toshitclose() {
  if (!wc_door_close) return;
  OpenOrCloseWC(*wc_door_close);
  iswcdoor_open = false;
}

void CatController::toshitopen() {
  if (!wc_door_open) return;
  OpenOrCloseWC(*wc_door_open);
  iswcdoor_open = true;
}

// ---------------------------------------------------------------------------------------
// Sleep
// ---------------------------------------------------------------------------------------

void CatController::sleepStep() {
  switch (CatAnimaStep) {
    case 0:
      roomCare.gettingUp = false;
      standAt("AllGameObject/sleep_room/woshi/bed_spot");
      canvas(*this).at(rooms::kSleepOverlay).setActive(true);
      rooms::kittenAnimation(describe()).play("jumpbed");
      CatAnimaStep = 1;
      break;
    case 1:
      invoke(ops::kWaitAMoment, 7.0);
      invoke(ops::kEffectSleep, 4.0);
      CatAnimaStep = 10;
      break;
    case 2:
      touchInBed();
      break;
    default:
      break;  // falling asleep
  }
}

void CatController::touchInBed() {
  if (!world().input().pointerWentDown()) return;
  const auto hit = world().physics().raycastPointer();
  if (!hit) return;
  if (hit->object->layer == kUiLayer) {
    frameEnded_ = true;
    return;
  }
  if (hit->object->name() != "sleep_lighting") return;
  GameRoot& root = houseRoot(*this);
  if (root.cat_sleep_value >= rooms::kNeedLow) {
    CatSleepEndTo();
    return;
  }
  // Still too sleepy: the kitten stays in bed and the overlay comes back a moment later.
  rooms::kittenAnimation(describe()).play("nogetup");
  engine::Object& overlay = canvas(*this).at(rooms::kSleepOverlay);
  if (overlay.activeSelf()) {
    overlay.setActive(false);
    playGameSound(world(), 7);
    invoke(ops::kCatNotToStand, 3.0);
  }
  rooms::showTiredHint(world(), canvas(*this), true);
  frameEnded_ = true;
}

void CatController::hideSleepOverlay() {
  engine::Object& overlay = canvas(*this).at(rooms::kSleepOverlay);
  if (!overlay.activeSelf()) return;
  overlay.setActive(false);
  playGameSound(world(), 7);
}

bool CatController::inBed() const {
  return CatStateAnima == 1 && !roomCare.gettingUp && GameRoot::inst && GameRoot::inst->roomid == 2;
}

// The sleep effect and the overlay come back only while the kitten is still in bed: a
// kitten woken early by a full sleep value or a potion keeps a clear screen.
void CatController::effect_sleep() {
  if (inBed()) mainGame(*this).at(rooms::kSleepEffect).setActive(true);
}

void CatController::effect_sleep_close() { mainGame(*this).at(rooms::kSleepEffect).setActive(false); }

void CatController::CatNotToStand() {
  if (!inBed()) return;
  canvas(*this).at(rooms::kSleepOverlay).setActive(true);
  playGameSound(world(), 7);
}

void CatController::SleepBgClose() {
  canvas(*this).at(rooms::kSleepOverlay).setActive(false);
  playGameSound(world(), 7);
  rooms::kittenAnimation(describe()).play("nottoeat");
}

void CatController::CatSleepEndTo() {
  AnimationController& anim = rooms::kittenAnimation(describe());
  if (!anim.isStateOn("sleepidle")) return;
  roomCare.gettingUp = true;
  anim.play("endsleep");
  effect_sleep_close();
  hideSleepOverlay();
  invoke(ops::kEndSleepNo, 5.0);
}

void CatController::WakeUp() {
  roomCare.gettingUp = true;
  rooms::kittenAnimation(describe()).play("endsleep");
  effect_sleep_close();
  hideSleepOverlay();
  invoke(ops::kEndSleepNo, 4.0);
}

void CatController::endSleepNo() {
  if (houseRoot(*this).cat_sleep_value >= 50) {
    // Well rested, the kitten stretches before it is free.
    rooms::kittenAnimation(describe()).play("Action52");
    catVoice(world(), 71);
    invoke(ops::kEndSleepEnough, 7.0);
    return;
  }
  endSleepEnough();
}

void CatController::endSleepEnough() {
  roomCare.gettingUp = false;
  standAt(nullptr);
  CatStateAnima = 0;
  CatAnimaStep = 0;
  houseRoot(*this).catrest(1);
  rooms::kittenAnimation(describe()).special_state = 0;
}

}  // namespace mp
