// The wallet operations of the game controller: credits, the balance labels and the
// three lack-of-money dialogs.
#include <string>

#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "core/start/app_cache.h"
#include "economy/economy_links.h"
#include "economy/text_hint.h"
#include "economy/wallet_part.h"
#include "economy/wallet_store.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/text.h"
#include "media/audio/sound_ids.h"

namespace mp {
namespace {

// Draws the gold and gem balances into their labels and raises the message dialog. Balances are
// read from the preference store at each drawing, while credits and counters go straight to the
// wallet store, so a credit reaches the labels only at the next SyncCoins. The notices share one
// dialog, which FristOpenHint makes on demand and the opener then fills. bindWalletScene has to
// run before SyncCoins, since it sets the label pointers.
constexpr const char* kDialogTemplate = "CanvasLoad/TextHint";
constexpr const char* kDialogHolder = "TextHint";
constexpr const char* kExchangePrompt = "BuyItemHint";
constexpr const char* kLotteryGoldText = "MagicCat/gold/Text";

// Turns a label pointer that is still null into an error naming the field, so drawing too early
// fails readably instead of dereferencing null.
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

void WalletPart::SyncCoins() {
  auto& prefs = root().world().prefs();
  const std::string gold = std::to_string(prefs.getInt(keys::kCoinGolds));
  const std::string gems = std::to_string(prefs.getInt(keys::kCoinMoney));
  bound(gold_text, "gold_text").setText(gold);
  bound(shop_gold_text, "shop_gold_text").setText(gold);
  // This label is looked up by its path at each call, while the other four are pointers kept by
  // bindWalletScene.
  canvasRoot(root().world()).at(kLotteryGoldText).require<engine::Text>().setText(gold);
  bound(money_text, "money_text").setText(gems);
  bound(shop_money_text, "shop_money_text").setText(gems);
}

void WalletPart::GotProps(int itemid, int count) { creditItem(root().world().prefs(), itemid, count); }

int WalletPart::ShowProp(int itemid) { return itemCount(root().world().prefs(), itemid); }

void WalletPart::FristOpenHint() {
  // The flag alone is not enough: the handle turns empty once the dialog is destroyed, and then a
  // new one is built.
  if (IsFristHint && TextHintPerfab_) return;
  engine::Object& holder = canvasRoot(root().world()).at(kDialogHolder);
  engine::Object& dialog = makePanel(root().world(), kDialogTemplate, holder, kDialogHolder);
  dialog.require<TextHintScript>().CreateTextHint(AppCache::isChinese(root().world()));
  TextHintPerfab_ = &dialog;
  IsFristHint = true;
}

void WalletPart::openNotice(int type, const char* chinese, const char* english) {
  FristOpenHint();
  // The holder is switched on at each opening, because FristOpenHint returns early when the dialog
  // exists and leaves the holder as it was.
  canvasRoot(root().world()).at(kDialogHolder).setActive(true);
  const bool c = AppCache::isChinese(root().world());
  TextHintPerfab_->require<TextHintScript>().ShowTextHint(type, c ? chinese : english);
}

void WalletPart::GoldLess() { openNotice(kGoldLess.type, kGoldLess.chinese, kGoldLess.english); }
void WalletPart::StoneLess() { openNotice(kStoneLess.type, kStoneLess.chinese, kStoneLess.english); }
void WalletPart::PlayVideoLess() { openNotice(kVideoLess.type, kVideoLess.chinese, kVideoLess.english); }

// Shows the text as given; unlike openNotice it picks no language, so the caller passes the text
// in the right one.
void WalletPart::ShowTextHintNotice(int type, const std::string& text) {
  FristOpenHint();
  canvasRoot(root().world()).at(kDialogHolder).setActive(true);
  TextHintPerfab_->require<TextHintScript>().ShowTextHint(type, text);
}

void WalletPart::CloseShopGolds() {
  canvasRoot(root().world()).at(kExchangePrompt).setActive(false);
  playEconomySound(root().world(), sound::kButton);
}

}  // namespace mp

namespace mp {

// These are plain pointers that do not turn empty as the dialog's handle does, so the scene's
// labels must live as long as they are drawn.
void WalletPart::bindWalletScene() {
  GameRoot& r = root();
  gold_text = &r.canvasText("MainUI/gold/Text");
  money_text = &r.canvasText("MainUI/money/Text");
  shop_gold_text = &r.canvasText("Shopping/Left/GoldTittle/Text");
  shop_money_text = &r.canvasText("Shopping/Left/MoneyTittle/Text");
  GotItGameObject = &r.canvasAt("GotShow");
}

}  // namespace mp
