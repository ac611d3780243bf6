// The shop's pages: six slots of foods or toys a page with arrows to turn them, and the
// gold and gem pack lists.
#include "core/config/res.h"
#include "core/game_root.h"
#include "economy/gold_exchange.h"
#include "economy/shops/shop_food_item.h"
#include "economy/shops/shop_packs.h"
#include "economy/shops/shops_part.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "media/audio/sound_ids.h"

namespace mp {

namespace {

constexpr int kSlots = 6;
constexpr const char* kGoldList = "Shopping/Right/Gold/Scroll View/Viewport/Content";
constexpr const char* kGemList = "Shopping/Right/Money/Scroll View/Viewport/Content";
// The first pack of a list stands here; the others follow in rows of three.
constexpr glm::vec3 kFirstPack{174.0f, -331.0f, 0.0f};
constexpr glm::vec2 kPackStep{330.0f, -300.0f};
constexpr int kPacksPerRow = 3;

int pageCount(int offered) { return (offered + kSlots - 1) / kSlots; }

engine::Object& packRow(engine::World& world, const char* templ, engine::Object& content, int index) {
  engine::Object& row = world.resources().instantiate(templ, &content);
  row.localScale() = glm::vec3(1.0f);
  row.localRotation() = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const int col = index % kPacksPerRow, line = index / kPacksPerRow;
  // The places count from the content's top left; a row stands from the content's centre.
  const glm::vec2 half = content.hasRect() ? content.rect().sizeDelta * 0.5f : glm::vec2(0.0f);
  row.localPosition() = kFirstPack + glm::vec3(kPackStep.x * col - half.x, kPackStep.y * line + half.y, 0.0f);
  return row;
}

// The back arrow greys on the first page and the on arrow on the last.
void setArrows(engine::Image& back, engine::Image& on, int page, int count) {
  back.setSprite(page <= 1 ? "shop/turn/right_e" : "shop/turn/right");
  on.setSprite(page >= count ? "shop/turn/left_e" : "shop/turn/left");
}

}  // namespace

int ShopsPart::foodPageCount() { return pageCount(std::max(0, static_cast<int>(Res::FoodInfos.size()) - 2)); }

int ShopsPart::toyPageCount() { return pageCount(static_cast<int>(Res::ToyInfos.size())); }

void ShopsPart::fillSlots(const char* panel, int page, int bound, bool toys) {
  GameRoot& r = root();
  for (int i = 1; i <= kSlots; ++i) {
    const int key = (page - 1) * kSlots + i;
    ShopFoodItem& slot = r.canvasAt(std::string(panel) + "/food_" + std::to_string(i)).require<ShopFoodItem>();
    engine::Object& frame = r.canvasAt(std::string(panel) + "/box" + std::to_string(i - 1));
    const bool offered = key <= bound;
    frame.setActive(offered);
    if (!offered)
      slot.ClearFood();
    else if (toys)
      slot.ShowToy(key);
    else
      slot.ShowFood(key);
  }
}

// The last two food records are gifts of the lottery, the sign-in and the offers.
void ShopsPart::OpenFoodShop() {
  fillSlots("Shopping/Right/Food", ShopFoodPage_, static_cast<int>(Res::FoodInfos.size()) - 2, false);
}

void ShopsPart::OpenToyShop() {
  fillSlots("Shopping/Right/Toy", ShopToyPage_, static_cast<int>(Res::ToyInfos.size()), true);
}

void ShopsPart::setFoodArrows() { setArrows(*ShopFoodLeftBtn, *ShopFoodRightBtn, ShopFoodPage_, foodPageCount()); }

void ShopsPart::setToyArrows() { setArrows(*ShopToyLeftBtn, *ShopToyRightBtn, ShopToyPage_, toyPageCount()); }

// A page turn within the panel's pages refills the slots; at either end it does nothing.
bool ShopsPart::turnPage(int& page, int step, int count) {
  const int next = page + step;
  if (next < 1 || next > count) return false;
  page = next;
  root().playSound(sound::kButton);
  return true;
}

void ShopsPart::ShopFoodLeft() { turnFoodPage(-1); }
void ShopsPart::ShopFoodRight() { turnFoodPage(1); }
void ShopsPart::ShopToyLeft() { turnToyPage(-1); }
void ShopsPart::ShopToyRight() { turnToyPage(1); }

void ShopsPart::turnFoodPage(int step) {
  if (!turnPage(ShopFoodPage_, step, foodPageCount())) return;
  OpenFoodShop();
  setFoodArrows();
}

void ShopsPart::turnToyPage(int step) {
  if (!turnPage(ShopToyPage_, step, toyPageCount())) return;
  OpenToyShop();
  setToyArrows();
}

void ShopsPart::ShowGoldStone() {
  GameRoot& r = root();
  engine::World& w = r.world();
  engine::Object& golds = r.canvasAt(kGoldList);
  for (int key = 1; key <= static_cast<int>(Res::ShopGoldInfos.size()); ++key)
    packRow(w, "shop_gold_", golds, key - 1).require<Shop_Gold>().Show_goods(key);
  // The store sells five gem packs, products 1 to 5.
  engine::Object& gems = r.canvasAt(kGemList);
  for (int key = 1; key <= 5; ++key) packRow(w, "shop_money_", gems, key - 1).require<Shop_Money>().Show_goods(key);
}

}  // namespace mp
