// Wall clock in local time and UTC, and the two random draws.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/clock.h"
#include "engine/core/random.h"

TEST(Clock, LocalTimeFollowsTheTimeZone) {
  const char* old = std::getenv("TZ");
  // The value is copied because setenv may invalidate the pointer from getenv; later old serves
  // only to tell whether TZ was set.
  std::string saved = old ? old : "";
  setenv("TZ", "Asia/Shanghai", 1);
  // tzset makes the C library read the changed TZ.
  tzset();
  engine::ManualClock clock(0);
  clock.setLocal({2026, 3, 2, 4, 0, 0});
  // Shanghai is eight hours ahead of UTC, so 04:00 on 2 March is 20:00 on 1 March.
  EXPECT_EQ(clock.nowUtc(), (engine::DateTime{2026, 3, 1, 20, 0, 0, 0}));
  EXPECT_EQ(clock.nowLocal().hour, 4);
  clock.advanceWithFrame(3600);
  EXPECT_EQ(clock.nowLocal().hour, 5);
  // With this off, frames no longer move the clock and the hour stays at 5.
  clock.runsWithFrames = false;
  clock.advanceWithFrame(3600);
  EXPECT_EQ(clock.nowLocal().hour, 5);
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST(Clock, ParsesOnlyWholeMoments) {
  engine::DateTime d;
  EXPECT_TRUE(engine::parseDateTime("2026-12-23 04:00:01", d));
  EXPECT_EQ(d.toString(), "2026-12-23 04:00:01");
  // In turn: no time, month 13, hour 25, a trailing character, and nothing at all.
  for (const char* bad : {"2026-12-23", "2026-13-01 00:00:00", "2026-12-23 25:00:00", "2026-12-23 04:00:01x", ""})
    EXPECT_FALSE(engine::parseDateTime(bad, d)) << bad;
}

TEST(Random, WholeNumbersExcludeTheTopRealsIncludeIt) {
  engine::Random r(7);
  bool sawBottom = false, sawTop = false;
  for (int i = 0; i < 5000; ++i) {
    int v = r.range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    float f = r.range(0.0f, 1.0f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
    sawBottom |= v == 0;
    sawTop |= v == 2;
  }
  EXPECT_TRUE(sawBottom && sawTop);
  // Equal bounds leave no number below the top, so the bottom is returned.
  EXPECT_EQ(r.range(5, 5), 5) << "an empty range gives its bottom";
  engine::Random a(42), b(42);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000)) << "the same seed draws the same";
}
