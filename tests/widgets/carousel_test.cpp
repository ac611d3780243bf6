// The kitten-choice carousel on the start screen: its offsets, taps, arrows, drags and the
// glide that sets the chosen kitten.
#include <gtest/gtest.h>

#include "core/start/app_cache.h"
#include "core/start/loading.h"
#include "engine/ui/button.h"
#include "support/test_world.h"
#include "widgets/enhance_item.h"
#include "widgets/enhance_scroll_view.h"

namespace {

using testing_support::TestWorld;

constexpr const char* kSelect = "Canvas - Loading/Select";

struct Carousel {
  TestWorld tw;
  explicit Carousel(int startCenter = 0) {
    tw.loadScene("loading");
    view().startCenterIndex = startCenter;
    tw.frames(1);
    tw.click("Canvas - Loading/Start/start");
  }
  mp::EnhanceScrollView& view() { return tw.at(kSelect).require<mp::EnhanceScrollView>(); }
  int catId() { return tw.at("Canvas - Loading").require<mp::loading>().cat_id; }
  std::string entry(int i) { return std::string(kSelect) + "/Scroll View/cat_" + std::to_string(i); }
  mp::EnhanceItem& item(int i) { return tw.at(entry(i)).require<mp::EnhanceItem>(); }
  // The entry drawn largest, in the middle.
  int centred() {
    int best = -1;
    float scale = 0;
    for (int i = 0; i < 3; ++i)
      if (tw.at(entry(i)).localScale().x > scale) {
        scale = tw.at(entry(i)).localScale().x;
        best = i;
      }
    return best;
  }
};

TEST(Carousel, ThreeEntriesSpreadAroundTheCentreStartingAtTheFirst) {
  Carousel c;
  auto& v = c.view();
  EXPECT_NEAR(v.dFactor, 0.3333f, 1e-6f);
  EXPECT_EQ(v.mCenterIndex, 1);
  EXPECT_NEAR(c.item(2).CenterOffSet(), 0.3333f, 1e-6f);
  EXPECT_NEAR(c.item(1).CenterOffSet(), 0.0f, 1e-6f);
  EXPECT_NEAR(c.item(0).CenterOffSet(), -0.3333f, 1e-6f);
  EXPECT_EQ(c.catId(), 0);
  EXPECT_EQ(c.centred(), 0);
  EXPECT_FALSE(v.enableLerpTween);
  // The centre entry is drawn last, so it covers its neighbours.
  EXPECT_EQ(c.tw.at(c.entry(0)).siblingIndex(), 2);
  EXPECT_NEAR(c.tw.at(c.entry(0)).localPosition().x, 0.0f, 1e-3f);
  EXPECT_LT(c.tw.at(c.entry(2)).localPosition().x, 0.0f);
  EXPECT_GT(c.tw.at(c.entry(1)).localPosition().x, 0.0f);
}

TEST(Carousel, AnotherStartEntryShowsFirstThenGlidesToTheFirst) {
  Carousel c(2);
  EXPECT_EQ(c.catId(), 2);
  EXPECT_TRUE(c.view().enableLerpTween);
  c.tw.wait(0.1);
  EXPECT_EQ(c.catId(), 2);
  c.tw.wait(0.15);
  EXPECT_EQ(c.catId(), 0);
  EXPECT_EQ(c.centred(), 0);
}

TEST(Carousel, TapsChooseAnEntryButNotTheCentredOneNorDuringAGlide) {
  Carousel c;
  c.tw.click(c.entry(0));  // already centred
  EXPECT_FALSE(c.view().enableLerpTween);
  c.tw.click(c.entry(1));
  EXPECT_TRUE(c.view().enableLerpTween);
  c.item(2).OnClickEnhanceItem();  // while gliding: ignored
  c.tw.wait(0.25);
  EXPECT_EQ(c.catId(), 1);
  EXPECT_EQ(c.centred(), 1);
}

TEST(Carousel, ArrowsStepAndWrapBothWays) {
  Carousel c;
  const std::string right = std::string(kSelect) + "/right", left = std::string(kSelect) + "/left";
  for (int expected : {1, 2, 0, 1}) {
    c.tw.click(right);
    c.tw.wait(0.25);
    EXPECT_EQ(c.catId(), expected);
    EXPECT_EQ(c.centred(), expected);
  }
  for (int expected : {0, 2, 1}) {
    c.tw.click(left);
    c.tw.wait(0.25);
    EXPECT_EQ(c.catId(), expected);
    EXPECT_EQ(c.centred(), expected);
  }
}

TEST(Carousel, ADragGlidesToTheNearestEntry) {
  struct Case {
    float dx;
    int expected;
  };
  // 0.001 of the row per pixel; the next entry is a third of the row away.
  for (const Case& k : {Case{-100, 0}, Case{-250, 1}, Case{-420, 1}, Case{-560, 2}, Case{120, 0}, Case{260, 2}}) {
    Carousel c;
    c.tw.driver().drag(c.entry(0), k.dx, 0, 0.3);
    EXPECT_FALSE(c.view().canChangeItem);
    c.tw.wait(0.25);
    EXPECT_EQ(c.catId(), k.expected) << "drag by " << k.dx;
    EXPECT_EQ(c.centred(), k.expected) << "drag by " << k.dx;
    EXPECT_TRUE(c.view().canChangeItem);
    // Letting go was not also a tap: the entry's button works again for later taps.
    EXPECT_TRUE(c.tw.at(c.entry(0)).require<engine::Button>().enabled());
  }
}

TEST(Carousel, SnappingChoosesByTheFractionOfTheRowValue) {
  Carousel c;
  auto& v = c.view();
  struct Case {
    float value;
    int expected;
    float target;
  };
  // Below zero the row's value is measured from -0.5.
  for (const Case& k : {Case{0.55f, 1, 0.5f}, Case{0.9f, 0, 0.8333f}, Case{1.2f, 2, 1.1667f}, Case{-0.2f, 0, -0.1667f},
                        Case{-0.45f, 1, -0.5f}}) {
    v.curHorizontalValue = k.value;
    v.OnDragEnhanceViewEnd();
    EXPECT_NEAR(v.curHorizontalValue, k.target, 1e-3f) << k.value;
    c.tw.wait(0.25);
    EXPECT_EQ(c.catId(), k.expected) << k.value;
  }
}

}  // namespace
