// A shop slot: what it shows for a food or a toy record, and what its buy button does.
// A purchase the balance does not cover spends nothing and opens the lack-of-money dialog.
#include "economy/shops/shop_food_item.h"

#include "core/config/res.h"
#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "core/start/app_cache.h"
#include "economy/economy_links.h"
#include "economy/wallet_store.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "media/audio/sound_ids.h"

namespace mp {

namespace {

constexpr const char* kFlyingIcon = "food_buy_item";
// Where a bought item's picture lands: the trolley drawn on the shop's left half.
constexpr glm::vec3 kTrolleyPoint{-846.0f, -268.0f, 0.0f};
constexpr double kFlightSeconds = 1.0;

std::string propSprite(int itemid) { return "Props/prop_" + std::to_string(itemid); }

}  // namespace

MP_REGISTER_COMPONENT(ShopFoodItem)

ShopFoodItem::ShopFoodItem() {
  bind("PayFood", [this] { PayFood(); });
  bind("ClearFood", [this] { ClearFood(); });
}

void ShopFoodItem::awake() { bindParts(); }

// The slot may be filled while its page is hidden, before awake runs.
void ShopFoodItem::bindParts() {
  if (bound_) return;
  engine::Object& self = object();
  FoodIcon = &self.at("icon").require<engine::Image>();
  Locking = &self.at("lock");
  LockText = &self.at("lock/Text").require<engine::Text>();
  Name = &self.at("name").require<engine::Text>();
  FoodPrice = &self.at("buy/price").require<engine::Text>();
  goldtype = &self.at("buy/price/gold");
  moneytype = &self.at("buy/price/gem");
  if (!self.parent()) throw engine::EngineError(describe() + ": a shop slot belongs on a shop page");
  ShoppingTrolley = &self.parent()->at("ShoppingTrolley");
  BuyButton = &self.at("buy");
  BuyButton->require<engine::Button>().onClick.add([this] { PayFood(); });
  // A locked slot's cover takes the tap and offers the unlock.
  Locking->require<engine::Button>().onClick.add([this] { PayFood(); });
  bound_ = true;
}

bool ShopFoodItem::locked() const { return Locking && Locking->activeSelf(); }

void ShopFoodItem::showItem(int itemid, int price, int unlocked, bool inGold) {
  bindParts();
  FoodIcon->object().setActive(true);
  BuyButton->setActive(true);
  FoodIcon->setSprite(propSprite(itemid));
  FoodIcon->setNativeSize();
  GameRoot& root = requireGameRoot(world());
  const bool lockedNow = root.cat_level() < unlocked;
  Locking->setActive(lockedNow);
  FoodPrice->object().setActive(!lockedNow);
  if (lockedNow)
    LockText->setText(AppCache::isChinese(world()) ? std::to_string(unlocked) + "级解锁"
                                                   : "Unlock at level " + std::to_string(unlocked));
  Name->setText("");
  FoodPrice->setText(std::to_string(price));
  goldtype->setActive(inGold);
  moneytype->setActive(!inGold);
}

void ShopFoodItem::ShowFood(int foodKey) {
  const FoodInfo& food = Res::Food(foodKey);
  curfood = foodKey;
  curtoy = 0;
  prop_type = 0;
  showItem(food.ItemId, food.Gold, food.UnLocked, food.MoneyType == 1);
}

void ShopFoodItem::ShowToy(int toyKey) {
  const ToyInfo& toy = Res::Toy(toyKey);
  curtoy = toyKey;
  curfood = 0;
  prop_type = 1;
  showItem(toy.ItemId, toy.Gold, toy.UnLocked, true);
}

void ShopFoodItem::ClearFood() {
  bindParts();
  curfood = curtoy = 0;
  FoodIcon->object().setActive(false);
  // An empty slot offers nothing: no lock and no buy button either.
  Locking->setActive(false);
  BuyButton->setActive(false);
  Name->setText("");
  FoodPrice->setText("");
}

void ShopFoodItem::PayFood() {
  bindParts();
  const bool toy = prop_type == 1;
  if ((toy && curtoy == 0) || (!toy && curfood == 0)) return;  // an empty slot sells nothing
  const int itemid = toy ? Res::Toy(curtoy).ItemId : Res::Food(curfood).ItemId;
  const int price = toy ? Res::Toy(curtoy).Gold : Res::Food(curfood).Gold;
  GameRoot& root = requireGameRoot(world());
  if (locked()) {
    // A locked item sells one unit early, for a tenth of its price in gems.
    root.BuyUnLockGoods(price / 10, itemid, 0);
    return;
  }
  const bool inGold = toy || Res::Food(curfood).MoneyType == 1;
  const char* key = inGold ? keys::kCoinGolds.name : keys::kCoinMoney.name;
  engine::PrefsStore& prefs = world().prefs();
  const int balance = prefs.getInt(key);
  if (balance < price) {
    if (inGold)
      root.GoldLess();
    else
      root.StoneLess();
  } else {
    root.GotProps(itemid, 1);
    prefs.setInt(key, balance - price);
    root.SyncCoins();
    BuyFoodAnima(itemid);
  }
  playEconomySound(world(), sound::kPay);
}

void ShopFoodItem::BuyFoodAnima(int foodid) {
  bindParts();
  engine::Object& icon = world().resources().instantiate(kFlyingIcon, ShoppingTrolley);
  icon.require<engine::Image>().setSprite(propSprite(foodid));
  icon.localScale() = glm::vec3(1.0f);
  icon.localRotation() = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  // The slot's place on the page, where the trolley's pictures start from.
  const engine::Object& self = object();
  const glm::vec2 anchored = self.hasRect() ? self.rect().anchoredPosition : glm::vec2(0.0f);
  icon.localPosition() = self.transform().localPosition + glm::vec3(anchored, 0.0f);
  world().tweens().localMove(icon, kTrolleyPoint, kFlightSeconds).setEase(engine::Ease::Linear);
}

}  // namespace mp
