// What the player reads after a damaged save was read back, in both languages.
#include "core/saved_state/recovered_words.h"

#include <gtest/gtest.h>

namespace {

using Values = std::map<std::string, engine::PrefsStore::Value>;

TEST(RecoveredWords, NameTheKittenAndTheGold) {
  struct Case {
    Values recovered;
    const char* english;
    const char* chinese;
  };
  // The two keys choose the sentence: both present, kitten alone, gold alone, or neither. Other
  // values, such as cat1_state_eat, count only as some progress, and an empty map gives no words
  // at all. Gold is grouped in thousands, so 1250 reads 1,250.
  const Case cases[] = {
      {{{"player_cat1", std::string("cat1")}, {"cat1_coin_golds", 1250}},
       "Your saved game was damaged, but your kitten and 1,250 gold were recovered.",
       "存档损坏了，不过小猫和1,250金币都找回来了。"},
      {{{"player_cat1", std::string("cat1")}},
       "Your saved game was damaged, but your kitten was recovered.",
       "存档损坏了，不过小猫找回来了。"},
      {{{"cat1_coin_golds", 1000000}},
       "Your saved game was damaged, but 1,000,000 gold were recovered.",
       "存档损坏了，不过1,000,000金币找回来了。"},
      {{{"cat1_state_eat", 40}},
       "Your saved game was damaged, but some of your progress was recovered.",
       "存档损坏了，不过一部分进度找回来了。"},
      {{}, "", ""},
  };
  for (const auto& c : cases) {
    // The second argument picks the language: false for English, true for Chinese.
    EXPECT_EQ(mp::recoveredWords(c.recovered, false), c.english);
    EXPECT_EQ(mp::recoveredWords(c.recovered, true), c.chinese);
  }
}

}  // namespace
