/*
 * Runs a panel with two packs on offer for a limited period, each sold once for gems or for money.
 * The pack ids, the paid flags and the start of the period live in the prefs, so ShowDiscount can
 * rebuild the cards from them and then refresh the bought marks and the countdown. A tap on a gem
 * pack is settled at once in PayDis. A tap on a money pack notes its slot in BuyNo and asks the
 * store, and MoneyPackPaid hands out the goods later. When the period has run out, SyncTime saves
 * the new start and has GameRoot reset the offers.
 */
#include "economy/offers/discount.h"

#include <string>

#include "core/config/res.h"
#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "core/start/app_cache.h"
#include "economy/economy_links.h"
#include "economy/offers/discount_period.h"
#include "economy/offers/offers_ops.h"
#include "economy/shops/shop_packs.h"
#include "economy/wallet_store.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "media/audio/sound_ids.h"
#include "media/game_pay.h"
#include "media/host_protocol.h"

namespace mp {

namespace {

constexpr const char* kPanel = "Discount";
constexpr const char* kHighlight = "MainUI/cointool/setting/effect";
// Both slots ask the store for this one product, so the product number cannot tell which pack was
// bought; BuyNo does that.
constexpr int kMoneyPackProduct = 7;
constexpr int kGemPrice = 1;  // USAType 1: paid with gems

// Slots are numbered 1 and 2, and a number other than 1 is taken as slot two.
const char* payKey(int payid) { return payid == 1 ? keys::kDiscountOnePay.name : keys::kDiscountTwoPay.name; }
const char* packKey(int payid) { return payid == 1 ? keys::kDiscountOne.name : keys::kDiscountTwo.name; }

// The pack on offer at payid, or none when the slot is empty or names no record.
const PromotionInfo* packOf(engine::PrefsStore& prefs, int payid) {
  const int id = prefs.getInt(packKey(payid));
  auto it = Res::PromotionInfos.find(id);
  return id == kNoPack || it == Res::PromotionInfos.end() ? nullptr : &it->second;
}

// The cards "one" and "two" need the same child layout, since the same relative paths are looked
// up in both.
Discount::PackCard bindCard(engine::Object& root) {
  Discount::PackCard c;
  c.root = &root;
  c.GiftCount = &root.at("Gift/tag/Text").require<engine::Text>();
  c.Count = &root.at("Count").require<engine::Text>();
  c.Icon = &root.at("Icon").require<engine::Image>();
  c.Btn = &root.at("Btn");
  c.Price = &root.at("Btn/Price").require<engine::Text>();
  c.TypeStone = &root.at("Btn/TypeStone");
  c.TypeMoney = &root.at("Btn/TypeMoney");
  c.OldPrice = &root.at("Old/OldPrice").require<engine::Text>();
  c.OldTypeStone = &root.at("Old/OldTypeStone");
  c.OldTypeMoney = &root.at("Old/OldTypeMoney");
  c.Zhao = &root.at("Zhao");
  return c;
}

}  // namespace

MP_REGISTER_COMPONENT(Discount)

Discount::Discount() {
  bind(ops::kClickDiscountOne, [this] { clickDiscountOne(); });
  bind(ops::kClickDiscountTwo, [this] { clickDiscountTwo(); });
  bind(ops::kCloseDiscount, [this] { CloseDiscount(); });
}

// SyncBuy, SyncTime and CloseDiscount call this as well, so they work before the panel was first
// shown.
void Discount::bindParts() {
  if (bound_) return;
  DiscountUI = &canvasRoot(world()).at(kPanel);
  tt_cn = &DiscountUI->at("tt_cn");
  tt_en = &DiscountUI->at("tt_en");
  Time = &DiscountUI->at("Time").require<engine::Text>();
  One = bindCard(DiscountUI->at("one"));
  Two = bindCard(DiscountUI->at("two"));
  bound_ = true;
}

// An empty slot hides its card and returns before any field of the record is read. One currency
// type decides the icons of both the present and the old price.
void Discount::showPack(PackCard& card, int payid, bool isChinese) {
  const PromotionInfo* pack = packOf(world().prefs(), payid);
  card.root->setActive(pack != nullptr);
  card.Zhao->at("cn").setActive(isChinese);
  card.Zhao->at("en").setActive(!isChinese);
  if (!pack) return;
  card.GiftCount->setText("-" + pack->Gift);
  card.Count->setText(std::to_string(pack->Number));
  card.Icon->setSprite("Props/prop_" + std::to_string(pack->ItemId));
  card.Price->setText(priceText(pack->USAMoney));
  card.OldPrice->setText(priceText(pack->USAOriginal));
  const bool gems = pack->USAType == kGemPrice;
  card.TypeStone->setActive(gems);
  card.OldTypeStone->setActive(gems);
  card.TypeMoney->setActive(!gems);
  card.OldTypeMoney->setActive(!gems);
}

// Fills the panel but does not activate it.
void Discount::ShowDiscount() {
  bindParts();
  const bool c = AppCache::isChinese(world());
  tt_cn->setActive(c);
  tt_en->setActive(!c);
  showPack(One, 1, c);
  showPack(Two, 2, c);
  // Listeners are added once. Adding them at each showing would make one tap run its handler
  // several times.
  if (!buttonsBound_) {
    One.Btn->require<engine::Button>().onClick.add([this] { clickDiscountOne(); });
    Two.Btn->require<engine::Button>().onClick.add([this] { clickDiscountTwo(); });
    DiscountUI->at("close").require<engine::Button>().onClick.add([this] { CloseDiscount(); });
    buttonsBound_ = true;
  }
  SyncBuy();
  SyncTime();
}

// The highlight on the main screen stays lit while a filled slot is unbought. With slot one bought
// and slot two empty it goes out.
void Discount::SyncBuy() {
  bindParts();
  engine::PrefsStore& prefs = world().prefs();
  bool allBought = true;
  for (int payid : {1, 2}) {
    const bool bought = prefs.getInt(payKey(payid)) == 1;
    (payid == 1 ? One : Two).Zhao->setActive(bought);
    // An empty slot has nothing left to sell.
    if (!bought && packOf(prefs, payid)) allBought = false;
  }
  canvasRoot(world()).at(kHighlight).setActive(!allBought);
}

void Discount::SyncTime() {
  bindParts();
  GameRoot& root = requireGameRoot(world());
  engine::PrefsStore& prefs = world().prefs();
  if (!prefs.hasKey(keys::kDiscountTime)) return;
  const PromotionInfo* one = packOf(prefs, 1);
  // The length of the period comes from the pack in slot one and counts for both; it is 0 when
  // that slot is empty.
  const DiscountPeriod p = rollDiscountPeriod(root.stampAt(keys::kDiscountTime), root.now(), one ? one->Time : 0);
  cur_time = p.left;
  discounttime = 1;
  Time->setText(discountCountdownText(cur_time));
  if (!p.ranOut) return;
  // Saved before the reset, so restDiscount already finds the new start in the prefs.
  prefs.setString(keys::kDiscountTime, std::to_string(GameRoot::DateTimeToStamp(p.start)));
  root.restDiscount();
}

// Counts the label down between calls of SyncTime, which takes the time left from the clock again.
// Reaching zero here just stops the count; the change of period is left to SyncTime.
void Discount::update() {
  if (!bound_ || cur_time <= 0) return;
  discounttime -= static_cast<float>(world().time().deltaTime);
  if (discounttime > 0) return;
  cur_time -= 1;
  discounttime = 1;
  if (cur_time < 0) cur_time = 0;
  Time->setText(discountCountdownText(cur_time));
}

void Discount::clickDiscountOne() { clickDiscount(1); }
void Discount::clickDiscountTwo() { clickDiscount(2); }

void Discount::clickDiscount(int payid) {
  engine::PrefsStore& prefs = world().prefs();
  const PromotionInfo* pack = packOf(prefs, payid);
  // A pack sells once a period, whichever way it is paid.
  if (!pack || prefs.getInt(payKey(payid)) == 1) return;
  // Gems are settled here and now. For money the paid flag stays unset until MoneyPackPaid, so a
  // purchase that is not completed leaves the pack on sale.
  if (pack->USAType == kGemPrice) {
    PayDis(wholeGems(pack->USAMoney), pack->ItemId, pack->Number, payid);
    SyncBuy();
  } else {
    BuyNo = payid;
    GamePay::GetInstance(world()).PayGoogle(std::string(host::kProductPrefix) + std::to_string(kMoneyPackProduct));
  }
  playEconomySound(world(), sound::kButton);
}

void Discount::PayDis(int price, int itemid, int count, int payid) {
  GameRoot& root = requireGameRoot(world());
  engine::PrefsStore& prefs = world().prefs();
  const int gems = prefs.getInt(keys::kCoinMoney);
  // Too few gems open the gem shop and close the panel, with nothing spent and no flag set. With a
  // price of 60, 59 gems end here and 60 go through, leaving 0.
  if (gems < price) {
    root.GoToStoneShop();
    CloseDiscount();
    return;
  }
  prefs.setInt(keys::kCoinMoney, addClamped(gems, -price));
  prefs.setInt(payKey(payid), 1);
  root.GotProps(itemid, count);
  root.SyncCoins();
  // Items 3 to 49 refresh the food and items above 50 the toys.
  if (itemid >= 3 && itemid <= 49) root.SyncFoodItems();
  if (itemid > 50) root.SyncToyCount();
}

void Discount::MoneyPackPaid() {
  engine::PrefsStore& prefs = world().prefs();
  // A purchase the store confirms only after a restart has lost its BuyNo: it is the
  // first unbought pack of the period that sells for money.
  int payid = BuyNo;
  // A remembered slot ends the loop at once. With BuyNo 0, a gem pack in slot one and an unbought
  // money pack in slot two, payid becomes 2.
  for (int id : {1, 2}) {
    if (payid != 0) break;
    const PromotionInfo* pack = packOf(prefs, id);
    if (pack && pack->USAType != kGemPrice && prefs.getInt(payKey(id)) != 1) payid = id;
  }
  const PromotionInfo* pack = payid ? packOf(prefs, payid) : nullptr;
  // When no slot fits, promotion record 2 is handed out, and with payid 0 no slot is marked as
  // paid.
  const PromotionInfo& paid = pack ? *pack : Res::Promotion(2);
  requireGameRoot(world()).GotProps(paid.ItemId, paid.Number);
  if (payid) prefs.setInt(payKey(payid), 1);
  // Cleared so that a later confirmation is not credited to this slot again.
  BuyNo = 0;
  SyncBuy();
}

// Leaves BuyNo alone, so a purchase confirmed after the panel closes still finds its slot.
void Discount::CloseDiscount() {
  bindParts();
  DiscountUI->setActive(false);
  playEconomySound(world(), sound::kPanelClose);
}

}  // namespace mp
