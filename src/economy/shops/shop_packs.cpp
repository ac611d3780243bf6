// A gem pack row: what it shows, and the store request its buy button sends.
#include "economy/shops/shop_packs.h"

#include <charconv>

#include "core/config/res.h"
#include "core/start/app_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "media/game_pay.h"
#include "media/host_protocol.h"

namespace mp {

// Fills a gem pack row from its record and turns a tap on its buy button into a store request.
// Show_goods keeps the pack's id in pid and GotMoneyPay builds the product name from it, so a row
// is filled before it can ask for its pack.
MP_REGISTER_COMPONENT(Shop_Money)

std::string priceText(float money) {
  // std::to_chars gives the shortest digits that read back as the same float: 0.99f becomes 0.99,
  // where std::to_string would give 0.990000.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, money);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(money);
}

Shop_Money::Shop_Money() {
  bind("GotMoneyPay", [this] { GotMoneyPay(); });
}

void Shop_Money::awake() { bindParts(); }

void Shop_Money::bindParts() {
  // Both awake and Show_goods come here; a second pass would add a second click handler, and one
  // tap would send two requests.
  if (bound_) return;
  engine::Object& self = object();
  moneys_count = &self.at("count").require<engine::Text>();
  moneys_pay = &self.at("buy/pay").require<engine::Text>();
  moneys_icon = &self.at("icon").require<engine::Image>();
  IsHot = &self.at("IsHot");
  IsHotC = &self.at("IsHotC");
  self.at("buy").require<engine::Button>().onClick.add([this] { GotMoneyPay(); });
  bound_ = true;
}

void Shop_Money::Show_goods(int moneyKey) {
  bindParts();
  const ShopMoneyInfo& pack = Res::ShopMoney(moneyKey);
  pid = pack.Id;
  moneys_pay->setText(priceText(pack.Money));
  moneys_count->setText(std::to_string(pack.Stone));
  moneys_icon->setSprite("shop/goods/stone_" + std::to_string(pack.Id));
  moneys_icon->setNativeSize();
  const bool hot = pack.IsHot == 1, chinese = AppCache::isChinese(world());
  IsHotC->setActive(hot && chinese);
  IsHot->setActive(hot && !chinese);
}

void Shop_Money::GotMoneyPay() {
  GamePay::GetInstance(world()).PayGoogle(std::string(host::kProductPrefix) + std::to_string(pid));
}

}  // namespace mp
