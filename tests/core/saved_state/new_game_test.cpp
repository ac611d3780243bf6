// The new-game values: every key, its kind and value, in the order they are written, and
// the keys of an earlier game that the step leaves alone.
#include "core/saved_state/new_game.h"

#include <gtest/gtest.h>

#include "core/saved_state/saved_keys.h"

namespace {

// Keeps the order of writes, which the memory store forgets.
class OrderedPrefs : public engine::MemoryPrefsStore {
 public:
  void setInt(const std::string& key, int value) override {
    writes.push_back(key + "=" + std::to_string(value));
    MemoryPrefsStore::setInt(key, value);
  }
  void setString(const std::string& key, const std::string& value) override {
    writes.push_back(key + "=\"" + value + "\"");
    MemoryPrefsStore::setString(key, value);
  }
  void setFloat(const std::string& key, float value) override {
    writes.push_back(key + "=" + std::to_string(value) + "f");
    MemoryPrefsStore::setFloat(key, value);
  }
  std::vector<std::string> writes;
};

TEST(NewGame, WritesEveryStartingValueInOrder) {
  OrderedPrefs prefs;
  mp::writeNewGame(prefs, 2);
  std::vector<std::string> expected{
      "player_cat1=\"cat1\"", "player_cat1_catid=2", "cat1_newplay_step=0",    "cat1_state_eat=20",
      "cat1_state_play=20",   "cat1_state_sleep=20", "cat1_state_bathe=20",    "cat1_state_shit=20",
      "cat1_coin_golds=0",    "cat1_coin_money=10",  "cat1_coin_magic=0",      "cat1_setting_music=0",
      "cat1_setting_sound=0", "cat1_property_cid=0", "cat1_property_exp=0",    "cat1_property_level=1",
      "cat1_prop_food=0",     "cat1_prop_litter=0",  "cat1_prop_flowerbath=0", "cat1_magic_count=2"};
  EXPECT_EQ(prefs.writes, expected);
}

TEST(NewGame, KeysOfAnEarlierGameItDoesNotWriteKeepTheirValues) {
  engine::MemoryPrefsStore prefs;
  prefs.setInt(mp::keys::kCoinGolds, 999);
  prefs.setInt(mp::keys::kPropertyLevel, 12);
  prefs.setInt("cat1_items_10", 5);
  prefs.setInt("cat1_task_id0", 3);
  prefs.setInt("cat1_colth_1_5", 1);
  prefs.setInt(mp::keys::kSignRewardGot, 4);
  prefs.setString(mp::keys::kLastLoginTime, "1767225600");
  mp::writeNewGame(prefs, 0);
  EXPECT_EQ(prefs.getInt(mp::keys::kCoinGolds), 0);
  EXPECT_EQ(prefs.getInt(mp::keys::kPropertyLevel), 1);
  EXPECT_EQ(prefs.getInt(mp::keys::kPlayerCatId), 0);
  EXPECT_EQ(prefs.getInt("cat1_items_10"), 5);
  EXPECT_EQ(prefs.getInt("cat1_task_id0"), 3);
  EXPECT_EQ(prefs.getInt("cat1_colth_1_5"), 1);
  EXPECT_EQ(prefs.getInt(mp::keys::kSignRewardGot), 4);
  EXPECT_EQ(prefs.getString(mp::keys::kLastLoginTime), "1767225600");
  EXPECT_EQ(prefs.snapshot().size(), 7u + 20u - 2u);  // two of the earlier keys were new-game keys
}

}  // namespace
