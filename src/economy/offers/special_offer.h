// The special gift's panel: 150 gems, 1000 gold and five fish treats for one store
// purchase, once ever. Made from its template when it opens, destroyed after it closes.
#pragma once
#include "engine/core/component.h"

namespace mp {

class GameRoot;

class SpecialOfferScript : public engine::Component {
  MP_COMPONENT(SpecialOfferScript)
 public:
  SpecialOfferScript();

  engine::Object* CN = nullptr;
  engine::Object* EN = nullptr;
  engine::Object* UIRoot = nullptr;
  GameRoot* _gameroot = nullptr;

  // Shows the Chinese or the English texts and binds the buttons.
  void ShowSpecialOff(bool isChinese);
  // Shows the panel; the banner must not cover it.
  void OpenSpecialOff();
  void CloseSpecialOff();
  // Asks the store for the gift (product 8).
  void SpecialBuy();
  void DesSpecialOff();

 private:
  void bindParts();
  bool bound_ = false;
};

}  // namespace mp
