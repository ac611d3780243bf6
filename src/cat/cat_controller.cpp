// The kitten's controller: its parts register their operations as it is made, and its
// frame runs by the activity state: the free kitten's touches and walk, the care steps of
// the room, the swing's release; the litter-box door turns in every state.
#include "cat/cat_controller.h"

#include "cat/house_paths.h"
#include "cat/kitten_house.h"
#include "cat/rooms/rooms_internal.h"
#include "core/game_root.h"
#include "engine/core/world.h"

namespace mp {

CatController* CatController::inst = nullptr;

CatController::CatController() {
  bindCatRoomOperations();
  bindTouchOperations();
  bindLooksOperations();
  bindBathingOperations();
  bindFurnitureOperations();
  bindToyOperations();
  bindFeedingOperations();
}

CatController::~CatController() {
  if (inst == this) inst = nullptr;
}

void CatController::awake() {
  inst = this;
  prepareToys();
  if (engine::Object* house = world().findRoot(paths::kMainGame)) tarPosition(house->at(paths::kCat).position());
}

void CatController::onDestroy() {
  if (inst == this) inst = nullptr;
}

void CatController::update() {
  if (!GameRoot::inst) return;
  bool frameEnds = false;
  busyTouch();
  switch (CatStateAnima) {
    case 0:
      frameEnds = freeTouch();
      if (!frameEnds) walkFrame();
      break;
    case 1: {
      engine::Object& house = kitten::mainGame(*this);
      house.at(paths::kWishBubble).setActive(false);
      house.at(paths::kFlies).setActive(false);
      careStep(GameRoot::inst->roomid());
      frameEnds = careStepEndedFrame();
      break;
    }
    case 11:
    case 311:
      giftBoxFrame();
      break;
    case 104:
      swingTouch();
      break;
    default:
      break;  // scripted or one-shot: no touch is handled
  }
  if (!frameEnds) turnWcDoor(world().time().deltaTime);
  bathingFrame();
}

void CatController::careStep(int roomid) {
  switch (roomid) {
    case 0:
      sofaStep();
      break;
    case 1:
      feedingFrame();
      break;
    case 2:
      sleepStep();
      break;
    case 3:
      toiletStep();
      break;
    case 4:
      toysStep();
      break;
    default:
      break;  // the toys step here as they land
  }
}

MP_REGISTER_COMPONENT(CatController)

}  // namespace mp
