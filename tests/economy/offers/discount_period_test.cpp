// The discount's arithmetic: the pair drawn for a new period, the period rolled forward by
// whole days, the countdown's text and the gem price of a pack.
#include "economy/offers/discount_period.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"

namespace {

TEST(DiscountDraw, TwoDifferentPacksFromTheCandidatesAndASingleOneAlone) {
  engine::Random random(7);
  // Three records, the fewest the tables promise, leave one candidate: it is offered alone
  // instead of drawing for a second pack forever.
  EXPECT_EQ(mp::drawDiscountPair({3}, random), (std::pair<int, int>{3, mp::kNoPack}));
  EXPECT_EQ(mp::drawDiscountPair({}, random), (std::pair<int, int>{mp::kNoPack, mp::kNoPack}));
  for (const std::vector<int>& candidates : {std::vector<int>{3, 4}, std::vector<int>{3, 4, 5, 6, 7, 8}}) {
    std::set<int> seenFirst, seenSecond;
    for (int i = 0; i < 400; ++i) {
      auto [a, b] = mp::drawDiscountPair(candidates, random);
      ASSERT_NE(a, b);
      seenFirst.insert(a);
      seenSecond.insert(b);
    }
    const std::set<int> all(candidates.begin(), candidates.end());
    EXPECT_EQ(seenFirst, all) << "every candidate comes first some time";
    EXPECT_EQ(seenSecond, all) << "and second";
  }
}

TEST(DiscountPeriod, ARanOutPeriodMovesForwardByWholeDays) {
  constexpr double start = 1'000'000, hour = 3600;
  struct Case {
    const char* what;
    double now;
    double start, left;
    bool ranOut;
  };
  for (const Case& c :
       {Case{"five hours in", start + 5 * hour, start, 19 * hour, false},
        Case{"at its very end", start + 24 * hour, start, 0, false},
        Case{"two and a half days later", start + 60 * hour, start + 48 * hour, 12 * hour, true},
        Case{"a second after its end", start + 24 * hour + 1, start + 24 * hour, 24 * hour - 1, true},
        Case{"years later", start + 1000 * 24 * hour + hour, start + 1000 * 24 * hour, 23 * hour, true}}) {
    const mp::DiscountPeriod p = mp::rollDiscountPeriod(start, c.now, 24);
    EXPECT_DOUBLE_EQ(p.start, c.start) << c.what;
    EXPECT_DOUBLE_EQ(p.left, c.left) << c.what;
    EXPECT_EQ(p.ranOut, c.ranOut) << c.what;
  }
}

TEST(DiscountPeriod, CountdownTextAndGemPrices) {
  EXPECT_EQ(mp::discountCountdownText(23 * 3600 + 5 * 60 + 9), "23:5:9");
  EXPECT_EQ(mp::discountCountdownText(50 * 3600), "50:0:0");
  EXPECT_EQ(mp::discountCountdownText(0), "0:0:0");
  EXPECT_EQ(mp::wholeGems(29.9f), 29);
  EXPECT_EQ(mp::wholeGems(10.0f), 10);
  EXPECT_EQ(mp::wholeGems(0.99f), 0);
  EXPECT_EQ(mp::wholeGems(3e10f), 2147483647) << "a price past the 32-bit range stays in it";
}

}  // namespace
