// The game's own configuration loads once per process and holds every row the game
// reads: levels, tasks of every kind at every level, the reward rows the rooms and
// panels name, the foods and toys the rooms know, and prices that make a pleasant game.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/config/res.h"

namespace {

using mp::Res;

const std::filesystem::path kContent = std::filesystem::path(MP_SOURCE_DIR) / "content";
constexpr int kTopLevel = 99;

class RealConfig : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Res::resetForTests();
    Res::LoadOnce(kContent);
  }
  static void TearDownTestSuite() { Res::resetForTests(); }
};

template <class T>
void expectKeysRun(const std::map<int, T>& table, int first, const char* name) {
  ASSERT_FALSE(table.empty()) << name;
  int expected = first;
  for (const auto& [key, row] : table) {
    EXPECT_EQ(key, expected) << name << " has a gap";
    expected = key + 1;
  }
}

bool isItem(int id) { return Res::ItemInfos.count(id) == 1; }

TEST_F(RealConfig, KeysRunWithoutGapsWhereReadersWalkThem) {
  expectKeysRun(Res::TaskInfos, 0, "tasks");
  expectKeysRun(Res::SignRewardInfos, 0, "signrewards");
  expectKeysRun(Res::RewardInfos, 1, "rewards");
  expectKeysRun(Res::FoodInfos, 1, "foods");
  expectKeysRun(Res::ToyInfos, 1, "toys");
  expectKeysRun(Res::ClothesInfos, 1, "clothes");
  expectKeysRun(Res::ShopGoldInfos, 1, "goodsgolds");
  expectKeysRun(Res::ShopMoneyInfos, 1, "goodsmoneys");
  expectKeysRun(Res::PromotionInfos, 1, "promotions");
  expectKeysRun(Res::UnLockedPropInfos, 1, "unlockprops");
  expectKeysRun(Res::PropertyInfos, 1, "propertys");
  EXPECT_FALSE(Res::FurnitureInfos.empty());
}

TEST_F(RealConfig, EveryLevelHasARowAndTheTopLevelIsFinal) {
  ASSERT_EQ(Res::PropertyInfos.rbegin()->first, kTopLevel);
  for (int level = 1; level < kTopLevel; ++level) {
    const mp::PropertyInfo& p = Res::Property(level);
    EXPECT_GT(p.Exp, 0) << level;
    if (level > 1) {
      EXPECT_GE(p.Exp, Res::Property(level - 1).Exp) << level;
    }
    EXPECT_GT(p.RewardCount, 0) << level;
  }
  // No amount of experience leaves the top level, so no row beyond it is ever looked up.
  EXPECT_EQ(Res::Property(kTopLevel).Exp, 2147483647);
}

TEST_F(RealConfig, EveryTaskKindCanBeDrawnAtEveryLevel) {
  for (const auto& [id, t] : Res::TaskInfos) {
    EXPECT_GE(t.Type, 1) << id;
    EXPECT_LE(t.Type, 6) << id;
    EXPECT_GT(t.Count, 0) << id;
    EXPECT_LE(t.Minlevel, t.Maxlevel) << id;
  }
  for (int level = 1; level <= kTopLevel; ++level)
    for (int type = 1; type <= 6; ++type) {
      bool found = false;
      for (const auto& [id, t] : Res::TaskInfos)
        found = found || (t.Type == type && t.Minlevel <= level && level <= t.Maxlevel);
      EXPECT_TRUE(found) << "no task of type " << type << " at level " << level;
    }
}

TEST_F(RealConfig, RewardRowsFitTheirReaders) {
  std::map<int, int> groupSize;
  for (const auto& [rid, r] : Res::RewardInfos) {
    ++groupSize[r.RewardGroup];
    EXPECT_TRUE(isItem(r.Itemid)) << "reward " << rid << " grants unknown item " << r.Itemid;
    EXPECT_GT(r.MiniReward, 0) << rid;
    EXPECT_LE(r.MiniReward, r.MaxReward) << rid;
  }
  for (int group : {1, 2, 3}) EXPECT_GE(groupSize[group], 3) << "lottery group " << group;
  for (int group : {10, 11, 12}) EXPECT_GE(groupSize[group], 3) << "gift-box group " << group;

  // The task, sofa, ice-box and fish/flower/bath rows must not be dealt by the lottery
  // or put in the gift box, which walk every row by group.
  const std::set<int> walkedGroups{1, 2, 3, 10, 11, 12};
  for (int rid : {45, 46, 47, 49, 66, 69}) {
    const mp::RewardInfo& r = Res::Reward(rid);
    EXPECT_EQ(walkedGroups.count(r.RewardGroup), 0u) << rid;
  }
  for (int rid : {45, 46, 47}) EXPECT_EQ(Res::Reward(rid).Itemid, 1) << "task rewards are paid in gold";
  // Sofa, fish tank, flower and bath draw below MaxReward, so the range must not be empty.
  for (int rid : {49, 69}) EXPECT_LT(Res::Reward(rid).MiniReward, Res::Reward(rid).MaxReward) << rid;
  for (int rid : {49, 66, 69}) EXPECT_GT(Res::Reward(rid).CD, 0) << rid;
}

TEST_F(RealConfig, FoodsAndToysAreTheOnesTheRoomsKnow) {
  std::set<int> bowl;
  int plates = 0;
  for (const auto& [id, f] : Res::FoodInfos) {
    EXPECT_TRUE(isItem(f.ItemId)) << id;
    EXPECT_GE(f.ItemId, 3) << "food item ids are 3 to 49";
    EXPECT_LE(f.ItemId, 49) << "food item ids are 3 to 49";
    EXPECT_GT(f.Hunger, 0) << id;
    EXPECT_GT(f.Gold, 0) << id;
    EXPECT_GE(f.UnLocked, 1) << id;
    int item = f.ItemId;
    if (item == 10 || item == 11 || item == 12 || (item >= 17 && item <= 20))
      bowl.insert(item);
    else
      ++plates;
  }
  EXPECT_EQ(bowl, (std::set<int>{10, 11, 12, 17, 18, 19, 20}));
  EXPECT_GT(plates, 0);
  // The tutorial feeds item 10 and redraws the bar with food record 1.
  EXPECT_EQ(Res::Food(1).ItemId, 10);
  EXPECT_EQ(Res::Food(1).UnLocked, 1);

  // A locked food or toy sells one unit early for a tenth of its price in gems; it must
  // never be free.
  for (int id = 1; id <= static_cast<int>(Res::FoodInfos.size()) - 2; ++id) EXPECT_GE(Res::Food(id).Gold / 10, 1) << id;
  for (const auto& [id, t] : Res::ToyInfos) EXPECT_GE(t.Gold / 10, 1) << id;

  ASSERT_EQ(Res::ToyInfos.size(), 9u);
  EXPECT_EQ(Res::Toy(1).ItemId, 53) << "the tutorial's toy step plays the ball, item 53";
  for (const auto& [id, t] : Res::ToyInfos) {
    EXPECT_TRUE(isItem(t.ItemId)) << id;
    EXPECT_GT(t.ItemId, 50) << "toy item ids are above 50";
    EXPECT_GT(t.Hunger, 0) << id;
    EXPECT_GT(t.Gold, 0) << id;
  }
}

TEST_F(RealConfig, ClothesFillAllFiveSlots) {
  std::map<int, int> perSlot;
  for (const auto& [id, c] : Res::ClothesInfos) {
    ++perSlot[c.Type];
    EXPECT_GE(c.BuyType, 0) << id;
    EXPECT_LE(c.BuyType, 2) << id;
    if (c.BuyType == 1) {
      EXPECT_GT(c.Gold, 0) << id;
    }
    if (c.BuyType == 2) {
      EXPECT_GT(c.Coin, 0) << id;
    }
  }
  for (int slot = 1; slot <= 5; ++slot) {
    EXPECT_GE(perSlot[slot], 2) << slot;
    EXPECT_LE(perSlot[slot], 16) << "the kitten model shows at most 16 per slot";
  }
  EXPECT_EQ(perSlot.size(), 5u);
}

TEST_F(RealConfig, SignInCoversSevenDaysAndTheFirstCyclePicksOneRowPerDay) {
  std::set<int> days;
  int day = 1;
  for (const auto& [pid, s] : Res::SignRewardInfos) {
    days.insert(s.Day);
    EXPECT_TRUE(isItem(s.ItemId)) << pid;
    EXPECT_GT(s.Number, 0) << pid;
    if (s.Day == day) ++day;  // the walk of the first assignment
  }
  EXPECT_EQ(days, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(day, 8) << "the first cycle must find a row for each day in day order";
}

TEST_F(RealConfig, ShopPacksAndOffersFitTheStore) {
  for (const auto& [id, g] : Res::ShopGoldInfos) {
    EXPECT_GT(g.NeedStone, 0) << id;
    EXPECT_GT(g.Gold, 0) << id;
  }
  ASSERT_EQ(Res::ShopMoneyInfos.size(), 5u);
  const float prices[] = {0.99f, 1.99f, 4.99f, 9.99f, 19.99f};  // the store's five products
  for (int id = 1; id <= 5; ++id) {
    EXPECT_FLOAT_EQ(Res::ShopMoney(id).Money, prices[id - 1]) << id;
    EXPECT_GT(Res::ShopMoney(id).Stone, 0) << id;
    if (id > 1) {
      EXPECT_GT(Res::ShopMoney(id).Stone, Res::ShopMoney(id - 1).Stone);
    }
  }

  ASSERT_GE(Res::PromotionInfos.size(), 3u);
  const mp::PromotionInfo& discount = Res::Promotion(2);
  EXPECT_EQ(discount.ItemId, 2) << "row 2 is the discount gem pack";
  EXPECT_NE(discount.USAType, 1);
  for (const auto& [id, p] : Res::PromotionInfos) {
    EXPECT_TRUE(isItem(p.ItemId)) << id;
    EXPECT_GT(p.Number, 0) << id;
    EXPECT_GT(p.Time, 0) << id;
    EXPECT_LE(p.USAMoney, p.USAOriginal) << id;
    // A store purchase always credits row 2's gems, so a money pack must offer exactly that.
    if (p.USAType != 1) {
      EXPECT_EQ(p.ItemId, 2) << id;
      EXPECT_EQ(p.Number, discount.Number) << id;
      EXPECT_FLOAT_EQ(p.USAMoney, 0.99f) << id;
    }
  }
}

TEST_F(RealConfig, UnlockAnnouncementsMatchTheShop) {
  std::map<int, int> perLevel;
  for (const auto& [id, u] : Res::UnLockedPropInfos) {
    ++perLevel[u.UnLocked];
    int level = -1;
    for (const auto& [fid, f] : Res::FoodInfos)
      if (f.ItemId == u.PropId) level = f.UnLocked;
    for (const auto& [tid, t] : Res::ToyInfos)
      if (t.ItemId == u.PropId) level = t.UnLocked;
    EXPECT_EQ(level, u.UnLocked) << "unlock row " << id << " announces prop " << u.PropId;
  }
  for (const auto& [level, n] : perLevel) EXPECT_LE(n, 2) << "the level-up popup shows one or two props";
}

TEST_F(RealConfig, StatesMakeNeedsLastHours) {
  const mp::StateInfo& awake = Res::State(1);
  const mp::StateInfo& asleep = Res::State(2);
  const mp::StateInfo& away = Res::State(4);
  // From full to the wish line (20) takes at least four hours awake.
  for (float rate : {awake.Play, awake.Eat, awake.Bathe, awake.Shit, awake.Sleep}) {
    EXPECT_GT(rate, 0.f);
    EXPECT_GE(80.f / rate, 240.f);
  }
  EXPECT_LT(asleep.Sleep, 0.f) << "sleep is won back while asleep";
  // A night away (8 hours) costs no need more than 60 points.
  for (float rate : {away.Play, away.Eat, away.Bathe, away.Shit, away.Sleep}) EXPECT_LE(rate * 480.f, 60.f);
}

TEST_F(RealConfig, EveryItemHasChineseAndEnglishTexts) {
  for (const auto& [id, item] : Res::ItemInfos) {
    EXPECT_FALSE(item.Name.empty()) << id;
    EXPECT_FALSE(item.Name_e.empty()) << id;
    EXPECT_FALSE(item.Text.empty()) << id;
    EXPECT_FALSE(item.Text_e.empty()) << id;
  }
  EXPECT_EQ(Res::ItemName(53, true), "小皮球");
  EXPECT_EQ(Res::ItemName(53, false), "Ball");
  EXPECT_EQ(Res::ItemText(1, false), "Coins for food, toys and clothes.");
}

TEST_F(RealConfig, AMissingKeyIsAnErrorAtTheLookup) {
  try {
    Res::Reward(100000);
    FAIL();
  } catch (const mp::ConfigError& e) {
    EXPECT_NE(std::string(e.what()).find("RewardInfos"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("100000"), std::string::npos) << e.what();
  }
  EXPECT_THROW(Res::Toy(0), mp::ConfigError);
  EXPECT_THROW(Res::State(3000), mp::ConfigError);
}

TEST(ConfigLoad, ASecondLoadKeepsTheFirstTables) {
  Res::resetForTests();
  std::filesystem::path fixtures = std::filesystem::path(MP_SOURCE_DIR) / "tests/core/config/fixtures";
  EXPECT_TRUE(Res::LoadOnce(kContent));
  size_t tasks = Res::TaskInfos.size();
  const mp::TaskInfo* first = &Res::Task(0);
  // Entering the house again (after a mini-game) asks again; even another asset is not read.
  EXPECT_FALSE(Res::LoadOnce(kContent));
  EXPECT_FALSE(Res::LoadOnce(fixtures, "empty_lists.xml"));
  EXPECT_EQ(Res::TaskInfos.size(), tasks);
  EXPECT_EQ(&Res::Task(0), first);
  Res::resetForTests();
}

TEST(ConfigLoad, EmptyListsGiveEmptyTablesAndCountAsLoaded) {
  Res::resetForTests();
  std::filesystem::path fixtures = std::filesystem::path(MP_SOURCE_DIR) / "tests/core/config/fixtures";
  EXPECT_TRUE(Res::LoadOnce(fixtures, "empty_lists.xml"));
  EXPECT_TRUE(Res::TaskInfos.empty());
  EXPECT_TRUE(Res::RewardInfos.empty());
  EXPECT_FALSE(Res::LoadOnce(kContent)) << "an asset without tasks is still a finished load";
  Res::resetForTests();
}

TEST(ConfigText, OnlyTheFirstListOfANameIsReadAndOtherNodesAreIgnored) {
  // Lists in any order, a second <foods>, unknown elements and attributes.
  const char* xml = R"(<anything>
    <unlockprops/><promotions/><goodsmoneys/><goodsgolds/><signrewards/><furnitures/>
    <clothes/><toys/><rewards/><propertys/><states/><items/><tasks/>
    <notes colour="red"><food id="9"/></notes>
    <foods>
      <food id="1" itemid="10" hunger="30" gold="20" unlocked="1" name="猫粮" iapname="" moneytype="1" extra="x"/>
      <drink id="2"/>
    </foods>
    <foods>
      <food id="1" itemid="10" hunger="30" gold="20" unlocked="1" name="again" iapname="" moneytype="1"/>
      <food id="2"/>
    </foods>
  </anything>)";
  mp::ConfigTables t = mp::ReadConfigText(xml, "memory");
  ASSERT_EQ(t.FoodInfos.size(), 1u);
  EXPECT_EQ(t.FoodInfos.at(1).Name, "猫粮");
  EXPECT_EQ(t.FoodInfos.at(1).IapName, "");
}

}  // namespace
