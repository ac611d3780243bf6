// The five need icons: each shows its need's percentage and selection mark, and none of
// them reacts while the kitten is busy.
#include <gtest/gtest.h>

#include "core/house_fixture.h"
#include "engine/core/world.h"

namespace {

using house_test::House;

struct Icon {
  const char* path;
  int need;  // the need's gain type
  int mark;
};
constexpr Icon kIcons[] = {
    {"Canvas/MainUI/play", 1, 0},  {"Canvas/MainUI/eat", 2, 1},  {"Canvas/MainUI/sleep", 4, 4},
    {"Canvas/MainUI/bathe", 5, 3}, {"Canvas/MainUI/shit", 3, 2},
};

TEST(NeedIcons, ShowTheirTextAndMarkThenCloseAfterFourSeconds) {
  for (const Icon& icon : kIcons) {
    House h;
    h.tw.wait(4.1);  // the start-up closer has run
    h.tw.click(icon.path);
    EXPECT_TRUE(h.root().needTextShown(icon.need)) << icon.path;
    EXPECT_EQ(h.tw.at("GameMusic").childCount(), 1u) << icon.path << ": the button sound plays";
    for (int k = 0; k < 5; ++k) EXPECT_EQ(h.root().Select_State(k).activeSelf(), k == icon.mark) << icon.path;
    h.tw.wait(3.8);
    EXPECT_TRUE(h.root().needTextShown(icon.need)) << icon.path;
    h.tw.wait(0.3);
    EXPECT_FALSE(h.root().needTextShown(icon.need)) << icon.path;
  }
}

TEST(NeedIcons, DoNothingWhileTheKittenIsBusy) {
  for (const Icon& icon : kIcons) {
    House h;
    h.tw.wait(4.1);
    h.cat().CatStateAnima = 103;
    const size_t pendingBefore = h.tw.world().scheduler().size();
    // The living room's mark stands from the arrival; a busy kitten's click moves none.
    h.tw.click(icon.path);
    EXPECT_FALSE(h.root().needTextShown(icon.need)) << icon.path;
    for (int k = 0; k < 5; ++k) EXPECT_EQ(h.root().Select_State(k).activeSelf(), k == 0) << icon.path;
    // No closer was scheduled and no sound object was made.
    EXPECT_EQ(h.tw.world().scheduler().size(), pendingBefore) << icon.path;
    EXPECT_EQ(h.tw.at("GameMusic").childCount(), 0u) << icon.path;
  }
}

}  // namespace
