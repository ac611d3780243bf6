// The item bars and the shop's two halves; the shops themselves, the purchases and the bar
// counts come with the shop feature.
#include "economy/shops/shops_part.h"

#include <glm/gtc/quaternion.hpp>

#include "core/game_root.h"
#include "engine/core/fields.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

namespace mp {

namespace {

constexpr const char* kShops[4] = {"Shopping/Right/Food", "Shopping/Right/Gold", "Shopping/Right/Money",
                                   "Shopping/Right/Toy"};

// A bar slot as the bars lay them out: at the content's origin row, unscaled, unturned.
engine::Object& barSlot(engine::World& world, const char* templ, engine::Object& content) {
  engine::Object& slot = world.resources().instantiate(templ, &content);
  slot.localScale() = glm::vec3(1.0f);
  slot.localPosition() = glm::vec3(-265.0f, -166.0f, 0.0f);
  slot.localRotation() = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return slot;
}

// The slot's FoodItem shows the record or the add button. The shop feature brings the
// FoodItem; a slot without one keeps the look its template gives it.
void callFoodItem(engine::Object& slot, const char* operation, const std::string& argument = {}) {
  if (engine::Component* item = slot.component("FoodItem")) item->callOperation(operation, argument);
}

}  // namespace

void ShopsPart::configureShops(const engine::Fields& f) {
  RightTransPath = f.get("RightTrans", RightTransPath);
  LeftTransPath = f.get("LeftTrans", LeftTransPath);
}

void ShopsPart::bindShopsScene() {
  GameRoot& r = root();
  RightShoppingPos = glm::vec3(static_cast<float>(r.world().screenSize().x), 0.0f, 0.0f);
  RightTrans = r.namedObject(RightTransPath);
  LeftTrans = r.namedObject(LeftTransPath);
  ToolBarToys = &r.canvasAt("toolbar/plays");
  ToolBarFoods = &r.canvasAt("toolbar/foods");
  for (int i = 0; i < 4; ++i) ShopsType[i] = &r.canvasAt(kShops[i]);
}

void ShopsPart::resetShopHalves() {
  if (RightTrans) RightTrans->localScale() = glm::vec3(0.7f);
  if (LeftTrans) LeftTrans->localPosition() = LeftGoldFirstPos;
}

void ShopsPart::ShowAllBar() {
  engine::World& w = root().world();
  engine::Object& foods = ToolBarFoods->at("Viewport/Content");
  for (int food : item_foods) callFoodItem(barSlot(w, "food_item_", foods), "ShowFood", std::to_string(food));
  callFoodItem(barSlot(w, "food_item_", foods), "ShowAdd");
  engine::Object& toys = ToolBarToys->at("Viewport/Content");
  for (int toy : item_toys) {
    engine::Object& slot = barSlot(w, "prop_item_", toys);
    if (engine::Component* item = slot.component("PropItem")) item->callOperation("ShowToy", std::to_string(toy));
  }
}

// Shops and item bars: the toy bar.
void ShopsPart::SyncToyItems() {}
// Shops and item bars: the toy counts after a purchase.
void ShopsPart::SyncToyCount() {}
// Shops: the shop opens on its gold page.
void ShopsPart::GoToGoldShop() {}
// Shops: the shop opens on its gem page.
void ShopsPart::GoToStoneShop() {}
// Shops and item bar: the food bar redraws its counts.
void ShopsPart::SyncFoodItems() {}

}  // namespace mp
