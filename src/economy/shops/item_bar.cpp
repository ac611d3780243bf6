// The item bars' entries: serving a food from the kitchen's bar, and starting a toy from
// the play room's bar. Each use takes one unit of the item.
#include "economy/shops/item_bar.h"

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "cat/feeding/feeding_ops.h"
#include "cat/rooms/rooms_ops.h"
#include "core/config/res.h"
#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "economy/economy_links.h"
#include "economy/shops/shops_ops.h"
#include "economy/wallet_store.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "media/audio/sound_ids.h"

namespace mp {

namespace {

constexpr int kNeedLow = 20;
constexpr int kTaskToy = 5;
constexpr int kGuideToysFrom = 20;
constexpr int kGuideFood = 10;    // the tutorial's kibble
constexpr int kGuideFoodKey = 1;  // its food record
constexpr int kGuidePoints = 30;

std::string propSprite(int itemid) { return "Props/prop_" + std::to_string(itemid); }

CatController& kitten() {
  if (!CatController::inst) throw engine::EngineError("the item bar needs the kitten's controller on \"GameData\"");
  return *CatController::inst;
}

AnimationController& kittenAnimator() {
  if (!AnimationController::inst)
    throw engine::EngineError("the item bar needs the kitten's AnimationController on \"GameData\"");
  return *AnimationController::inst;
}

// One unit of an item used; a count never goes below nothing.
void takeOne(engine::PrefsStore& prefs, int itemid) {
  prefs.setInt(keys::itemKey(itemid), std::max(0, itemCount(prefs, itemid) - 1));
}

// An entry's picture, its count and its tap.
void bindEntry(engine::Component& entry, engine::Image*& icon, engine::Text*& count, std::function<void()> onTap) {
  icon = &entry.object().at("icon").require<engine::Image>();
  count = &entry.object().at("count").require<engine::Text>();
  entry.object().require<engine::Button>().onClick.add(std::move(onTap));
}

}  // namespace

MP_REGISTER_COMPONENT(FoodItem)
MP_REGISTER_COMPONENT(ToyItem)

// ---------------------------------------------------------------------------------------
// The food bar
// ---------------------------------------------------------------------------------------

FoodItem::FoodItem() {
  bind("SelectFood", [this] { SelectFood(); });
  bind("GuidePutfood", [this] { GuidePutfood(); });
  bind("ShowAdd", [this] { ShowAdd(); });
}

void FoodItem::awake() { bindParts(); }

void FoodItem::bindParts() {
  if (bound_) return;
  bindEntry(*this, food_icon, food_count, [this] { SelectFood(); });
  bound_ = true;
}

void FoodItem::ShowFood(int foodKey) {
  bindParts();
  const FoodInfo& food = Res::Food(foodKey);
  const int count = itemCount(world().prefs(), food.ItemId);
  if (count <= 0) {
    object().setActive(false);
    return;
  }
  cur_food = foodKey;
  food_count->setText(std::to_string(count));
  food_icon->setSprite(propSprite(food.ItemId));
  isadd = false;
}

void FoodItem::ShowAdd() {
  bindParts();
  isadd = true;
  cur_food = 0;
  food_count->setText("");
  food_icon->setSprite("Props/add");
}

void FoodItem::SelectFood() {
  bindParts();
  GameRoot& root = requireGameRoot(world());
  CatController& cat = kitten();
  const int state = cat.CatStateAnima;
  const bool busy = state == 1 || state == 103;
  if (isadd) {
    if (busy)
      root.sayKittenBusy();
    else
      root.GoToFoodShop();
    return;
  }
  if (cur_food == 0) return;
  AnimationController& anim = kittenAnimator();
  if (root.Cat_Shit_Value() < kNeedLow) {
    // The litter box first: the kitten will not eat, and its wish comes back a moment later.
    anim.play("nottoeat");
    root.invoke(ops::kEndSpecialState, 4.0);
    return;
  }
  if (root.FoodOfPen() > 0) return;  // the bowl is full: the kitten eats that first
  if (busy) {
    root.sayKittenBusy();
    return;
  }
  if (root.Cat_Eat_Value() >= 100) {
    anim.play("nottoeat");
    return;
  }
  const FoodInfo& food = Res::Food(cur_food);
  cat.CatStateAnima = 1;
  cat.GoToEatingState();
  serve(food.ItemId, food.Hunger);
  takeOne(world().prefs(), food.ItemId);
  ShowFood(cur_food);
  playEconomySound(world(), sound::kButton);
}

// The effects are the kitten's to run: the bar may be rebuilt (a purchase, a reward)
// before they are due, and the meal must not lose them with its entry.
void FoodItem::serve(int itemid, int points) {
  CatController& cat = kitten();
  servedItem_ = itemid;
  cat.selectfoodput(itemid);
  cat.invoke(ops::kShowFoodEffect, 1.0, std::to_string(itemid));
  cat.invoke(ops::kCloseFoodEffect, 3.0);
  requireGameRoot(world()).FoodOfPen(points);
}

void FoodItem::showfoodeffect() { kitten().showfoodeffect(servedItem_); }

void FoodItem::closeeffect() { kitten().closeeffect(); }

void FoodItem::GuidePutfood() {
  bindParts();
  serve(kGuideFood, kGuidePoints);
  takeOne(world().prefs(), kGuideFood);
  ShowFood(kGuideFoodKey);
  CatController& cat = kitten();
  cat.CatStateAnima = 1;
  cat.GoToEatingState();
}

// ---------------------------------------------------------------------------------------
// The toy bar
// ---------------------------------------------------------------------------------------

ToyItem::ToyItem() {
  bind("SelectToy", [this] { SelectToy(); });
  bind("SyncToy", [this] { SyncToy(); });
}

void ToyItem::awake() { bindParts(); }

void ToyItem::bindParts() {
  if (bound_) return;
  bindEntry(*this, toy_icon, toy_count, [this] { SelectToy(); });
  bound_ = true;
}

void ToyItem::ShowToy(int toyKey) {
  bindParts();
  cur_toy = toyKey;
  SyncToy();
  toy_icon->setSprite(propSprite(Res::Toy(toyKey).ItemId));
}

// A toy never owned gets its counter at 0 when it is first shown.
void ToyItem::SyncToy() {
  bindParts();
  if (cur_toy == 0) return;
  engine::PrefsStore& prefs = world().prefs();
  const std::string key = keys::itemKey(Res::Toy(cur_toy).ItemId);
  if (!prefs.hasKey(key)) prefs.setInt(key, 0);
  toy_count->setText(std::to_string(prefs.getInt(key)));
}

void ToyItem::SelectToy() {
  bindParts();
  GameRoot& root = requireGameRoot(world());
  CatController& cat = kitten();
  if (root.getGuideStep() < kGuideToysFrom || cur_toy == 0) return;
  if (root.refusedWhileBusy()) return;
  const ToyInfo& toy = Res::Toy(cur_toy);
  if (itemCount(world().prefs(), toy.ItemId) <= 0) {
    root.GoToToyShop();
    root.isfromplayroom(true);
    return;
  }
  root.reportTasks(kTaskToy);
  cat.testplaytoy(toy.Id);
  takeOne(world().prefs(), toy.ItemId);
  ShowToy(cur_toy);
  root.canvasAt("toolbar").sendMessage(ops::kMoveDown);
  playEconomySound(world(), sound::kButton);
  root.cat().setPlayMarker(true);
}

}  // namespace mp
