// TextController reads items, whole-number state rates and level thresholds of its own
// asset into the shared tables; it refuses keys the tables already hold.
#include "core/config/text_controller.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/config/config_reader.h"
#include "core/config/res.h"
#include "engine/core/world.h"

namespace {

using mp::Res;

// Runs TextController, and the ReadItemTexts function on its own, against the static tables of
// mp::Res in three states: empty, already filled by the main load, and filled before it. Both
// loaders add to the same item, state and property tables, so their order decides which one meets
// a repeated key. A direct call throws the ConfigError, while a fault in the component ends up in
// world.errors().
const std::filesystem::path kFixtures = std::filesystem::path(MP_SOURCE_DIR) / "tests/core/config/fixtures";

class TextControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { Res::resetForTests(); }
  void TearDown() override { Res::resetForTests(); }
  // The fixtures folder serves as the content folder, so the component finds its asset by file
  // name alone. Each test gets a new world and so starts with no errors.
  engine::World world{engine::WorldServices{kFixtures}};
};

TEST_F(TextControllerTest, ReadsItsThreeListsWhenCreated) {
  // No frame is run before the checks, so the tables must be filled by the time add returns.
  world.createObject("Texts").add<mp::TextController>("text_items.xml");
  // The message is built only when the assertion fails, so front() is not called on an empty list.
  ASSERT_TRUE(world.errors().empty()) << world.errors().front();
  EXPECT_EQ(Res::Item(10).Name, "猫粮");
  EXPECT_EQ(Res::ItemName(1, false), "Gold");
  EXPECT_FLOAT_EQ(Res::State(1).Eat, 2.f);
  EXPECT_FLOAT_EQ(Res::State(2).Sleep, -30.f);
  EXPECT_EQ(Res::Property(2).Exp, 51);
  EXPECT_EQ(Res::Property(2).RewardCount, 0) << "only level and exp are read";
  EXPECT_TRUE(Res::Property(2).ItemName.empty());
  EXPECT_TRUE(Res::TaskInfos.empty());
}

TEST_F(TextControllerTest, AfterTheMainLoadItsRowsCollideAndNothingChanges) {
  ASSERT_TRUE(Res::LoadOnce(std::filesystem::path(MP_SOURCE_DIR) / "content"));
  // The row is copied, so the later comparison is against the old value and not the table's row
  // against itself.
  mp::ItemInfo gold = Res::Item(1);
  size_t items = Res::ItemInfos.size();
  float awakeEat = Res::State(1).Eat;

  try {
    mp::ReadItemTexts(mp::ReadAssetText(kFixtures / "text_items.xml"), "text_items.xml", Res::ItemInfos,
                      Res::StateInfos, Res::PropertyInfos);
    FAIL() << "the repeated keys were accepted";
  } catch (const mp::ConfigError& e) {
    // The very first item repeats a key, so the read fails before any row of the asset could be
    // new. The state rates checked below must also keep their values.
    EXPECT_EQ(e.list(), "items");
    EXPECT_EQ(e.row(), 1);
    EXPECT_EQ(e.attribute(), "id");
  }
  EXPECT_EQ(Res::ItemInfos.size(), items);
  EXPECT_EQ(Res::Item(1).Name_e, gold.Name_e);
  EXPECT_FLOAT_EQ(Res::State(1).Eat, awakeEat);

  // Through the component the fault is reported by the world, naming the asset.
  world.createObject("Texts").add<mp::TextController>("text_items.xml");
  ASSERT_EQ(world.errors().size(), 1u);
  EXPECT_NE(world.errors()[0].find("text_items.xml"), std::string::npos) << world.errors()[0];
  EXPECT_EQ(Res::ItemInfos.size(), items);
}

TEST_F(TextControllerTest, BeforeTheMainLoadItsRowsStayAndRepeatedKeysStopTheLoad) {
  world.createObject("Texts").add<mp::TextController>("text_items.xml");
  ASSERT_TRUE(world.errors().empty()) << world.errors().front();

  // The game's own asset repeats item 1: the load stops there and installs nothing.
  try {
    // The main load does not clear what the controller stored, so its own item 1 meets the one
    // already there.
    Res::LoadOnce(std::filesystem::path(MP_SOURCE_DIR) / "content");
    FAIL() << "the repeated keys were accepted";
  } catch (const mp::ConfigError& e) {
    EXPECT_EQ(e.list(), "items");
    EXPECT_EQ(e.attribute(), "id");
    // The blank after the number keeps a message about key 10 from matching.
    EXPECT_NE(std::string(e.what()).find("key 1 "), std::string::npos) << e.what();
  }
  EXPECT_FALSE(Res::loaded());
  EXPECT_TRUE(Res::TaskInfos.empty());
  // These two are the controller's own items, 1 and 10. Nothing was added to them or taken away.
  EXPECT_EQ(Res::ItemInfos.size(), 2u);

  // An asset that repeats none of its keys loads, and the controller's rows stay.
  EXPECT_TRUE(Res::LoadOnce(kFixtures, "empty_lists.xml"));
  EXPECT_EQ(Res::Item(10).Name, "猫粮");
  EXPECT_EQ(Res::Property(2).Exp, 51);
}

// The main reader accepts a play rate of 0.3, but this one refuses fractions in the same field.
TEST_F(TextControllerTest, RatesMustBeWholeNumbers) {
  try {
    mp::ReadItemTexts(mp::ReadAssetText(kFixtures / "text_real_rate.xml"), "text_real_rate.xml", Res::ItemInfos,
                      Res::StateInfos, Res::PropertyInfos);
    FAIL();
  } catch (const mp::ConfigError& e) {
    EXPECT_EQ(e.list(), "states");
    EXPECT_EQ(e.attribute(), "play");
  }
  // SetUp left the table empty, so this shows that rows are held back until the whole asset has
  // been read.
  EXPECT_TRUE(Res::ItemInfos.empty()) << "the items read before the bad row are not kept";
}

}  // namespace
