// The wallet operations of the game controller: credits, the balance labels and the
// three lack-of-money dialogs.
#include <string>

#include "core/game_root.h"
#include "core/start/app_cache.h"
#include "economy/economy_links.h"
#include "economy/text_hint.h"
#include "economy/wallet_store.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/text.h"

namespace mp {
namespace {

constexpr const char* kDialogTemplate = "CanvasLoad/TextHint";
constexpr const char* kDialogHolder = "TextHint";
constexpr const char* kExchangePrompt = "BuyItemHint";
constexpr const char* kLotteryGoldText = "MagicCat/gold/Text";

engine::Text& bound(engine::Text* text, const char* field) {
  if (!text)
    throw engine::EngineError(std::string("GameRoot.") + field +
                              " is not bound yet: the balances are drawn only after the controller's creation");
  return *text;
}

struct Notice {
  int type;
  const char* chinese;
  const char* english;
};

// The English texts keep their double blanks: the dialog's line breaks fall there.
constexpr Notice kGoldLess{TextHintScript::kBuyGold, "你的金币不足，是否购买？",
                           "Not enough coins.  Do you want  to buy?"};
constexpr Notice kStoneLess{TextHintScript::kBuyStone, "你的钻石不足，是否购买？",
                            "Not enough stones.  Do you want  to buy?"};
constexpr Notice kVideoLess{TextHintScript::kPlayVideo, "视频暂时无法观看。请稍候再试！",
                            "Reward Video is not available. Please wait a moment!"};

}  // namespace

void GameRoot::SyncCoins() {
  auto& prefs = world().prefs();
  const std::string gold = std::to_string(prefs.getInt(kGoldKey));
  const std::string gems = std::to_string(prefs.getInt(kGemKey));
  bound(gold_text, "gold_text").setText(gold);
  bound(shop_gold_text, "shop_gold_text").setText(gold);
  canvasRoot(world()).at(kLotteryGoldText).require<engine::Text>().setText(gold);
  bound(money_text, "money_text").setText(gems);
  bound(shop_money_text, "shop_money_text").setText(gems);
}

void GameRoot::GotProps(int itemid, int count) { creditItem(world().prefs(), itemid, count); }

int GameRoot::ShowProp(int itemid) { return itemCount(world().prefs(), itemid); }

void GameRoot::FristOpenHint() {
  if (IsFristHint && TextHintPerfab) return;
  engine::Object& holder = canvasRoot(world()).at(kDialogHolder);
  engine::Object& dialog = world().resources().instantiate(kDialogTemplate, &holder);
  dialog.setName(kDialogHolder);
  dialog.localScale() = glm::vec3(1.0f);
  dialog.localPosition() = glm::vec3(0.0f);
  // An all-zero turn is no rotation at all; the dialog stands upright.
  dialog.localRotation() = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  dialog.require<TextHintScript>().CreateTextHint(AppCache::isChinese(world()));
  TextHintPerfab = &dialog;
  IsFristHint = true;
}

namespace {

void openNotice(GameRoot& root, const Notice& notice) {
  root.FristOpenHint();
  canvasRoot(root.world()).at(kDialogHolder).setActive(true);
  bool chinese = AppCache::isChinese(root.world());
  root.TextHintPerfab->require<TextHintScript>().ShowTextHint(notice.type, chinese ? notice.chinese : notice.english);
}

}  // namespace

void GameRoot::GoldLess() { openNotice(*this, kGoldLess); }
void GameRoot::StoneLess() { openNotice(*this, kStoneLess); }
void GameRoot::PlayVideoLess() { openNotice(*this, kVideoLess); }

void GameRoot::ShowTextHintNotice(int type, const std::string& text) {
  FristOpenHint();
  canvasRoot(world()).at(kDialogHolder).setActive(true);
  TextHintPerfab->require<TextHintScript>().ShowTextHint(type, text);
}

void GameRoot::CloseShopGolds() {
  canvasRoot(world()).at(kExchangePrompt).setActive(false);
  playEconomySound(world(), 70);
}

}  // namespace mp
