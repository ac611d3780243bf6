// The five need icons: each shows its need's percentage and selection mark, and none of
// them reacts while the kitten is busy.
#include <gtest/gtest.h>

#include "core/game_root/house_fixture.h"
#include "engine/core/world.h"

namespace {

using house_test::House;

struct Icon {
  const char* path;
  bool mp::GameRoot::*flag;
  int mark;
};
constexpr Icon kIcons[] = {
    {"Canvas/MainUI/play", &mp::GameRoot::show_play_text, 0},
    {"Canvas/MainUI/eat", &mp::GameRoot::show_eat_text, 1},
    {"Canvas/MainUI/sleep", &mp::GameRoot::show_sleep_text, 4},
    {"Canvas/MainUI/bathe", &mp::GameRoot::show_bathe_text, 3},
    {"Canvas/MainUI/shit", &mp::GameRoot::show_shit_text, 2},
};

TEST(NeedIcons, ShowTheirTextAndMarkThenCloseAfterFourSeconds) {
  for (const Icon& icon : kIcons) {
    House h;
    h.tw.wait(4.1);  // the start-up closer has run
    h.tw.click(icon.path);
    EXPECT_TRUE(h.root().*icon.flag) << icon.path;
    EXPECT_EQ(h.tw.at("GameMusic").childCount(), 1u) << icon.path << ": the button sound plays";
    for (int k = 0; k < 5; ++k) EXPECT_EQ(h.root().Select_State[k]->activeSelf(), k == icon.mark) << icon.path;
    h.tw.wait(3.8);
    EXPECT_TRUE(h.root().*icon.flag) << icon.path;
    h.tw.wait(0.3);
    EXPECT_FALSE(h.root().*icon.flag) << icon.path;
  }
}

TEST(NeedIcons, DoNothingWhileTheKittenIsBusy) {
  for (const Icon& icon : kIcons) {
    House h;
    h.tw.wait(4.1);
    h.cat().CatStateAnima = 103;
    const size_t pendingBefore = h.tw.world().scheduler().size();
    h.tw.click(icon.path);
    EXPECT_FALSE(h.root().*icon.flag) << icon.path;
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(h.root().Select_State[k]->activeSelf()) << icon.path;
    // No closer was scheduled and no sound object was made.
    EXPECT_EQ(h.tw.world().scheduler().size(), pendingBefore) << icon.path;
    EXPECT_EQ(h.tw.at("GameMusic").childCount(), 0u) << icon.path;
  }
}

}  // namespace
