// The wallet's part of GameRoot: credits, the balance labels, the lack-of-money dialogs
// and the message dialog, the gold popup of the host's rewards and the "got it" banner.
#pragma once
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/part.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace mp {

class GameRoot;

class WalletPart : public engine::PartOf<GameRoot, WalletPart> {
 public:
  void SyncCoins();
  void GotProps(int itemid, int count);
  int ShowProp(int itemid);
  void GoldLess();
  void StoneLess();
  void PlayVideoLess();
  void FristOpenHint();
  // The message dialog with any text: layout 0 OK, 1 buy gold, 2 buy gems, 3 video notice.
  void ShowTextHintNotice(int type, const std::string& text);
  void CloseShopGolds();
  void ShowGotGoldBox(int count, int playcount);
  void GotItFinish();
  void WaitCloseGotIt();
  // The tick's banner step: "GotShow" fades in by 3 a second while IsGotItemFinish is
  // set and out by 1 a second otherwise.
  void FadeGotItBanner(double dt);

  bool IsGotItemFinish() const { return IsGotItemFinish_; }
  // The message dialog, made by the first opener; empty once it was destroyed.
  engine::Object* TextHintPerfab() const { return TextHintPerfab_.get(); }
  // Pending rewards "itemid&amount", not saved.
  std::vector<std::string>& Got_Prop_Buffer() { return Got_Prop_Buffer_; }

 protected:
  // Binds the wallet's operations by name (scene buttons, delayed calls).
  void bindWalletOperations();
  void bindWalletScene();

 private:
  void openNotice(int type, const char* chinese, const char* english);

  std::vector<std::string> Got_Prop_Buffer_;
  bool IsGotItemFinish_ = false;  // the "GotShow" banner fades in while set
  bool IsFristHint = false;
  engine::Handle<engine::Object> TextHintPerfab_;
  engine::Text* gold_text = nullptr;
  engine::Text* money_text = nullptr;
  engine::Text* shop_gold_text = nullptr;
  engine::Text* shop_money_text = nullptr;
  engine::Object* GotItGameObject = nullptr;
};

}  // namespace mp
