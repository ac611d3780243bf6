// The kitten's controller: its parts register their operations as it is made, and its
// frame runs the rooms' care steps.
#include "cat/cat_controller.h"

namespace mp {

CatController* CatController::inst = nullptr;

CatController::CatController() {
  bindCatRoomOperations();
  bindLooksOperations();
  bindBathingOperations();
  bindFurnitureOperations();
}

CatController::~CatController() {
  if (inst == this) inst = nullptr;
}

void CatController::awake() { inst = this; }

void CatController::onDestroy() {
  if (inst == this) inst = nullptr;
}

void CatController::update() { roomsFrame(); }

MP_REGISTER_COMPONENT(CatController)

}  // namespace mp
