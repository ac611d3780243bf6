// Time away: the needs lose what the minutes away would have cost, at the start of the
// house and after a pause, and the login run is counted.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/config/data_helper.h"
#include "core/house_fixture.h"
#include "core/saved_state/saved_keys.h"
#include "engine/core/world.h"
#include "media/game_pay.h"
#include "support/need_rates.h"

namespace {

using house_test::House;
using house_test::SavedGame;
using house_test::TablesGuard;

SavedGame awayGame(int need) {
  SavedGame g;
  g.level = 80;
  g.play = g.eat = g.sleep = g.bathe = g.shit = need;
  return g;
}

// Every need costs one point a minute while the game is closed.
void oneAMinuteAway() {
  // Entry 4 of the table holds the rates for the time the game is closed. The table is static, so
  // a test that changes it holds a TablesGuard around the change.
  mp::StateInfo& away = mp::Res::StateInfos[4];
  away.Play = away.Eat = away.Bathe = away.Shit = away.Sleep = 1.0f;
}

TEST(OfflineLoss, MinutesRoundHalvesToEven) {
  struct Case {
    double minutesAway;
    int loss;
  };
  // Exact halves go to the even neighbour: 89.5 and 90.5 both cost 90, 91.5 costs 92 and 2.5 costs
  // 2. Ordinary rounding up would cost 91 and 3 for the second and the last.
  for (const Case& c : {Case{89.5, 90}, Case{90.5, 90}, Case{91.5, 92}, Case{0.4, 0}, Case{2.5, 2}}) {
    TablesGuard guard;
    oneAMinuteAway();
    // The callback prepares the saved data before the house starts, since the loss is worked out
    // during the start.
    House h(awayGame(100), {}, [&](House& house) {
      house.tw.clock().runsWithFrames = false;  // the minutes away stay exact halves
      // The stamp is stored in whole seconds, so the cases are chosen to be whole seconds long:
      // 90.5 minutes is 5430 s and 0.4 minutes is 24 s. The cast then does not shift a half.
      const double then = house.tw.clock().now() - c.minutesAway * 60.0;
      house.prefs().setString(mp::keys::kOfflineTime, std::to_string(static_cast<long long>(then)));
    });
    EXPECT_EQ(h.root().Cat_Play_Value(), 100 - c.loss) << c.minutesAway;
    EXPECT_EQ(h.root().Cat_Sleep_Value(), 100 - c.loss) << c.minutesAway;
    // This one is read from the store, to show that the loss is saved and not only held by the
    // running house.
    EXPECT_EQ(h.prefs().getInt(mp::keys::kStateShit), 100 - c.loss) << c.minutesAway;
    // The stamp now says "running".
    EXPECT_NEAR(std::stod(h.prefs().getString(mp::keys::kOfflineTime)), h.tw.clock().now(), 1.0);
  }
}

// The rate is the decimal the configuration wrote: 0.05 × 90 is exactly 4.5, which goes
// to the even 4 (a float rate widened to double would read 4.5000000067 and cost 5).
struct DecimalLoss {
  float rate;
  int minutes;
  int loss;
};
// The products are 4.5, 2.5, 4.5, 1.5 and 3.5, giving 4, 2, 4, 2 and 4. Widening the float goes
// wrong in both directions: 0.1f is slightly above 0.1 and would cost 3, while 0.7f is slightly
// below 0.7, so 3.4999999 would cost 3 instead of 4.
constexpr DecimalLoss kDecimalLosses[] = {{0.05f, 90, 4}, {0.1f, 25, 2}, {0.3f, 15, 4}, {0.3f, 5, 2}, {0.7f, 5, 4}};

TEST(OfflineLoss, DecimalRatesRoundTheirExactProductHalvesToEven) {
  for (const DecimalLoss& c : kDecimalLosses) {
    TablesGuard guard;
    mp::StateInfo& away = mp::Res::StateInfos[4];
    away.Play = away.Eat = away.Bathe = away.Shit = away.Sleep = c.rate;
    House h(awayGame(100), {}, [&](House& house) {
      house.tw.clock().runsWithFrames = false;
      const double then = house.tw.clock().now() - c.minutes * 60.0;
      house.prefs().setString(mp::keys::kOfflineTime, std::to_string(static_cast<long long>(then)));
    });
    EXPECT_EQ(h.root().Cat_Play_Value(), 100 - c.loss) << c.rate << " x " << c.minutes;
    EXPECT_EQ(h.root().Cat_Shit_Value(), 100 - c.loss) << c.rate << " x " << c.minutes;
  }
}

TEST(Pause, DecimalRatesRoundTheirExactProductHalvesToEven) {
  for (const DecimalLoss& c : kDecimalLosses) {
    House h(awayGame(100));
    h.stillRates();
    testing_support::setRate(h.root(), &mp::NeedRates::eat, c.rate);
    // The first resume counts as the launch and costs nothing. Without this line the resume after
    // the pause would be taken for it, and no loss would show.
    h.tw.world().sendApplicationPause(false);  // the launch's own report
    h.tw.world().sendApplicationPause(true);
    h.tw.clock().advance(c.minutes * 60.0);
    h.tw.world().sendApplicationPause(false);
    EXPECT_EQ(h.root().Cat_Eat_Value(), 100 - c.loss) << c.rate << " x " << c.minutes;
  }
}

TEST(OfflineLoss, AClockSetBackRaisesTheNeedsAsGains) {
  TablesGuard guard;
  oneAMinuteAway();
  House h(awayGame(20), {}, [](House& house) {
    // A stamp 30 minutes ahead makes the time away -30, so the loss turns into a gain: 20 + 30 =
    // 50.
    const double future = house.tw.clock().now() + 30 * 60.0;
    house.prefs().setString(mp::keys::kOfflineTime, std::to_string(static_cast<long long>(future)));
  });
  EXPECT_EQ(h.root().Cat_Eat_Value(), 50);
  // Points gained bring experience, one each: five needs times 30 points is 150.
  EXPECT_EQ(h.root().Cat_Exp_Value(), 5 * 30);
}

TEST(OfflineLoss, NoStampNoLossAndTheGuideSkipsIt) {
  TablesGuard guard;
  oneAMinuteAway();
  // With no stamp there is nothing to count from, so the needs stay as saved, and the start writes
  // the first stamp.
  House fresh(awayGame(100));
  EXPECT_EQ(fresh.root().Cat_Play_Value(), 100);
  EXPECT_TRUE(fresh.prefs().hasKey(mp::keys::kOfflineTime));

  SavedGame g = awayGame(100);
  // The stamp below is 600 s old, which would cost 10 points at one a minute. During the guide the
  // needs stay at 100.
  g.guideStep = 20;
  House guided(g, {}, [](House& house) {
    house.prefs().setString(mp::keys::kOfflineTime,
                            std::to_string(static_cast<long long>(house.tw.clock().now() - 600)));
  });
  EXPECT_EQ(guided.root().Cat_Play_Value(), 100);
}

TEST(OfflineLoss, ABrokenStampStopsTheStartAndIsKept) {
  struct Case {
    const char* name;
    std::function<void(engine::PrefsStore&)> write;
    const char* named;  // what the error quotes
  };
  const Case cases[] = {
      {"a word", [](engine::PrefsStore& p) { p.setString(mp::keys::kOfflineTime, "soon"); }, "\"soon\""},
      {"an empty text", [](engine::PrefsStore& p) { p.setString(mp::keys::kOfflineTime, ""); }, "\"\""},
      {"a float", [](engine::PrefsStore& p) { p.setFloat(mp::keys::kOfflineTime, 12.5f); }, mp::keys::kOfflineTime},
  };
  for (const Case& c : cases) {
    // The stamp is planted before the start, which has to read it. Each of the three forms must
    // end in a reported error and not in a guessed time.
    House h(
        awayGame(100), {}, [&](House& house) { c.write(house.prefs()); }, false);
    ASSERT_FALSE(h.tw.world().errors().empty()) << c.name;
    // The error must help to find the bad entry: it quotes the text that could not be read, or
    // names the key when the value has the wrong type.
    EXPECT_NE(h.tw.world().errors().front().find(c.named), std::string::npos) << h.tw.world().errors().front();
    // The stamp is neither removed nor are the needs touched, so the saved game stays as it was.
    EXPECT_TRUE(h.prefs().hasKey(mp::keys::kOfflineTime)) << c.name;
    EXPECT_EQ(h.prefs().getInt(mp::keys::kStatePlay), 100) << c.name;
    // The start stopped there: the house does not tick on a half-made controller.
    h.tw.wait(1.0);
    EXPECT_EQ(h.prefs().getInt(mp::keys::kStatePlay), 100) << c.name;
  }
}

TEST(OfflineLoss, AStampSavedAsAWholeNumberCounts) {
  TablesGuard guard;
  oneAMinuteAway();
  House h(awayGame(100), {}, [](House& house) {
    // The stamp is normally a text, but an integer entry is read as well. The second or so that
    // the start may take disappears in the rounding to 10 minutes.
    house.prefs().setInt(mp::keys::kOfflineTime, static_cast<int>(house.tw.clock().now() - 10 * 60));
  });
  EXPECT_EQ(h.root().Cat_Eat_Value(), 90);
}

TEST(OfflineLoss, DecadesAwayEmptyTheNeedsWithoutOverflow) {
  TablesGuard guard;
  mp::StateInfo& away = mp::Res::StateInfos[4];
  away.Play = away.Eat = away.Bathe = away.Shit = away.Sleep = 1000.0f;
  // This is the smallest 32-bit number, a moment long before 1970. Up to 1970 alone it makes about
  // 35.8 million minutes, and times 1000 that is far beyond a 32-bit integer. The loss must still
  // end at 0 and not wrap round into a gain.
  House h(awayGame(100), {}, [](House& house) { house.prefs().setString(mp::keys::kOfflineTime, "-2147483648"); });
  EXPECT_EQ(h.root().Cat_Play_Value(), 0);
  EXPECT_EQ(h.root().Cat_Sleep_Value(), 0);
}

TEST(Pause, FirstResumeIsTheLaunchAndLaterOnesCost) {
  House h(awayGame(100));
  h.stillRates();
  auto& r = h.root();
  testing_support::setRate(r, &mp::NeedRates::play, 1);
  // Ten minutes pass before the first resume and cost nothing, although the rate is set; a pause
  // heard before the launch's own resume does not count.
  h.tw.world().sendApplicationPause(true);
  h.tw.clock().advance(10 * 60);
  h.tw.world().sendApplicationPause(false);  // the first resume this controller hears
  EXPECT_EQ(r.Cat_Play_Value(), 100);
  h.tw.world().sendApplicationPause(true);
  h.tw.clock().advance(10 * 60 + 25);  // 10.4 minutes round to 10
  h.tw.world().sendApplicationPause(false);
  EXPECT_EQ(r.Cat_Play_Value(), 90);
  EXPECT_EQ(r.Cat_Eat_Value(), 100);
  // A second resume without a pause between costs nothing more.
  h.tw.world().sendApplicationPause(false);
  EXPECT_EQ(r.Cat_Play_Value(), 90);
  // The decay timer kept its phase.
  EXPECT_DOUBLE_EQ(r.decayTimers().play, 1.0);
  // A pause taken during the guide left no moment to count from.
  r.updateGuideStep(15);
  h.tw.world().sendApplicationPause(true);
  r.updateGuideStep(50);
  h.tw.clock().advance(30 * 60);
  h.tw.world().sendApplicationPause(false);
  EXPECT_EQ(r.Cat_Play_Value(), 90);
}

TEST(Stamps, SecondsSinceTheEpochBothWays) {
  // Fractions are cut towards zero, so -1.5 becomes -1 and not -2.
  EXPECT_EQ(mp::GameRoot::DateTimeToStamp(1767225600.75), 1767225600);
  EXPECT_EQ(mp::GameRoot::DateTimeToStamp(-1.5), -1);
  EXPECT_DOUBLE_EQ(mp::GameRoot::StampToDateTime("1767225600"), 1767225600.0);
  // The whole text must be a number; reading just the leading 12 would hide a damaged stamp.
  EXPECT_THROW(mp::GameRoot::StampToDateTime("12ab"), std::exception);
  EXPECT_THROW(mp::GameRoot::StampToDateTime(""), std::exception);
  // 3.0e9 is above 2147483647, the largest 32-bit integer, and is refused instead of wrapping to a
  // negative time.
  EXPECT_THROW(mp::GameRoot::DateTimeToStamp(3.0e9), std::exception);
}

TEST(LoginLog, CountsOnlyNextDayLogins) {
  struct Case {
    const char* name;
    bool hasLast;
    double sinceLast;  // seconds since the last counted login
    int timesBefore;
    int timesAfter;
    bool lastMoves;
    const char* token;  // what the host hears, "" for nothing
  };
  const double day = 86400;
  // A login counts when the last counted one lies between one and two days back: 1.9 days adds
  // one, two days and 5 s does not, and neither does a clock set back. The host hears a token when
  // the count reaches 1, 3 or 7, so the fourth login is counted silently.
  const Case cases[] = {{"first", false, 0, 0, 1, true, "t1"},
                        {"same day", true, 3600, 2, 2, false, ""},
                        {"next day, third", true, day + 60, 2, 3, true, "t2"},
                        {"next day, fourth", true, day + 60, 3, 4, true, ""},
                        {"next day, seventh", true, day * 1.9, 6, 7, true, "t3"},
                        {"two days", true, 2 * day + 5, 2, 2, false, ""},
                        {"clock back", true, -0.5 * day, 2, 2, false, ""}};
  for (const Case& c : cases) {
    // The callback fills this in, and it is kept outside so that the stored stamp can be compared
    // with it after the start.
    long long last = 0;
    House h({}, {}, [&](House& house) {
      mp::GamePay::GetInstance(house.tw.world())
          .setEventTable({{"loginfor_1d", 0, "t1"}, {"loginfor_2d", 0, "t2"}, {"loginfor_3d", 0, "t3"}});
      // A first login has neither a stamp nor a count, so the callback leaves both keys unset.
      if (!c.hasLast) return;
      last = static_cast<long long>(house.tw.clock().now() - c.sinceLast);
      house.prefs().setString(mp::keys::kLastLoginTime, std::to_string(last));
      house.prefs().setInt(mp::keys::kLoginTimes, c.timesBefore);
    });
    EXPECT_EQ(h.prefs().getInt(mp::keys::kLoginTimes), c.timesAfter) << c.name;
    const long long stored = std::stoll(h.prefs().getString(mp::keys::kLastLoginTime));
    // The stamp moves only with a counted login. If an uncounted one an hour later moved it, the
    // wait for the next day would start over each time.
    if (c.lastMoves)
      EXPECT_NEAR(stored, h.tw.clock().now(), 2.0) << c.name;
    else
      EXPECT_EQ(stored, last) << c.name;
    std::vector<engine::HostCall> events;
    // The start makes other host calls too, so only the tracking events are picked out.
    for (const auto& call : h.tw.host().calls)
      if (call.method == "trackEvent") events.push_back(call);
    // An empty token starts with the terminating zero, so it takes the branch that expects no
    // event.
    if (*c.token) {
      ASSERT_EQ(events.size(), 1u) << c.name;
      EXPECT_EQ(events[0].args, (std::vector<std::string>{c.token, ""})) << c.name;
    } else {
      EXPECT_TRUE(events.empty()) << c.name;
    }
  }
}

}  // namespace
