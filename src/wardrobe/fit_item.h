// One slot tab of the fitting room: its selected and unselected looks, and the press that
// shows its slot's list.
#pragma once
#include "engine/core/component.h"

namespace mp {

class FittingRoom;

class FitItem : public engine::Component {
  MP_COMPONENT(FitItem)

 public:
  FitItem();
  void configure(const engine::Fields& f) override;
  void awake() override;

  // The tab's button: shows its slot, unless it is the one shown.
  void ShowFitItem();
  void SelectYes();
  void SelectNo();

  engine::Object* SelectY = nullptr;
  engine::Object* SelectN = nullptr;
  int type = 0;  // 1 to 5
  FittingRoom* fitroom = nullptr;

 private:
  void bindParts();
};

}  // namespace mp
