// The shops' part of GameRoot: the shop page with its four panels (food, gold packs, gem
// packs, toys), the paged food and toy slots, the item bars of foods and toys at the
// bottom of the screen, and the food now served in the bowl.
#pragma once
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/part.h"
#include "engine/tween/tween_system.h"

namespace engine {
class Fields;
class Image;
class Object;
}  // namespace engine

namespace mp {

class GameRoot;

class ShopsPart : public engine::PartOf<GameRoot, ShopsPart> {
 public:
  // Opening the shop on one of its panels (0 food, 1 gold, 2 gems, 3 toys).
  void GoToFoodShop();
  void GoToGoldShop();
  void GoToStoneShop();
  void GoToToyShop();
  void ShowShop(int id);
  // The shop's halves grow and slide in on the first opening, and stand at once after.
  void CheckOpen();
  // The tabs: 1 food, 2 gold, 3 gems, 4 toys; the chosen one shows its selected look.
  void ChangeShopTT(int id);
  // The shop page's close (its button, and the guide).
  void Close_Magic();
  // The page arrows of the food and toy panels.
  void ShopFoodLeft();
  void ShopFoodRight();
  void ShopToyLeft();
  void ShopToyRight();
  // Fill the six slots of the current page.
  void OpenFoodShop();
  void OpenToyShop();
  // The gold and gem pack lists, built once a run on the first opening.
  void ShowGoldStone();

  // The item bars as the saved items fill them (at creation).
  void ShowAllBar();
  // The food bar is rebuilt from the counts: every owned food, then the add entry.
  void SyncFoodItems();
  // The toy bar holds every toy, owned or not; it is made once and then only recounted.
  void SyncToyItems();
  void SyncToyCount();
  // The shop's halves go back to their first places (the right one scaled down).
  void resetShopHalves();

  // Pages a panel has: the last two food records are never offered.
  static int foodPageCount();
  static int toyPageCount();
  int ShopFoodPage() const { return ShopFoodPage_; }
  int ShopToyPage() const { return ShopToyPage_; }
  // The hunger points of the food now served and not yet eaten; 0 with an empty bowl.
  int FoodOfPen() const { return FoodOfPen_; }
  void FoodOfPen(int points) { FoodOfPen_ = points; }
  // The toy shop was opened from the play room's bar, so its close also hides the main panel.
  void isfromplayroom(bool v) { isfromplayroom_ = v; }
  // The food records now on the bar, by key.
  const std::vector<int>& item_foods() const { return item_foods_; }

 protected:
  void configureShops(const engine::Fields& f);
  void bindShopsOperations();
  void bindShopsScene();

 private:
  // The one-shot state (a potion's dance, the walk through the door) that keeps the gold
  // and gem pages shut; the tooltip says so.
  bool shopsKittenBusy();
  void setFoodArrows();
  void setToyArrows();
  bool turnPage(int& page, int step, int count);
  void turnFoodPage(int step);
  void turnToyPage(int step);
  // The food or toy page's slots, filled from records (page - 1) * 6 + 1 on, up to `bound`.
  void fillSlots(const char* panel, int page, int bound, bool toys);
  void clearTrolley(const char* panel);

  glm::vec3 LeftGoldFirstPos{-554.0f, 0.0f, 0.0f};
  glm::vec3 RightShoppingPos{0.0f};
  int ShopFoodPage_ = 1;
  int ShopToyPage_ = 1;
  int FoodOfPen_ = 0;
  bool FristGoToShop = false;
  bool isFirstOpenBigPage = false;
  bool specialCheck = false;
  bool isfromplayroom_ = false;
  std::vector<int> item_foods_;  // food record keys now on the bar
  std::vector<int> item_toys;    // toy record keys the bar starts with (empty: SyncToyItems fills it)
  std::array<engine::Object*, 4> ShopsType{};
  engine::Image* ShopFoodLeftBtn = nullptr;
  engine::Image* ShopFoodRightBtn = nullptr;
  engine::Image* ShopToyLeftBtn = nullptr;
  engine::Image* ShopToyRightBtn = nullptr;
  engine::Object* ToolBarToys = nullptr;   // "Canvas/toolbar/plays"
  engine::Object* ToolBarFoods = nullptr;  // "Canvas/toolbar/foods"
  // The shop's halves, named in the scene file.
  engine::Object* RightTrans = nullptr;
  engine::Object* LeftTrans = nullptr;
  std::string RightTransPath = "Canvas/Shopping/Right", LeftTransPath = "Canvas/Shopping/Left";
  engine::Tween mTween, nTween;
};

}  // namespace mp
