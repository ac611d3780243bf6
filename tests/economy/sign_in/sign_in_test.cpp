// The seven-day sign-in in the house: one claim per calendar day along the cycle, the
// panel's looks, a new cycle after the seventh day, and days the tables cannot pay.
#include <gtest/gtest.h>

#include <string>

#include "core/config/data_helper.h"
#include "core/config/res.h"
#include "core/saved_state/saved_keys.h"
#include "economy/sign_in/sign_reward.h"
#include "engine/ui/text.h"
#include "support/test_house.h"

namespace {

using testing_support::SavedGame;
using testing_support::TestHouse;
using testing_support::TestWorldOptions;

// The house started again on another day, on the same saved game.
void restartAt(TestHouse& h, const std::string& localTime) {
  // The clock is set before the scene loads, because the start of the house decides whether a
  // claim is due. The saved game stays as it was.
  h.tw.setLocalTime(localTime);
  h.tw.loadScene("playball");
  h.tw.frames(1);
}

// Reads the object's own switch, so the panel's parts can be checked even while the panel itself
// is shut.
bool active(TestHouse& h, const std::string& path) { return h.tw.at("Canvas/SignReward/" + path).activeSelf(); }

// Gives 0 when no day is highlighted, the day when there is one, and -1 when there are several:
// with days 2 and 5 lit, day becomes 2 and then -1, which matches no expected day.
int highlightedDay(TestHouse& h) {
  int day = 0;
  for (int d = 1; d <= 7; ++d)
    if (active(h, "Day" + std::to_string(d) + "/sevenday")) day = day == 0 ? d : -1;
  return day;
}

int claimedDays(TestHouse& h) {
  int n = 0;
  for (int d = 1; d <= 7; ++d) n += active(h, "Day" + std::to_string(d) + "/Got") ? 1 : 0;
  return n;
}

// The host is sent an event's token and not its flag, so the flag is first looked up in the event
// table. An unreadable table or an unknown flag gives false and fails the caller's check. The
// calls are read without being emptied, so earlier ones count too.
bool tracked(TestHouse& h, const std::string& flag) {
  const auto table = mp::DataHelper::ReadEventTable(h.tw.world().contentDir());
  const mp::EventInfo* e = table ? mp::DataHelper::FindEvent(*table, flag) : nullptr;
  if (!e) return false;
  for (const auto& c : h.tw.host().calls)
    if (c.method == "trackEvent" && !c.args.empty() && c.args[0] == e->tokenid) return true;
  return false;
}

// Claims on the 1st, 3rd and 10th must give cycle days 1, 2 and 3: a missed day neither moves the
// cycle on nor starts it again.
TEST(SignIn, OneClaimPerCalendarDayAlongTheCycle) {
  TestWorldOptions o;
  o.localTime = "2026-03-01 23:50:00";
  SavedGame g;
  g.signedIn = false;
  TestHouse h(g, o);
  // The first cycle takes the first record of each day.
  const mp::SignRewardInfo& day1 = mp::Res::SignReward(h.prefs().getInt(mp::keys::signRewardDayKey(1)));
  const mp::SignRewardInfo& day2 = mp::Res::SignReward(h.prefs().getInt(mp::keys::signRewardDayKey(2)));
  const mp::SignRewardInfo& day3 = mp::Res::SignReward(h.prefs().getInt(mp::keys::signRewardDayKey(3)));
  EXPECT_EQ(day1.Day, 1);
  // Id 0 is a real record, so a stored 0 must not be taken for an empty day.
  EXPECT_EQ(day1.Pid, 0) << "the first record of day 1";
  EXPECT_EQ(day2.Day, 2);
  EXPECT_EQ(day3.Day, 3);

  // A new player finds the panel open on day 1 with the claim offered.
  EXPECT_TRUE(h.tw.at("Canvas/SignReward").activeSelf());
  EXPECT_TRUE(h.root().IsGetSign());
  EXPECT_EQ(highlightedDay(h), 1);
  EXPECT_TRUE(active(h, "cn/GotBtn"));
  EXPECT_FALSE(active(h, "cn/GotBtned"));
  EXPECT_EQ(h.tw.at("Canvas/SignReward/Day1/Text").require<engine::Text>().text(), "X" + std::to_string(day1.Number));

  struct Claim {
    const char* localTime;  // calendar days 1, 3 and 10 of the month
    const mp::SignRewardInfo* record;
    int cycleDay;
  };
  for (const Claim c : {Claim{"2026-03-01 23:50:00", &day1, 1}, Claim{"2026-03-03 00:10:00", &day2, 2},
                        Claim{"2026-03-10 09:00:00", &day3, 3}}) {
    restartAt(h, c.localTime);
    ASSERT_TRUE(h.root().IsGetSign()) << c.localTime;
    EXPECT_EQ(highlightedDay(h), c.cycleDay) << c.localTime;
    // Read before the click, so the check measures what the claim adds, whatever the player
    // already owned.
    const int before = h.root().ShowProp(c.record->ItemId);
    h.tw.click("Canvas/SignReward/cn/GotBtn");
    EXPECT_EQ(h.root().ShowProp(c.record->ItemId), before + c.record->Number) << c.localTime;
    EXPECT_EQ(h.prefs().getInt(mp::keys::kSignRewardGot), c.cycleDay);
    EXPECT_TRUE(tracked(h, "signin_" + std::to_string(c.cycleDay) + "d")) << c.localTime;
    EXPECT_EQ(claimedDays(h), c.cycleDay);
    EXPECT_EQ(highlightedDay(h), 0);
    EXPECT_TRUE(active(h, "cn/GotBtned"));

    // A second claim the same day, and a start later that day, pay nothing more.
    h.root().GetSignBtn();
    // The direct call gets round the hidden button, so the claim itself has to notice that today
    // is taken.
    EXPECT_EQ(h.prefs().getInt(mp::keys::kSignRewardGot), c.cycleDay);
    h.tw.wait(2.5);
    EXPECT_FALSE(h.tw.at("Canvas/SignReward").activeSelf()) << "the panel closes after the claim";
    std::string sameDay = c.localTime;
    // Characters 11 to 18 are the time, so "2026-03-03 00:10:00" becomes "2026-03-03 23:59:59",
    // the last second of the same day.
    sameDay.replace(11, 8, "23:59:59");
    restartAt(h, sameDay);
    EXPECT_FALSE(h.root().IsGetSign()) << sameDay;
    EXPECT_FALSE(h.tw.at("Canvas/SignReward").activeSelf()) << "nothing to claim, so the panel stays shut";
    EXPECT_EQ(highlightedDay(h), 0);
    EXPECT_TRUE(active(h, "cn/GotBtned"));
    EXPECT_FALSE(active(h, "cn/GotBtn"));
  }
}

TEST(SignIn, TheDayAfterTheSeventhClaimStartsANewCycle) {
  TestWorldOptions o;
  o.localTime = "2026-03-09 08:00:00";
  // The callback fills the preferences before the house starts, so the start already finds a
  // finished cycle.
  TestHouse h({}, o, [](TestHouse& t) {
    // Every day holds the first record of day 1, so a day left undrawn would show.
    for (int d = 1; d <= 7; ++d) t.prefs().setInt(mp::keys::signRewardDayKey(d), 0);
    t.prefs().setInt(mp::keys::kSignRewardGot, 7);
    // Ten hours before the start, at 22:00 the evening before: the change of date opens the new
    // cycle, not the passing of 24 hours.
    t.prefs().setString(mp::keys::kSignRewardGotTime,
                        std::to_string(static_cast<long long>(engine::fromLocal(engine::DateTime{2026, 3, 8, 22}))));
  });
  EXPECT_TRUE(h.root().IsGetSign());
  EXPECT_EQ(h.prefs().getInt(mp::keys::kSignRewardGot), 0);
  // Seeing Day equal to d proves the draw for days 2 to 7, which all held a day 1 record before.
  for (int d = 1; d <= 7; ++d)
    EXPECT_EQ(mp::Res::SignReward(h.prefs().getInt(mp::keys::signRewardDayKey(d))).Day, d) << "day " << d;
  EXPECT_EQ(claimedDays(h), 0);
  EXPECT_EQ(highlightedDay(h), 1);
}

// Both languages have their own buttons and tile texts, and a claim through the English button
// must count like the Chinese one.
TEST(SignIn, TheEnglishPanelShowsItsOwnButtons) {
  TestWorldOptions o;
  o.language = "English";
  SavedGame g;
  g.signedIn = false;
  TestHouse h(g, o);
  EXPECT_TRUE(active(h, "en"));
  EXPECT_FALSE(active(h, "cn"));
  EXPECT_TRUE(active(h, "en/GotBtn_e"));
  EXPECT_TRUE(active(h, "tile1/en"));
  EXPECT_FALSE(active(h, "tile1/cn"));
  h.tw.click("Canvas/SignReward/en/GotBtn_e");
  EXPECT_EQ(h.prefs().getInt(mp::keys::kSignRewardGot), 1);
  EXPECT_TRUE(active(h, "en/GotBtned_e"));
}

TEST(SignIn, ADayWithoutARecordIsNotCountedAsTaken) {
  SavedGame g;
  g.signedIn = false;
  // No reward record has the id 9999, so day 1 cannot be paid.
  TestHouse h(
      g, {}, [](TestHouse& t) { t.prefs().setInt(mp::keys::signRewardDayKey(1), 9999); }, false);
  const int gold = h.prefs().getInt(mp::keys::kCoinGolds);
  // Errors from the start are dropped, so the one read at the end comes from the claim.
  h.tw.world().clearErrors();
  h.root().GetSignBtn();
  // Neither the count nor the claim time may be saved when nothing was paid, or the player would
  // lose the day.
  EXPECT_EQ(h.prefs().getInt(mp::keys::kSignRewardGot), 0);
  EXPECT_FALSE(h.prefs().hasKey(mp::keys::kSignRewardGotTime));
  EXPECT_EQ(h.prefs().getInt(mp::keys::kCoinGolds), gold);
  EXPECT_TRUE(h.root().IsGetSign()) << "the claim stays offered";
  // The error has to name the preference key that holds the bad record.
  EXPECT_NE(h.tw.world().lastError().find("cat1_signreward_day1"), std::string::npos) << h.tw.world().lastError();
}

}  // namespace
