// A meal in the kitchen: the checks before a food is served, the bowl and plate models and
// their effects, the timing of the eating and the eat need's gain.
#include "cat/animation_controller.h"
#include "cat/feeding/feeding_part.h"
#include "economy/house_fixture.h"
#include "economy/shops/item_bar.h"
#include "engine/core/resources.h"

namespace {

class Meal : public economy_test::House {
 protected:
  // The kitchen with `count` of the food of record `foodKey` on the bar, and the kitten's
  // eat and toilet needs as given.
  mp::FoodItem& kitchenWith(int foodKey, int count, int eat, int shit = 80) {
    open();
    prefs().setInt("cat1_items_" + std::to_string(mp::Res::Food(foodKey).ItemId), count);
    root().Cat_Eat_Value(eat);
    root().Cat_Shit_Value(shit);
    root().GoToEatingRoom();
    tw->frames(1);
    engine::Object& bar = tw->at("Canvas/toolbar/foods/Viewport/Content");
    for (const auto& e : bar.children())
      if (!e->destroyPending() && e->require<mp::FoodItem>().cur_food == foodKey) return e->require<mp::FoodItem>();
    ADD_FAILURE() << "no bar entry for food " << foodKey;
    throw std::runtime_error("no entry");
  }
  engine::Object& kitchen(const std::string& child) {
    return tw->at("MainGame/AllGameObject/eat_room/chufang/" + child);
  }
  int count(int itemid) { return prefs().getInt("cat1_items_" + std::to_string(itemid)); }
  std::string kittenState() {
    return tw->at("MainGame/AllGameObject/Cat").require<engine::Animator>().currentStateName();
  }
};

TEST_F(Meal, TheChecksBeforeAFoodIsServed) {
  struct Case {
    const char* what;
    int eat, shit;
    bool served;
    bool refused;  // the kitten plays "nottoeat"
  };
  const Case cases[] = {
      {"hungry enough at 99", 99, 80, true, false},
      {"full at 100", 100, 80, false, true},
      {"the litter box first", 50, 19, false, true},
      {"the toilet need at 20 is fine", 50, 20, true, false},
  };
  for (const auto& c : cases) {
    mp::FoodItem& kibble = kitchenWith(1, 2, c.eat, c.shit);
    kibble.SelectFood();
    EXPECT_EQ(count(10), c.served ? 1 : 2) << c.what;
    EXPECT_EQ(root().FoodOfPen(), c.served ? 30 : 0) << c.what;
    EXPECT_EQ(cat().CatStateAnima, c.served ? 1 : 0) << c.what;
    EXPECT_EQ(kittenState() == "nottoeat", c.refused) << c.what;
  }
}

TEST_F(Meal, ASecondFoodWhileOneIsServedDoesNothing) {
  mp::FoodItem& kibble = kitchenWith(1, 3, 40);
  kibble.SelectFood();
  // Even with the kitten freed, the bowl is still full.
  cat().CatStateAnima = 0;
  kibble.SelectFood();
  EXPECT_EQ(count(10), 2);
  EXPECT_EQ(root().FoodOfPen(), 30);
}

TEST_F(Meal, BowlFoodIsServedEatenAndRaisesTheEatNeedStepByStep) {
  mp::FoodItem& kibble = kitchenWith(1, 1, 40);
  const int exp = root().Cat_Exp_Value();
  kibble.SelectFood();
  tw->frames(1);
  EXPECT_FALSE(kibble.object().activeSelf()) << "the last unit's entry hides at once";
  EXPECT_TRUE(kitchen("foodmodel").activeSelf());
  EXPECT_TRUE(kitchen("foodmodel/food_10").activeSelf());
  EXPECT_FALSE(kitchen("foodmodel/food_11").activeSelf());
  tw->wait(1.0);
  // The serving effect: kibble pours into the bowl.
  EXPECT_TRUE(kitchen("foodtexiao/food_0").activeInHierarchy());
  EXPECT_TRUE(kitchen("curfood/food_0").activeInHierarchy());
  EXPECT_EQ(played("fx_food_kibble"), 1);
  EXPECT_EQ(cat().eatfoodtype, 0);
  tw->wait(2.0);
  EXPECT_FALSE(kitchen("foodmodel").activeSelf());
  EXPECT_FALSE(kitchen("foodtexiao").activeSelf());
  // From 3 s the kitten eats; the gain comes 2.5 s later, one point each 1/40 s.
  tw->wait(2.4);
  EXPECT_EQ(kittenState(), "eatting");
  EXPECT_EQ(root().Cat_Eat_Value(), 40);
  tw->wait(0.4);
  EXPECT_EQ(root().FoodOfPen(), 0);
  EXPECT_GT(root().Cat_Eat_Value(), 40);
  EXPECT_LT(root().Cat_Eat_Value(), 70);
  tw->wait(1.0);
  EXPECT_EQ(root().Cat_Eat_Value(), 70);
  EXPECT_EQ(prefs().getInt("cat1_state_eat"), 70);
  EXPECT_GT(root().Cat_Exp_Value() + 100 * (root().cat_level() - 1), exp);
  EXPECT_EQ(cat().CatStateAnima, 1);
  // The meal ends 12 s after the eating began, and not before.
  tw->wait(8.0);
  EXPECT_EQ(cat().CatStateAnima, 1);
  tw->wait(0.4);
  EXPECT_NE(cat().CatStateAnima, 1) << "the kitten is free again";
}

TEST_F(Meal, SoftBowlFoodsShowTheirOwnServing) {
  struct Case {
    int foodKey;
    const char* effect;
  };
  // Chicken bites and shrimp share one serving.
  const Case cases[] = {{3, "food_1"}, {5, "food_2"}, {7, "food_2"}, {6, "food_3"}};
  for (const auto& c : cases) {
    mp::FoodItem& food = kitchenWith(c.foodKey, 1, 10);
    food.SelectFood();
    tw->wait(1.05);
    EXPECT_TRUE(kitchen(std::string("foodtexiao/") + c.effect).activeInHierarchy()) << c.foodKey;
    EXPECT_TRUE(kitchen(std::string("curfood/") + c.effect).activeInHierarchy()) << c.foodKey;
    EXPECT_EQ(played("fx_food_splash"), 1) << c.foodKey;
  }
}

TEST_F(Meal, APlateFoodIsSetDownAndEatenPieceByPiece) {
  mp::FoodItem& fish = kitchenWith(8, 1, 10);  // the grilled fish plate, item 13
  fish.SelectFood();
  tw->frames(1);
  engine::Object& plate = kitchen("bigfood");
  ASSERT_EQ(plate.childCount(), 1u);
  EXPECT_FALSE(plate.activeSelf());
  tw->wait(1.0);
  EXPECT_TRUE(plate.activeSelf());
  EXPECT_EQ(cat().eatfoodtype, 1);
  EXPECT_FALSE(kitchen("foodmodel").activeSelf()) << "a plate comes without a pack";
  engine::Object& pieces = plate.child(0).child(0);
  ASSERT_EQ(pieces.childCount(), 3u);
  // Eating starts at 3 s; the gain and the plate's pieces follow 2 s later.
  tw->wait(4.05);
  EXPECT_EQ(cat().bigfoods().size(), 3u);
  EXPECT_EQ(root().FoodOfPen(), 0);
  auto liveParts = [&] {
    int n = 0;
    for (const auto& p : pieces.children()) n += p->destroyPending() ? 0 : 1;
    return n;
  };
  tw->wait(1.0);
  EXPECT_EQ(liveParts(), 2);
  tw->wait(1.0);
  EXPECT_EQ(liveParts(), 1);
  tw->wait(2.0);
  EXPECT_EQ(liveParts(), 0);
  tw->wait(2.0);
  EXPECT_EQ(plate.childCount(), 0u) << "the plate itself goes 6 s after the gain";
  EXPECT_EQ(root().Cat_Eat_Value(), 70);
}

TEST_F(Meal, EveryPlateFoodHasAModelWithItsPiecesUnderItsFirstChild) {
  open();
  engine::Object& holder = tw->at("MainGame/AllGameObject/eat_room/chufang/bigfood");
  for (const auto& [key, food] : mp::Res::FoodInfos) {
    if (mp::FeedingPart::isBowlFood(food.ItemId)) continue;
    engine::Object& model = world().resources().instantiate("Foods/food_" + std::to_string(food.ItemId), &holder);
    ASSERT_GT(model.childCount(), 0u) << food.ItemId;
    EXPECT_GE(model.child(0).childCount(), 3u) << food.ItemId << " has too few pieces to eat";
    model.destroy();
  }
}

TEST_F(Meal, TheGainIsDroppedWhileAnotherGradualChangeRuns) {
  mp::FoodItem& kibble = kitchenWith(1, 1, 40);
  kibble.SelectFood();
  tw->wait(5.0);
  // The play need is still counting up when the meal's gain is due.
  root().value_change(root().Cat_Play_Value(), root().Cat_Play_Value() + 60, 1);
  tw->wait(1.0);
  EXPECT_EQ(root().FoodOfPen(), 0) << "the served points are gone all the same";
  tw->wait(3.0);
  EXPECT_EQ(root().Cat_Eat_Value(), 40);
}

TEST_F(Meal, TheGuidedFirstMealServesOneKibble) {
  open("Chinese", 3);
  prefs().setInt("cat1_items_10", 1);
  root().GoToEatingRoom();
  tw->frames(1);
  engine::Object& entry = tw->at("Canvas/toolbar/foods/Viewport/Content/food_item_(Clone)");
  entry.require<mp::FoodItem>().GuidePutfood();
  EXPECT_EQ(root().FoodOfPen(), 30);
  EXPECT_EQ(count(10), 0);
  EXPECT_EQ(cat().CatStateAnima, 1);
  EXPECT_EQ(cat().CatAnimaStep, 10);
  EXPECT_FALSE(entry.activeSelf());
  tw->wait(1.05);
  EXPECT_TRUE(kitchen("curfood/food_0").activeInHierarchy());
}

}  // namespace
