// The message dialog's layouts and its three buttons.
#include "economy/text_hint.h"

#include "core/game_root.h"
#include "economy/economy_links.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "media/audio/sound_ids.h"

namespace mp {
namespace {

// Runs one message dialog by switching its child objects on and off. Two choices are kept apart:
// CreateTextHint picks the caption language inside all four button rows, and ShowTextHint picks
// which row is visible, so the language holds from one message to the next. The buttons lead to
// the three Close methods, which hide the dialog and, for the buy rows, open a shop. Each of these
// methods calls bindParts first, so they work in any order, even before awake.
void showOneOf(engine::Object& group, const char* chinese, const char* english, bool isChinese) {
  group.at(chinese).setActive(isChinese);
  group.at(english).setActive(!isChinese);
}

// Handlers are added, not replaced: running this twice for a button would make one tap act twice,
// which is why bindParts does its work only once.
void onClick(engine::Object& group, std::initializer_list<const char*> buttons, std::function<void()> handler) {
  for (const char* name : buttons) group.at(name).require<engine::Button>().onClick.add(handler);
}

}  // namespace

MP_REGISTER_COMPONENT(TextHintScript)

TextHintScript::TextHintScript() {
  bind("CloseSavePhoto", [this] { CloseSavePhoto(); });
  bind("CloseHintToBuyGold", [this] { CloseHintToBuyGold(); });
  bind("CloseHintToBuyStone", [this] { CloseHintToBuyStone(); });
}

void TextHintScript::awake() { bindParts(); }

void TextHintScript::bindParts() {
  if (bound_) return;
  engine::Object& self = object();
  boxtext = &self.at("boxtext").require<engine::Text>();
  OKBtn = &self.at("OKBtn");
  BuyGold = &self.at("BuyGold");
  PlayVideo = &self.at("PlayVideo");
  BuyStone = &self.at("BuyStone");
  UIRoot = &self.root();
  gameRoot = GameRoot::inst;
  // Both language versions get the same handler, so a later change of language needs no new
  // binding.
  onClick(*OKBtn, {"OKBtn", "OKBtn_e"}, [this] { CloseSavePhoto(); });
  onClick(*PlayVideo, {"OKBtn", "OKBtn_e"}, [this] { CloseSavePhoto(); });
  onClick(*BuyGold, {"BuyGoldBtn", "BuyGoldBtn_e"}, [this] { CloseHintToBuyGold(); });
  onClick(*BuyStone, {"BuyStoneBtn", "BuyStoneBtn_e"}, [this] { CloseHintToBuyStone(); });
  // The buy rows also let the player decline.
  onClick(*BuyGold, {"Close"}, [this] { CloseSavePhoto(); });
  onClick(*BuyStone, {"Close"}, [this] { CloseSavePhoto(); });
  bound_ = true;
}

void TextHintScript::CreateTextHint(bool IsChinese) {
  bindParts();
  showOneOf(*OKBtn, "OKBtn", "OKBtn_e", IsChinese);
  showOneOf(*PlayVideo, "OKBtn", "OKBtn_e", IsChinese);
  showOneOf(*BuyGold, "BuyGoldBtn", "BuyGoldBtn_e", IsChinese);
  showOneOf(*BuyStone, "BuyStoneBtn", "BuyStoneBtn_e", IsChinese);
}

void TextHintScript::ShowTextHint(int type, const std::string& tonts) {
  bindParts();
  object().setActive(true);
  // Set back on every call, because the video layout raises the text to 76 and the dialog object
  // is reused; without this the next message would keep that height.
  boxtext->object().localPosition() = {0.0f, 24.0f, 0.0f};
  boxtext->setText(tonts);
  // With all rows hidden first, at most one is visible afterwards, whatever the previous message
  // showed.
  for (engine::Object* group : {OKBtn, BuyGold, PlayVideo, BuyStone}) group->setActive(false);
  switch (type) {
    case kOk:
      OKBtn->setActive(true);
      break;
    case kBuyGold:
      BuyGold->setActive(true);
      break;
    case kBuyStone:
      BuyStone->setActive(true);
      break;
    case kPlayVideo:
      PlayVideo->setActive(true);
      boxtext->object().localPosition() = {0.0f, 76.0f, 0.0f};
      break;
    default:
      break;  // a plain notice without a button
  }
}

// Serves as the plain close for the OK row, the video row and the decline button of both buy rows.
void TextHintScript::CloseSavePhoto() {
  bindParts();
  UIRoot->at("TextHint").setActive(false);
  playEconomySound(world(), sound::kButton);
}

void TextHintScript::CloseHintToBuyGold() {
  bindParts();
  GameRoot& root = requireGameRoot(world());
  // Asked before ManagerUI changes the screen, while the panels still stand as they did at the
  // tap. The test also fails when a parent of the panel is hidden.
  if (UIRoot->at("MagicCat").activeInHierarchy()) root.DelMagicRewards();
  root.ManagerUI(0);
  setCatStateAnima(root, 0);
  root.GoToGoldShop();
  UIRoot->at("TextHint").setActive(false);
  playEconomySound(world(), sound::kButton);
}

// Takes the same steps in the same order as the gold version, but leaves the MagicCat rewards
// alone and ends in the gem shop.
void TextHintScript::CloseHintToBuyStone() {
  bindParts();
  GameRoot& root = requireGameRoot(world());
  root.ManagerUI(0);
  setCatStateAnima(root, 0);
  root.GoToStoneShop();
  UIRoot->at("TextHint").setActive(false);
  playEconomySound(world(), sound::kButton);
}

}  // namespace mp
