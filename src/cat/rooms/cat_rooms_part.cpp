// The kitten's care in the rooms: where it stands in a room, the litter box with its door,
// going to bed and getting up, and the end of its activities.
#include "cat/rooms/cat_rooms_part.h"

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "cat/house_paths.h"
#include "cat/kitten_house.h"
#include "cat/rooms/rooms_internal.h"
#include "cat/rooms/rooms_ops.h"
#include "core/game_root.h"
#include "core/game_root_ops.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "media/analytics_events.h"
#include "media/audio/audio_controller.h"
#include "media/audio/sound_ids.h"
#include "media/game_pay.h"

namespace mp {

using kitten::canvas;
using kitten::houseRoot;
using kitten::mainGame;

namespace {

constexpr int kUiLayer = 5;

}  // namespace

void CatRoomsPart::bindCatRoomOperations() {
  CatController& c = root();
  c.bind("PutCatToWC", [this] { PutCatToWC(); });
  c.bind("CatSleepEndTo", [this] { CatSleepEndTo(); });
  c.bind(ops::kFinishWc, [this] { finishwc(); });
  c.bind(ops::kToShitClose, [this] { toshitclose(); });
  c.bind(ops::kToShitOpen, [this] { toshitopen(); });
  c.bind(ops::kWaitAMoment, [this] { waitamoment(); });
  c.bind(ops::kEffectSleep, [this] { effect_sleep(); });
  c.bind(ops::kEffectSleepClose, [this] { effect_sleep_close(); });
  c.bind(ops::kSleepBgClose, [this] { SleepBgClose(); });
  c.bind(ops::kCatNotToStand, [this] { CatNotToStand(); });
  c.bind(ops::kWakeUp, [this] { WakeUp(); });
  c.bind(ops::kEndSleepNo, [this] { endSleepNo(); });
  c.bind(ops::kEndSleepEnough, [this] { endSleepEnough(); });
  c.bind(ops::kEndStateAnima, [this] { endStateAnima(); });
  c.bind(ops::kEndSpecialState, [this] { EndSpecialState(); });
}

bool CatRoomsPart::careStepEndedFrame() {
  const bool ended = frameEnded_;
  frameEnded_ = false;
  return ended;
}

void CatRoomsPart::turnWcDoor(double dt) {
  if (!iswcdoor_move_ || !wc_door || !wc_door_newposition) return;
  const glm::quat target = wc_door_newposition->rotation();
  wc_door->setRotation(glm::slerp(wc_door->rotation(), target, static_cast<float>(std::min(1.0, 3.0 * dt))));
  if (engine::sameRotation(wc_door->rotation(), target)) iswcdoor_move_ = false;
}

// The kitten's clips do not carry it about, so the bed and the litter box put it in place
// and the end of their care puts it back where the room stands it.
void CatRoomsPart::standAt(const char* spot) {
  engine::Object& box = mainGame(root()).at(paths::kCat);
  if (spot)
    box.setPosition(mainGame(root()).at(spot).position());
  else
    box.localPosition() = glm::vec3(0.0f);
  root().tarPosition(box.position());
}

void CatRoomsPart::CatInRooms(glm::vec3 /*catposition*/, glm::vec3 catrotation) {
  // Every room is built around its origin, so the kitten stands there whatever the caller
  // suggests; the walk starts from where it now is.
  engine::Object& box = mainGame(root()).at(paths::kCat);
  box.localRotation() = glm::quat(glm::radians(catrotation));
  box.localPosition() = glm::vec3(0.0f);
  root().tarPosition(box.position());
}

void CatRoomsPart::EndSpecialState() { rooms::kittenAnimation(root().describe()).special_state = 0; }

void CatRoomsPart::endStateAnima() {
  root().CatStateAnima = 0;
  root().CatAnimaStep = 0;
  mainGame(root()).at(paths::kCat).at("cat_body").setActive(true);
  houseRoot(root()).catrest(1);
  rooms::kittenAnimation(root().describe()).special_state = 0;
}

// A step that waits for its timer; it only acts while a care activity still runs, so a
// timer left over from an activity that ended early cannot push the next one ahead.
void CatRoomsPart::waitamoment() {
  if (root().CatStateAnima == 1 && !gettingUp) root().CatAnimaStep = 2;
}

// ---------------------------------------------------------------------------------------
// The litter box
// ---------------------------------------------------------------------------------------

void CatRoomsPart::OpenOrCloseWC(engine::Object& newposition) {
  wc_door_newposition = &newposition;
  iswcdoor_move_ = true;
  playGameSound(root().world(), sound::kToilet);
}

void CatRoomsPart::findWcDoor(engine::Object& bathroom) {
  wc_door = &bathroom.at(paths::bathroom::kWcDoor);
  wc_door_close = &bathroom.at(paths::bathroom::kWcDoorClose);
  wc_door_open = &bathroom.at(paths::bathroom::kWcDoorOpen);
}

void CatRoomsPart::PutCatToWC() {
  if (!wc_door || !wc_door_close || !wc_door_open) findWcDoor(mainGame(root()).at(paths::kBathRoom));
  if (!iswcdoor_move_) {
    if (iswcdoor_open_) {
      OpenOrCloseWC(*wc_door_close);
      iswcdoor_open_ = false;
    } else {
      OpenOrCloseWC(*wc_door_open);
      iswcdoor_open_ = true;
    }
  }
  root().CatStateAnima = 1;
  root().CatAnimaStep = 0;
}

void CatRoomsPart::toiletStep() {
  switch (root().CatAnimaStep) {
    case 0:
      standAt(paths::kWcSpot);
      rooms::kittenAnimation(root().describe()).play("gotowc");
      root().invoke(ops::kFinishWc, 8.0);
      root().invoke(ops::kToShitClose, 6.0);
      root().CatAnimaStep = 1;
      break;
    case 1:
      root().invoke(ops::kWaitAMoment, 8.0);
      root().CatAnimaStep = 3;
      break;
    case 2:
      standAt(nullptr);
      if (wc_door_close) OpenOrCloseWC(*wc_door_close);
      iswcdoor_open_ = false;
      root().CatStateAnima = 0;
      root().CatAnimaStep = 0;
      rooms::kittenAnimation(root().describe()).special_state = 0;
      break;
    default:
      break;  // waiting for the timer
  }
}

void CatRoomsPart::finishwc() { houseRoot(root()).GoToShit(); }

void CatRoomsPart::toshitclose() {
  if (!wc_door_close) return;
  OpenOrCloseWC(*wc_door_close);
  iswcdoor_open_ = false;
}

void CatRoomsPart::toshitopen() {
  if (!wc_door_open) return;
  OpenOrCloseWC(*wc_door_open);
  iswcdoor_open_ = true;
}

// ---------------------------------------------------------------------------------------
// Sleep
// ---------------------------------------------------------------------------------------

void CatRoomsPart::sleepStep() {
  switch (root().CatAnimaStep) {
    case 0:
      gettingUp = false;
      standAt(paths::kBedSpot);
      canvas(root()).at(rooms::kSleepOverlay).setActive(true);
      rooms::kittenAnimation(root().describe()).play("jumpbed");
      root().CatAnimaStep = 1;
      break;
    case 1:
      root().invoke(ops::kWaitAMoment, 7.0);
      root().invoke(ops::kEffectSleep, 4.0);
      root().CatAnimaStep = 10;
      break;
    case 2:
      touchInBed();
      break;
    default:
      break;  // falling asleep
  }
}

void CatRoomsPart::touchInBed() {
  if (!root().world().input().pointerWentDown()) return;
  const auto hit = root().world().physics().raycastPointer();
  if (!hit) return;
  if (hit->object->layer == kUiLayer) {
    frameEnded_ = true;
    return;
  }
  if (hit->object->name() != "sleep_lighting") return;
  GameRoot& house = houseRoot(root());
  if (house.Cat_Sleep_Value() >= rooms::kNeedLow) {
    CatSleepEndTo();
    return;
  }
  // Still too sleepy: the kitten stays in bed and the overlay comes back a moment later.
  rooms::kittenAnimation(root().describe()).play("nogetup");
  engine::Object& overlay = canvas(root()).at(rooms::kSleepOverlay);
  if (overlay.activeSelf()) {
    overlay.setActive(false);
    playGameSound(root().world(), sound::kStandUp);
    root().invoke(ops::kCatNotToStand, 3.0);
  }
  rooms::showTiredHint(root().world(), canvas(root()), true);
  frameEnded_ = true;
}

void CatRoomsPart::hideSleepOverlay() {
  engine::Object& overlay = canvas(root()).at(rooms::kSleepOverlay);
  if (!overlay.activeSelf()) return;
  overlay.setActive(false);
  playGameSound(root().world(), sound::kStandUp);
}

bool CatRoomsPart::inBed() const {
  return root().CatStateAnima == 1 && !gettingUp && GameRoot::inst && GameRoot::inst->roomid() == 2;
}

// The sleep effect and the overlay come back only while the kitten is still in bed: a
// kitten woken early by a full sleep value or a potion keeps a clear screen.
void CatRoomsPart::effect_sleep() {
  if (inBed()) mainGame(root()).at(paths::kSleepEffect).setActive(true);
}

void CatRoomsPart::effect_sleep_close() { mainGame(root()).at(paths::kSleepEffect).setActive(false); }

void CatRoomsPart::CatNotToStand() {
  if (!inBed()) return;
  canvas(root()).at(rooms::kSleepOverlay).setActive(true);
  playGameSound(root().world(), sound::kStandUp);
}

void CatRoomsPart::SleepBgClose() {
  canvas(root()).at(rooms::kSleepOverlay).setActive(false);
  playGameSound(root().world(), sound::kStandUp);
  rooms::kittenAnimation(root().describe()).play("nottoeat");
}

void CatRoomsPart::CatSleepEndTo() {
  AnimationController& anim = rooms::kittenAnimation(root().describe());
  if (!anim.isStateOn("sleepidle")) return;
  gettingUp = true;
  anim.play("endsleep");
  effect_sleep_close();
  hideSleepOverlay();
  root().invoke(ops::kEndSleepNo, 5.0);
}

void CatRoomsPart::WakeUp() {
  gettingUp = true;
  rooms::kittenAnimation(root().describe()).play("endsleep");
  effect_sleep_close();
  hideSleepOverlay();
  root().invoke(ops::kEndSleepNo, 4.0);
}

void CatRoomsPart::endSleepNo() {
  if (houseRoot(root()).Cat_Sleep_Value() >= 50) {
    // Well rested, the kitten stretches before it is free.
    rooms::kittenAnimation(root().describe()).play("Action52");
    kitten::catVoice(root(), sound::kCatWakeVoice);
    root().invoke(ops::kEndSleepEnough, 7.0);
    return;
  }
  endSleepEnough();
}

void CatRoomsPart::endSleepEnough() {
  gettingUp = false;
  standAt(nullptr);
  root().CatStateAnima = 0;
  root().CatAnimaStep = 0;
  houseRoot(root()).catrest(1);
  rooms::kittenAnimation(root().describe()).special_state = 0;
}

}  // namespace mp
