// The panel that asks before leaving ("ReturnTT"): in the house it leaves to the start
// screen or closes the jigsaw; in the space shooter it leaves or goes on playing.
#pragma once
#include <string>

#include "engine/core/component.h"

namespace engine {
class Text;
}

namespace mp {

class ReturnTTScript : public engine::Component {
  MP_COMPONENT(ReturnTTScript)
 public:
  ReturnTTScript();
  void awake() override;

  engine::Object* ReturnBox = nullptr;
  engine::Object* ReturnBtn = nullptr;
  engine::Text* CurText = nullptr;

  void ShowReturnTT(bool isChinese);
  // Room above the buttons for a native advert, or the plain layout.
  void SetNativePosition();
  void NONativePosition();
  void CloseLittleGameReturnYES();
  void CloseLittleGameReturnNO();

 private:
  void bindParts();
  bool bound_ = false;
};

}  // namespace mp
