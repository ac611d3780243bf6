// A meal in the kitchen: the food is put out (the bowl food's pack tips over the bowl, a
// plate food is set down whole), its serving effect plays, and a few seconds later the
// kitten eats it and the eat need rises by the food's points.
#include "cat/feeding/feeding_part.h"

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "cat/feeding/feeding_ops.h"
#include "cat/house_paths.h"
#include "cat/kitten_house.h"
#include "cat/rooms/rooms_internal.h"
#include "core/game_root.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "media/audio/audio_controller.h"
#include "media/audio/sound_ids.h"

namespace mp {

namespace {

// Below "MainGame".
constexpr const char* kFoodModel = "foodmodel";  // the pack shown while bowl food is put out
constexpr const char* kBigFood = "bigfood";      // the plate model's holder
constexpr const char* kEffects = "foodtexiao";   // the serving effects
constexpr const char* kBowl = "curfood";         // the food in the bowl
constexpr int kEatGain = 2;                      // the eat need's type in the gradual gain

GameRoot& house(const CatController& cat) {
  if (!GameRoot::inst) throw engine::EngineError(cat.describe() + ": the meal needs the house's GameRoot");
  return *GameRoot::inst;
}

// Of the children of `holder`, only the one named `name` shows.
void showOnly(engine::Object& holder, const std::string& name) {
  holder.at(name);  // a missing one is an error naming it
  for (const auto& child : holder.children()) child->setActive(child->name() == name);
}

}  // namespace

bool FeedingPart::isBowlFood(int foodid) { return servingEffectOf(foodid) < 4; }

int FeedingPart::servingEffectOf(int foodid) {
  switch (foodid) {
    case 10:
    case 11:
    case 12:
      return 0;
    case 17:
      return 1;
    case 18:
    case 20:
      return 2;
    case 19:
      return 3;
    default:
      return 4;
  }
}

void FeedingPart::bindFeedingOperations() {
  CatController& c = root();
  c.bind(ops::kEattingState2, [this] { eattingState2(); });
  c.bind(ops::kEattingFood, [this] { eattingfood(); });
  c.bind(ops::kEattingOther, [this] { eattingother(); });
  c.bind(ops::kKillFood, [this] { killfood(); });
  c.bind(ops::kKillFoodParent, [this] { killfoodparent(); });
  c.bind(ops::kEattingEnd, [this] { eattingend(); });
  c.bindWithArgument(ops::kShowFoodEffect, [this](const std::string& a) {
    try {
      showfoodeffect(std::stoi(a));
    } catch (const std::logic_error&) {
      throw engine::EngineError(root().describe() + ": showfoodeffect needs a food's item id, not \"" + a + "\"");
    }
  });
  c.bind(ops::kCloseFoodEffect, [this] { closeeffect(); });
}

engine::Object& FeedingPart::kitchen(const char* child) const {
  return kitten::mainGame(root()).at(std::string(paths::kKitchenFurniture) + child);
}

void FeedingPart::GoToEatingState() {
  root().CatAnimaStep = 10;
  rooms::kittenAnimation(root().describe()).special_state = 0;
  root().invoke(ops::kEattingState2, 3.0);
}

void FeedingPart::eattingState2() { root().CatAnimaStep = 0; }

void FeedingPart::selectfoodput(int foodid) {
  if (isBowlFood(foodid)) {
    engine::Object& pack = kitchen(kFoodModel);
    pack.setActive(true);
    pack.require<engine::Animator>().play("putfood");
    showOnly(pack, "food_" + std::to_string(foodid));
    return;
  }
  engine::Object& plate = kitchen(kBigFood);
  for (const auto& child : plate.children()) child->destroy();
  engine::Object& model = root().world().resources().instantiate("Foods/food_" + std::to_string(foodid), &plate);
  model.localScale() = glm::vec3(1.0f);
  model.localPosition() = glm::vec3(0.0f);
  model.localRotation() = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void FeedingPart::showfoodeffect(int foodid) {
  const int type = servingEffectOf(foodid);
  if (type < 4) {
    addfood();
    putfoodeffect(type);
    eatfoodtype = 0;
  } else {
    putfoodeffect(4);
    eatfoodtype = 1;
  }
}

void FeedingPart::closeeffect() {
  endputfoodeffect();
  endfoodput();
}

void FeedingPart::putfoodeffect(int type) {
  if (type > 3) {
    kitchen(kBigFood).setActive(true);
    return;
  }
  const std::string name = "food_" + std::to_string(type);
  for (const char* holder : {kEffects, kBowl}) {
    engine::Object& o = kitchen(holder);
    o.setActive(true);
    showOnly(o, name);
  }
  playGameSound(root().world(), type == 0 ? sound::kPourKibble : sound::kPourFood);
}

void FeedingPart::addfood() { kitchen(kBowl).require<engine::Animator>().play("catfoodadd"); }

void FeedingPart::endputfoodeffect() { kitchen(kEffects).setActive(false); }

void FeedingPart::endfoodput() { kitchen(kFoodModel).setActive(false); }

// The gain goes through the gradual change, which drops it while another change runs.
void FeedingPart::raiseEatByMeal() {
  GameRoot& h = house(root());
  h.value_change(h.Cat_Eat_Value(), h.Cat_Eat_Value() + h.FoodOfPen(), kEatGain);
  h.FoodOfPen(0);
}

void FeedingPart::eattingfood() {
  kitchen(kBowl).require<engine::Animator>().play("catfoodless");
  raiseEatByMeal();
}

void FeedingPart::eattingother() {
  bigfoods_.clear();
  engine::Object& plate = kitchen(kBigFood);
  if (plate.childCount() > 0) {
    engine::Object& model = plate.child(plate.childCount() - 1);
    if (model.childCount() > 0)
      for (const auto& piece : model.child(0).children()) bigfoods_.emplace_back(*piece);
  }
  root().invoke(ops::kKillFood, 1.0);
  root().invoke(ops::kKillFood, 2.0);
  root().invoke(ops::kKillFood, 4.0);
  root().invoke(ops::kKillFoodParent, 6.0);
  raiseEatByMeal();
}

void FeedingPart::killfood() {
  // A piece already gone with its plate is passed over.
  while (!bigfoods_.empty()) {
    engine::Handle<engine::Object> piece = bigfoods_.front();
    bigfoods_.erase(bigfoods_.begin());
    if (engine::Object* o = piece.get()) {
      o->destroy();
      return;
    }
  }
}

void FeedingPart::killfoodparent() {
  for (const auto& child : kitchen(kBigFood).children()) child->destroy();
}

void FeedingPart::eattingend() {
  root().CatStateAnima = 0;
  root().CatAnimaStep = 0;
}

void FeedingPart::feedingFrame() {
  CatController& c = root();
  if (c.CatStateAnima != 1 || !GameRoot::inst || GameRoot::inst->roomid() != 1) return;
  switch (c.CatAnimaStep) {
    case 0: {
      AnimationController& anim = rooms::kittenAnimation(c.describe());
      if (!anim.isIdle()) return;
      anim.play("eatting");
      kitten::mainGame(c).at(paths::kFlies).setActive(false);
      c.CatAnimaStep = 1;
      if (eatfoodtype != 0)
        c.invoke(ops::kEattingOther, 2.0);
      else
        c.invoke(ops::kEattingFood, 2.5);
      break;
    }
    case 1:
      c.invoke(ops::kEattingEnd, 12.0);
      c.CatAnimaStep = 10;
      break;
    default:
      break;  // step 10: waiting for the food, or for the end of the meal
  }
}

}  // namespace mp
