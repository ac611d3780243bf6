// One slot of the shop's food or toy page: the item's picture, its price in gold or gems,
// the lock of an item the kitten's level has not reached, and the buy button.
#pragma once
#include <string>

#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace mp {

class ShopFoodItem : public engine::Component {
  MP_COMPONENT(ShopFoodItem)
 public:
  ShopFoodItem();
  void awake() override;

  // Shows a food or toy record by its key (1 .. N); the slot remembers it.
  void ShowFood(int foodKey);
  void ShowToy(int toyKey);
  void ClearFood();
  // The buy button: the gem unlock for a locked item, else a purchase at the item's price.
  void PayFood();
  // A picture of the bought item flies from the slot into the shopping trolley.
  void BuyFoodAnima(int foodid);

  bool locked() const;
  int curfood = 0;    // food record key shown, 0 none
  int curtoy = 0;     // toy record key shown, 0 none
  int prop_type = 0;  // 0 food, 1 toy

  engine::Image* FoodIcon = nullptr;
  engine::Object* Locking = nullptr;
  engine::Text* LockText = nullptr;
  engine::Text* Name = nullptr;
  engine::Text* FoodPrice = nullptr;
  engine::Object* goldtype = nullptr;
  engine::Object* moneytype = nullptr;
  engine::Object* ShoppingTrolley = nullptr;
  engine::Object* BuyButton = nullptr;  // the price pill the player taps

 private:
  void bindParts();
  void showItem(int itemid, int price, int unlocked, bool inGold);
  bool bound_ = false;
};

}  // namespace mp
