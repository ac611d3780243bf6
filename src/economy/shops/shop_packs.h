// One gem pack row of the shop: the gems it holds, its price in money, the "hot" badge,
// and the buy button that asks the store for the product.
#pragma once
#include <string>

#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace mp {

class Shop_Money : public engine::Component {
  MP_COMPONENT(Shop_Money)
 public:
  Shop_Money();
  void awake() override;

  // Shows the gem pack of a ShopMoneyInfo key.
  void Show_goods(int moneyKey);
  // Asks the host's store for the pack; the gems come with the store's answer.
  void GotMoneyPay();

  int pid = 0;
  engine::Text* moneys_count = nullptr;
  engine::Text* moneys_pay = nullptr;
  engine::Image* moneys_icon = nullptr;
  engine::Object* IsHot = nullptr;
  engine::Object* IsHotC = nullptr;

 private:
  void bindParts();
  bool bound_ = false;
};

// Money the way the store shows it: the shortest decimal form of the price ("0.99").
std::string priceText(float money);

}  // namespace mp
