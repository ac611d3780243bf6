// The message dialog: one text and one of four button rows (OK, buy gold, buy gems, the
// video notice). Made once from its template and then only shown and hidden.
#pragma once
#include <string>

#include "engine/core/component.h"

namespace engine {
class Text;
}

namespace mp {

class GameRoot;

class TextHintScript : public engine::Component {
  MP_COMPONENT(TextHintScript)
 public:
  // The dialog's layouts, by the number the openers pass.
  enum Layout { kOk = 0, kBuyGold = 1, kBuyStone = 2, kPlayVideo = 3 };

  TextHintScript();
  void awake() override;

  engine::Text* boxtext = nullptr;
  engine::Object* OKBtn = nullptr;
  engine::Object* BuyGold = nullptr;
  engine::Object* PlayVideo = nullptr;
  engine::Object* BuyStone = nullptr;
  engine::Object* UIRoot = nullptr;
  GameRoot* gameRoot = nullptr;

  // Shows the Chinese or the English caption of every button row.
  void CreateTextHint(bool IsChinese);
  void ShowTextHint(int type, const std::string& tonts);
  void CloseSavePhoto();
  void CloseHintToBuyGold();
  void CloseHintToBuyStone();

 private:
  // The dialog may be made under a hidden holder, before awake runs; every entry point
  // binds what it needs first.
  void bindParts();
  bool bound_ = false;
};

}  // namespace mp
