// The kitten's activity state and the hooks the care features fill.
#include "cat/cat_controller.h"

namespace mp {

CatController* CatController::inst = nullptr;

CatController::CatController() {
  bind("ClearAllPaoPao", [this] { ClearAllPaoPao(); });
  bind("PutCatToWC", [this] { PutCatToWC(); });
  bind("CatClear", [this] { CatClear(); });
  bind("CatDirty", [this] { CatDirty(); });
  bind("CatSleepEndTo", [this] { CatSleepEndTo(); });
  bind("SelectCatShow", [this] { SelectCatShow(); });
  bind("CloseTimeEffect", [this] { CloseTimeEffect(); });
}

CatController::~CatController() {
  if (inst == this) inst = nullptr;
}

void CatController::awake() { inst = this; }

void CatController::onDestroy() {
  if (inst == this) inst = nullptr;
}

// The bathing feature fills this.
void CatController::ClearAllPaoPao() {}
// The furniture feature fills this (closing the timed gift box).
void CatController::CloseTimeEffect() {}

MP_REGISTER_COMPONENT(CatController)

}  // namespace mp
