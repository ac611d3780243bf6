// Gold for gems: the buy button of a gold pack row and the prompt that confirms the
// exchange or leads to the gem shop.
#pragma once
#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace mp {

// One gold pack row of the shop. The shop fills and draws the row; the wallet owns what
// its buy button does.
class Shop_Gold : public engine::Component {
  MP_COMPONENT(Shop_Gold)
 public:
  Shop_Gold();
  void configure(const engine::Fields& f) override;

  int goldid = 0;                       // the pack's ShopGoldInfo key
  engine::Text* goods_count = nullptr;  // the gold of the pack
  engine::Text* goods_pay = nullptr;    // its price in gems
  engine::Image* goods_icon = nullptr;

  // Shows the gold pack of a ShopGoldInfo key.
  void Show_goods(int goldKey);
  // The buy button: the confirming prompt when the gems suffice, else the gem-shop prompt.
  void GotGoldPay();
  // Shows "BuyItemHint" for this row's pack: type 0 offers the exchange, type 1 says the
  // gems do not suffice.
  void BuyGoldInShop(int type);
};

// The exchange prompt "BuyItemHint" below the canvas.
class BuyItemHint : public engine::Component {
  MP_COMPONENT(BuyItemHint)
 public:
  BuyItemHint();
  void awake() override;
  void configure(const engine::Fields& f) override;

  int goldid = 0;  // the pack on offer; 0 when the prompt only leads to the gem shop

  void BuyGoldsBtnInShop();
};

}  // namespace mp
