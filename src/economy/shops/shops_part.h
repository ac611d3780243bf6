// The shops' part of GameRoot: the item bars of foods and toys, and the two halves of the
// shop. The shop feature fills the empty operations (shops_part.cpp says which).
#pragma once
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/part.h"

namespace engine {
class Fields;
class Object;
}  // namespace engine

namespace mp {

class GameRoot;

class ShopsPart : public engine::PartOf<GameRoot, ShopsPart> {
 public:
  // The item bars as the saved items fill them.
  void ShowAllBar();
  // Shops and item bars: the toy bar, and the toy counts after a purchase.
  void SyncToyItems();
  void SyncToyCount();
  // Shops: the shop opens on its gold page, or its gem page.
  void GoToGoldShop();
  void GoToStoneShop();
  // Shops and item bar: the food bar redraws its counts.
  void SyncFoodItems();
  // The shop's halves go back to their first places (the right one scaled down).
  void resetShopHalves();

 protected:
  void configureShops(const engine::Fields& f);
  void bindShopsScene();

 private:
  glm::vec3 LeftGoldFirstPos{-554.0f, 0.0f, 0.0f};
  glm::vec3 RightShoppingPos{0.0f};
  std::vector<int> item_foods;  // food record keys now on the bar
  std::vector<int> item_toys;   // toy record keys now on the bar
  std::array<engine::Object*, 4> ShopsType{};
  engine::Object* ToolBarToys = nullptr;   // "Canvas/toolbar/plays"
  engine::Object* ToolBarFoods = nullptr;  // "Canvas/toolbar/foods"
  // The shop's halves, named in the scene file.
  engine::Object* RightTrans = nullptr;
  engine::Object* LeftTrans = nullptr;
  std::string RightTransPath = "Canvas/Shopping/Right", LeftTransPath = "Canvas/Shopping/Left";
};

}  // namespace mp
