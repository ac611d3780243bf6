// The gold-for-gems exchange. The balances are read from the store at every step, so a
// change between the prompt and the confirm is seen.
#include "economy/gold_exchange.h"

#include <string>

#include "core/config/res.h"
#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "core/start/app_cache.h"
#include "economy/economy_links.h"
#include "economy/wallet_store.h"
#include "engine/core/fields.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace mp {

// Sells gold packs for gems in two steps. Shop_Gold fills a row from a ShopGoldInfo, and its buy
// button compares the stored gems with the price and opens the "BuyItemHint" prompt, handing over
// the pack through the prompt's goldid. The prompt's button checks the gems again, then either
// changes both balances or goes to the gem shop, and closes the prompt's screen through
// CloseShopGolds in both cases.
MP_REGISTER_COMPONENT(Shop_Gold)
MP_REGISTER_COMPONENT(BuyItemHint)

Shop_Gold::Shop_Gold() {
  bind("GotGoldPay", [this] { GotGoldPay(); });
  bindWithArgument("BuyGoldInShop",
                   [this](const std::string& a) { BuyGoldInShop(intArgument(*this, "BuyGoldInShop", a)); });
}

void Shop_Gold::configure(const engine::Fields& f) { goldid = f.get("goldid", goldid); }

void Shop_Gold::Show_goods(int goldKey) {
  engine::Object& self = object();
  // goods_count also marks the row as bound. Without this test each refill would add another click
  // handler, and one press would run GotGoldPay several times.
  if (!goods_count) {
    goods_count = &self.at("count").require<engine::Text>();
    goods_pay = &self.at("buy/pay").require<engine::Text>();
    goods_icon = &self.at("icon").require<engine::Image>();
    self.at("buy").require<engine::Button>().onClick.add([this] { GotGoldPay(); });
  }
  const ShopGoldInfo& pack = Res::ShopGold(goldKey);
  // The buy button looks the pack up again by goldid, so it has to follow the pack on display.
  goldid = pack.Id;
  goods_pay->setText(std::to_string(pack.NeedStone));
  goods_count->setText(std::to_string(pack.Gold));
  goods_icon->setSprite("shop/goods/gold_" + std::to_string(pack.Id));
  goods_icon->setNativeSize();
}

void Shop_Gold::GotGoldPay() {
  const ShopGoldInfo& pack = Res::ShopGold(goldid);
  // Gems equal to the price suffice: at a price of 50, 50 gems give type 0 and 49 give type 1.
  BuyGoldInShop(world().prefs().getInt(keys::kCoinMoney) < pack.NeedStone ? 1 : 0);
}

void Shop_Gold::BuyGoldInShop(int type) {
  engine::Object& prompt = canvasRoot(world()).at("BuyItemHint");
  prompt.setActive(true);
  if (type != 0 && type != 1) return;
  const bool chinese = AppCache::isChinese(world());
  auto& text = prompt.at("Text").require<engine::Text>();
  auto& hint = prompt.require<BuyItemHint>();
  if (type == 1) {
    text.setText(chinese ? "钻石不足，是否购买？" : "Not enough gems. Do you want to buy more?");
    // Clears a pack left from an earlier offer, so the button leads to the gem shop instead of
    // buying that pack.
    hint.goldid = 0;
  } else {
    const ShopGoldInfo& pack = Res::ShopGold(goldid);
    const std::string stones = std::to_string(pack.NeedStone), gold = std::to_string(pack.Gold);
    text.setText(chinese ? "是否花费" + stones + "钻石  购买" + gold + "金币?"
                         : "You still need " + gold + " coins  Do you want to use " + stones + " gems to buy?");
    hint.goldid = goldid;
  }
  prompt.at("btn").setActive(chinese);
  prompt.at("btn_e").setActive(!chinese);
}

BuyItemHint::BuyItemHint() {
  bind("BuyGoldsBtnInShop", [this] { BuyGoldsBtnInShop(); });
}

void BuyItemHint::awake() {
  // Both language buttons get the same handler; BuyGoldInShop shows one and hides the other.
  for (const char* name : {"btn", "btn_e"})
    object().at(name).require<engine::Button>().onClick.add([this] { BuyGoldsBtnInShop(); });
  object().at("close").require<engine::Button>().onClick.add([this] { requireGameRoot(world()).CloseShopGolds(); });
}

void BuyItemHint::configure(const engine::Fields& f) { goldid = f.get("goldid", goldid); }

void BuyItemHint::BuyGoldsBtnInShop() {
  GameRoot& root = requireGameRoot(world());
  auto& prefs = world().prefs();
  const int gems = prefs.getInt(keys::kCoinMoney);
  // The goldid test comes first so that no pack is looked up for key 0.
  if (goldid <= 0 || gems < Res::ShopGold(goldid).NeedStone) {
    root.GoToStoneShop();
  } else {
    const ShopGoldInfo& pack = Res::ShopGold(goldid);
    prefs.setInt(keys::kCoinGolds, addClamped(prefs.getInt(keys::kCoinGolds), pack.Gold));
    // Uses the balance read above: 80 gems less a price of 50 leaves 30. Both balances are written
    // before SyncCoins runs.
    prefs.setInt(keys::kCoinMoney, gems - pack.NeedStone);
    root.SyncCoins();
  }
  root.CloseShopGolds();
}

}  // namespace mp
