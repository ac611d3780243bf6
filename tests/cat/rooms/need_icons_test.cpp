// The five need icons: each shows its need's percentage and selection mark, and while the
// kitten is busy none of them moves it, and the tooltip says why.
#include <gtest/gtest.h>

#include "core/house_fixture.h"
#include "economy/floating_labels.h"
#include "economy/show_effect.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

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

std::string tooltip() { return mp::ToolTip::instance->mText->text(); }
float tooltipAlpha() { return mp::ToolTip::instance->mCanvasGroup->alpha; }

TEST(NeedIcons, RefuseWhileTheKittenIsBusyAndTheTooltipSaysSo) {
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
    EXPECT_EQ(tooltip(), "小猫正忙着呢，等一会儿再带它去吧") << icon.path;
    EXPECT_FLOAT_EQ(tooltipAlpha(), 1.0f) << icon.path;
  }
}

// A returning player whose gift box is due: the box holds the kitten in the living room,
// so the sleep icon says to open the box first, and once it is opened the icon leads to
// the bedroom.
TEST(NeedIcons, AWaitingGiftBoxIsNamedAndOnceOpenedTheIconLeads) {
  House h({.rewardTaken = false}, {.language = "English"});
  h.tw.wait(4.1);
  ASSERT_EQ(h.cat().CatStateAnima, 11) << "the due gift box waits for the kitten";
  ASSERT_TRUE(h.tw.at("MainGame/AllGameObject/GiftBoxEffect/liwuhe").activeSelf());
  h.tw.click("Canvas/MainUI/sleep");
  EXPECT_EQ(h.root().roomid(), 0);
  EXPECT_FALSE(h.root().needTextShown(4));
  EXPECT_EQ(tooltip(), "A gift box is waiting for the kitten. Open it first.");
  EXPECT_FLOAT_EQ(tooltipAlpha(), 1.0f);

  h.tw.tap("GiftBox");
  // Each of the box's rewards shows in the popup in turn until the player has closed them all.
  auto& popup = h.root().object().require<mp::ShowEffect>();
  for (int i = 0; i < 40 && h.cat().CatStateAnima != 0; ++i) {
    h.tw.wait(0.5);
    if (popup.isShowing()) popup.CloseEffect();
  }
  ASSERT_EQ(h.cat().CatStateAnima, 0) << "the opened box frees the kitten";
  h.tw.click("Canvas/MainUI/sleep");
  EXPECT_EQ(h.root().roomid(), 2);
  EXPECT_TRUE(h.root().needTextShown(4));
}

}  // namespace
