// The discount panel on "GameData": two promotion packs of the present period with their
// prices, the bought covers and the countdown to the next pair. The period's packs and
// its start live in the saved state; the panel only shows them and sells them.
#pragma once
#include "engine/core/component.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

namespace mp {

struct PromotionInfo;

class Discount : public engine::Component {
  MP_COMPONENT(Discount)
 public:
  Discount();
  void update() override;

  // One pack's card in the panel ("Discount/one", "Discount/two").
  struct PackCard {
    engine::Object* root = nullptr;
    engine::Text* GiftCount = nullptr;
    engine::Text* Count = nullptr;
    engine::Image* Icon = nullptr;
    engine::Object* Btn = nullptr;
    engine::Text* Price = nullptr;
    engine::Object* TypeStone = nullptr;
    engine::Object* TypeMoney = nullptr;
    engine::Text* OldPrice = nullptr;
    engine::Object* OldTypeStone = nullptr;
    engine::Object* OldTypeMoney = nullptr;
    engine::Object* Zhao = nullptr;  // the bought cover
  };

  engine::Object* DiscountUI = nullptr;
  engine::Object* tt_cn = nullptr;
  engine::Object* tt_en = nullptr;
  engine::Text* Time = nullptr;
  float discounttime = 1;
  double cur_time = 0;  // seconds left of the period
  PackCard One, Two;
  int BuyNo = 0;  // the pack a store purchase is for: 1 or 2

  void ShowDiscount();
  void SyncBuy();
  void SyncTime();
  void clickDiscountOne();
  void clickDiscountTwo();
  void PayDis(int price, int itemid, int count, int payid);
  void CloseDiscount();
  // The store confirmed a money pack (product 7): the pack of BuyNo is paid and marked.
  void MoneyPackPaid();

 private:
  void bindParts();
  void showPack(PackCard& card, int id, bool isChinese);
  void clickDiscount(int payid);
  bool bound_ = false;
  bool buttonsBound_ = false;
};

}  // namespace mp
