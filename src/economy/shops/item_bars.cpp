// The item bars at the bottom of the screen: the kitchen's bar of owned foods with its
// add entry last, and the play room's bar with an entry for every toy.
#include "core/config/res.h"
#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "economy/shops/item_bar.h"
#include "economy/shops/shops_part.h"
#include "economy/wallet_store.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"

namespace mp {

namespace {

constexpr float kEntryStep = 200.0f;  // an entry and its gap
constexpr float kFirstEntryX = 100.0f;

// An entry as the bars make them: at the content's origin row, unscaled, unturned, named as
// the engine names a copy of its template.
engine::Object& barSlot(engine::World& world, const char* templ, engine::Object& content) {
  engine::Object& slot = world.resources().instantiate(templ, &content);
  slot.setName(std::string(templ) + "(Clone)");
  slot.localScale() = glm::vec3(1.0f);
  slot.localPosition() = glm::vec3(-265.0f, -166.0f, 0.0f);
  slot.localRotation() = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return slot;
}

// The entries stand in a row from the bar's left end, and the content grows with them so
// the bar scrolls when they do not fit. Entries are placed from the content's centre.
void lineUp(engine::Object& content) {
  int count = 0;
  for (const auto& entry : content.children()) count += entry->destroyPending() ? 0 : 1;
  float width = kEntryStep * static_cast<float>(count);
  if (content.hasRect() && content.parent() && content.parent()->hasRect()) {
    width = std::max(content.parent()->rect().sizeDelta.x, width);
    content.rect().sizeDelta.x = width;
  }
  int i = 0;
  for (const auto& entry : content.children()) {
    if (entry->destroyPending()) continue;
    entry->localPosition() = glm::vec3(kFirstEntryX + kEntryStep * static_cast<float>(i) - width / 2, 0.0f, 0.0f);
    ++i;
  }
}

void clearEntries(engine::Object& content) {
  for (const auto& entry : content.children()) entry->destroy();
}

}  // namespace

void ShopsPart::ShowAllBar() {
  engine::World& w = root().world();
  engine::Object& foods = ToolBarFoods->at("Viewport/Content");
  for (int food : item_foods_) barSlot(w, "food_item_", foods).require<FoodItem>().ShowFood(food);
  barSlot(w, "food_item_", foods).require<FoodItem>().ShowAdd();
  lineUp(foods);
  engine::Object& toys = ToolBarToys->at("Viewport/Content");
  for (int toy : item_toys) barSlot(w, "toy_item_", toys).require<ToyItem>().ShowToy(toy);
  lineUp(toys);
}

void ShopsPart::SyncFoodItems() {
  engine::World& w = root().world();
  const engine::PrefsStore& prefs = w.prefs();
  item_foods_.clear();
  for (const auto& [key, food] : Res::FoodInfos)
    if (prefs.hasKey(keys::itemKey(food.ItemId)) && prefs.getInt(keys::itemKey(food.ItemId)) > 0)
      item_foods_.push_back(key);
  engine::Object& foods = ToolBarFoods->at("Viewport/Content");
  clearEntries(foods);
  for (int food : item_foods_) barSlot(w, "food_item_", foods).require<FoodItem>().ShowFood(food);
  barSlot(w, "food_item_", foods).require<FoodItem>().ShowAdd();
  lineUp(foods);
}

void ShopsPart::SyncToyItems() {
  engine::World& w = root().world();
  engine::Object& toys = ToolBarToys->at("Viewport/Content");
  for (const auto& entry : Res::ToyInfos) barSlot(w, "toy_item_", toys).require<ToyItem>().ShowToy(entry.first);
  lineUp(toys);
}

void ShopsPart::SyncToyCount() {
  for (const auto& entry : ToolBarToys->at("Viewport/Content").children())
    if (!entry->destroyPending()) entry->require<ToyItem>().SyncToy();
}

}  // namespace mp
