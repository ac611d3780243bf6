// The kitten's controller on "GameData": its activity state, read and written all over
// the house, and the care operations the rooms call. Taps, walking and the care steps
// come with the cat-interaction feature; for now it holds the state and the hooks.
#pragma once
#include "engine/core/component.h"

namespace mp {

class CatController : public engine::Component {
  MP_COMPONENT(CatController)

 public:
  CatController();
  ~CatController() override;
  static CatController* inst;

  void awake() override;
  void onDestroy() override;

  // 0 free, 1 care activity in steps, 11 timed gift box, 30 in the bathtub, 100 scripted
  // transition, 103 one-shot action or open panel, 104 swing or dance, 311 seasonal gift box.
  int CatStateAnima = 0;
  int CatAnimaStep = 0;

  // Filled by the care features; empty until then.
  void ClearAllPaoPao();   // bathing: removes the foam bubbles
  void PutCatToWC();       // rooms: the kitten walks to the litter box
  void CatClear();         // looks: clean coat
  void CatDirty();         // looks: stained coat
  void CatSleepEndTo();    // rooms: the kitten gets up from the bed
  void SelectCatShow();    // looks: shows the chosen kitten's coat
  void CloseTimeEffect();  // furniture: closes the timed gift box
};

}  // namespace mp
