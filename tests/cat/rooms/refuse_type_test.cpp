// The refusal texts of the tooltip.
#include "cat/rooms/refuse_type.h"

#include <gtest/gtest.h>

namespace {

// Holds refuseText to its texts in two passes: six reasons are compared word for word in Chinese
// (true) and English (false), then every number from 0 to 9 must give some text and the numbers
// beside that range none.
TEST(RefuseType, EveryReasonHasItsTextInBothLanguages) {
  struct Case {
    mp::RefuseType type;
    const char* chinese;
    const char* english;
  };
  const Case cases[] = {
      {mp::RefuseType::NoEatFullToPlay, "饥饿值低于20%，不能去游乐场玩耍，带小猫去吃饭吧",
       "Kitten is too hungry to go to the funfair. Take it to eat."},
      {mp::RefuseType::NoShitFullToPlay, "便意值低于20%，不能去游乐场玩耍，带小猫去上厕所",
       "Puppy needs to poo.Can't go to the funfair. Take it to the bathroom."},
      {mp::RefuseType::NoBatheFullToMiniGame, "卫生值低于20%，不能去玩小游戏，带小猫去洗个澡",
       "Kitten is too dirty to play mini games.Take it to take a bath."},
      {mp::RefuseType::NoSleepFullToMiniGame, "睡眠值低于20%，不能去玩小游戏，带小猫去睡觉",
       "Kitten is too sleepy to play mini games. Take it to go to bed."},
      {mp::RefuseType::KittenBusy, "小猫正忙着呢，等一会儿再带它去吧",
       "Kitten is busy right now. Try again in a moment."},
      {mp::RefuseType::GiftBoxWaits, "礼物盒在等着小猫，先打开礼物盒吧",
       "A gift box is waiting for the kitten. Open it first."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mp::refuseText(c.type, true), c.chinese);
    EXPECT_EQ(mp::refuseText(c.type, false), c.english);
  }
  // Catches a reason that the table above leaves out. The bound is written by hand, so a new
  // reason numbered 10 needs it raised here, and the empty check for 10 below moved up with it.
  for (int i = 0; i < 10; ++i) {
    EXPECT_FALSE(mp::refuseText(static_cast<mp::RefuseType>(i), true).empty()) << i;
    EXPECT_FALSE(mp::refuseText(static_cast<mp::RefuseType>(i), false).empty()) << i;
  }
  EXPECT_TRUE(mp::refuseText(static_cast<mp::RefuseType>(10), false).empty());
  EXPECT_TRUE(mp::refuseText(static_cast<mp::RefuseType>(-1), true).empty());
}

}  // namespace
