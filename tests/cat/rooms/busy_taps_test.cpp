// The main screen's buttons and the living room's doors to the mini-games while a due gift
// box holds the kitten: nothing opens and the tooltip says why, with the need icons'
// words; once the kitten is free the same tap opens what it names.
#include <gtest/gtest.h>

#include "core/house_fixture.h"
#include "economy/floating_labels.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace {

using house_test::House;

struct Tap {
  const char* what;  // a canvas button's path, or a collider of the house
  bool collider;
  const char* panel;  // what it opens for a free kitten
};
const Tap kTaps[] = {
    {"Canvas/MainUI/cointool/magic", false, "Canvas/MagicCat"},
    {"Canvas/MainUI/cointool/sign", false, "Canvas/SignReward"},
    {"Canvas/MainUI/cointool/task", false, "Canvas/Task"},
    {"Canvas/MainUI/cointool/setting", false, "Canvas/Discount"},
    {"game_machines", true, "Canvas/LittleGame"},
    {"GoToJigsaw", true, "Canvas/Jigsaw"},
};

TEST(BusyTaps, WhileTheGiftBoxWaitsEachMainScreenTapSaysSoAndOnceFreeItOpens) {
  for (const Tap& t : kTaps) {
    House h({.rewardTaken = false}, {.language = "English"});
    h.tw.wait(4.1);
    ASSERT_EQ(h.cat().CatStateAnima, 11) << "the due gift box waits for the kitten";
    auto tap = [&] {
      if (t.collider)
        h.tw.tap(t.what);
      else
        h.tw.click(t.what);
      h.tw.frames(2);
    };
    tap();
    mp::ToolTip& tip = *mp::ToolTip::instance;
    EXPECT_FALSE(h.tw.at(t.panel).activeInHierarchy()) << t.what;
    EXPECT_EQ(tip.mText->text(), "A gift box is waiting for the kitten. Open it first.") << t.what;
    EXPECT_FLOAT_EQ(tip.mCanvasGroup->alpha, 1.0f) << t.what;
    EXPECT_EQ(h.cat().CatStateAnima, 11) << t.what << " let the kitten go from its box";

    h.cat().CatStateAnima = 0;
    tap();
    EXPECT_TRUE(h.tw.at(t.panel).activeInHierarchy()) << t.what << " keeps its panel shut for a free kitten";
    EXPECT_TRUE(h.tw.world().errors().empty()) << t.what << ": " << h.tw.world().errors().front();
  }
}

}  // namespace
