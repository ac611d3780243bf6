// The magic lottery in the house: the free draws of the day, the deal by level, a draw by
// mouse with its price, taking the prize once or doubled after the video, a saved deal
// shown again, and a level group the tables left short.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <string>

#include "core/config/res.h"
#include "core/saved_state/saved_keys.h"
#include "economy/lottery/magic_reward.h"
#include "engine/core/clock.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"
#include "support/test_house.h"

namespace {

using testing_support::SavedGame;
using testing_support::TestHouse;
using testing_support::TestWorldOptions;

// Plays the lottery through its panel and checks the saved draws, the saved deal, the gold and the
// cards on screen. A round opens the panel, deals up to three cards, turns the tapped one and puts
// the prize in Got_Prop_Buffer, where it waits for a take that pays it and starts the next deal.
// The deal lives in the prefs until that take, so tests can plant one before the house starts or
// find it again after closing the panel. The card objects are destroyed with the panel and have to
// be looked up anew.
constexpr const char* kCard = "Canvas/MagicCat/rewards/prop_item_";

// Gives the saved form of a time: the local date turned into a time stamp and written as a whole
// decimal number.
std::string stampOf(const engine::DateTime& local) {
  return std::to_string(static_cast<long long>(engine::fromLocal(local)));
}

// A deal of three gold cards of 30, so whichever card wins pays 30 gold.
void dealThirtyGold(engine::PrefsStore& p) {
  // The reward and its amount sit under separate keys per slot, so both are written for all three
  // slots; a nonzero reward key marks a pending deal.
  for (int k = 0; k < 3; ++k) {
    p.setInt(mp::keys::magicRewardKey(k), k + 1);  // records 1 to 3 are gold
    p.setInt(mp::keys::magicRewardCountKey(k), 30);
  }
}

// The reference holds only while the panel keeps its cards, so callers fetch the card again after
// a close.
mp::magicreward& card(TestHouse& h, int k) { return h.tw.at(kCard + std::to_string(k)).require<mp::magicreward>(); }

// Opens the panel, lets the deal settle and taps card k; then lets the cards turn.
void drawCard(TestHouse& h, int k) {
  // The panel must be closed at this point, since the helper begins with the click that opens it.
  h.tw.click("Canvas/MainUI/cointool/magic");
  h.tw.wait(2.2);
  h.tw.click(kCard + std::to_string(k));
  h.tw.wait(3.5);
}

// Each case seeds the count and the stamp of the last refill, then lets the house start and reads
// both back. A refill sets the count to two and does not add to it: one draw left from last week
// becomes 2, not 3. A stamp from today leaves the count alone, so 1 stays 1.
TEST(Lottery, TheFreeDrawsAreRefilledToTwoOnANewDay) {
  struct Case {
    const char* name;
    bool stored;
    engine::DateTime refilled;
    int left, expected;
  };
  // The house starts on 2026-03-02 at 10:00.
  for (const Case c :
       {Case{"never refilled", false, {}, 0, 2}, Case{"refilled today", true, {2026, 3, 2, 0, 0, 0}, 1, 1},
        Case{"refilled yesterday, none left", true, {2026, 3, 1, 0, 0, 0}, 0, 2},
        Case{"refilled last week, some left", true, {2026, 2, 20, 0, 0, 0}, 1, 2}}) {
    // The seeding runs inside the house's constructor, ahead of the daily check; written after
    // construction, the values would miss it.
    TestHouse h({}, {}, [&](TestHouse& t) {
      t.prefs().setInt(mp::keys::kMagicCount, c.left);
      if (c.stored) t.prefs().setString(mp::keys::kMagicTime, stampOf(c.refilled));
    });
    EXPECT_EQ(h.prefs().getInt(mp::keys::kMagicCount), c.expected) << c.name;
    EXPECT_EQ(h.prefs().getString(mp::keys::kMagicTime), stampOf({2026, 3, 2, 0, 0, 0}).c_str())
        << c.name << ": the stored time is the day's midnight";
    EXPECT_EQ(h.tw.at("Canvas/MainUI/cointool/magic/point").activeSelf(), c.expected > 0) << c.name;
    EXPECT_EQ(h.prefs().getInt(mp::keys::magicRewardKey(0)), 0) << c.name << ": no deal pending";
  }
}

TEST(Lottery, TwoDrawsAreFreeAndTheThirdCostsAHundredGold) {
  SavedGame g;
  g.gold = 150;
  TestHouse h(g);
  h.stillRates();
  for (int draw = 1; draw <= 2; ++draw) {
    drawCard(h, 0);
    // The free draws count down from two: 1 after the first round, 0 after the second.
    EXPECT_EQ(h.prefs().getInt(mp::keys::kMagicCount), 2 - draw);
    EXPECT_EQ(h.prefs().getInt(mp::keys::kCoinGolds), 150) << "draw " << draw << " is free";
    h.prefs().setInt(mp::keys::kCoinGolds, 150);  // the prize aside, the balance the draws see
    h.tw.click("Canvas/MagicCat/Btn/Get");
    // drawCard opens the panel itself, so each round has to end with it closed.
    h.tw.click("Canvas/MagicCat/Close");
  }
  EXPECT_FALSE(h.tw.at("Canvas/MainUI/cointool/magic/point").activeSelf());
  h.tw.click("Canvas/MainUI/cointool/magic");
  h.tw.wait(2.2);
  for (int k = 0; k < 3; ++k)
    EXPECT_TRUE(h.tw.at(kCard + std::to_string(k) + "/IconTT/TT").activeSelf()) << "card " << k << " shows its price";
  h.tw.click(kCard + std::string("1"));
  // The third draw is charged at the tap: 150 - 100 = 50, and the count stays at 0 and does not go
  // negative.
  EXPECT_EQ(h.prefs().getInt(mp::keys::kCoinGolds), 50);
  EXPECT_EQ(h.prefs().getInt(mp::keys::kMagicCount), 0);

  // With less than 100 gold a tap opens the gold dialog and changes nothing.
  h.tw.wait(3.5);
  h.tw.click("Canvas/MagicCat/Btn/Get");
  // Written after the take, so the prize cannot lift the balance over the price; 99 is the highest
  // amount that must still be refused.
  h.prefs().setInt(mp::keys::kCoinGolds, 99);
  h.tw.wait(2.2);
  h.tw.click(kCard + std::string("2"));
  EXPECT_EQ(h.prefs().getInt(mp::keys::kCoinGolds), 99);
  EXPECT_FALSE(card(h, 2).isopenreward);
  EXPECT_TRUE(h.tw.at("Canvas/TextHint").activeSelf());
}

TEST(Lottery, TheDealComesFromTheLevelsGroupAndNeverRepeatsAReward) {
  // The levels are the edges of the groups: 1 to 5 use group 1, 6 to 20 group 2, and 21 upwards
  // group 3, with 99 as a far value.
  const std::map<int, int> groupOfLevel = {{1, 1}, {5, 1}, {6, 2}, {20, 2}, {21, 3}, {99, 3}};
  for (const auto& [level, group] : groupOfLevel) {
    SavedGame g;
    g.level = level;
    TestHouse h(g);
    h.root().ManagerUI(4);
    // The deal is random, so a single one could miss a repeated reward by luck; twelve per level
    // make a repeat likely to show.
    for (int deal = 0; deal < 12; ++deal) {
      h.root().Open_Magic();
      std::set<int> rids;
      for (int k = 0; k < 3; ++k) {
        const mp::RewardInfo* r = h.root().magicReward(k);
        // Stops before the pointer is read, as a slot without a reward would give null.
        ASSERT_NE(r, nullptr) << "level " << level;
        EXPECT_EQ(r->RewardGroup, group) << "level " << level;
        const int amount = h.root().magicRewardCount(k);
        EXPECT_GE(amount, r->MiniReward);
        EXPECT_LE(amount, r->MaxReward);
        // A set drops duplicates, so three distinct records are needed for the size of 3 checked
        // below.
        rids.insert(r->Rid);
      }
      EXPECT_EQ(rids.size(), 3u) << "level " << level << ", deal " << deal;
      // A pending deal is shown again when the panel opens, so without this step the later rounds
      // would look at the same three cards.
      h.root().GotPropClose();  // the next deal
    }
  }
}

TEST(Lottery, TheWonCardGoesToTheMiddleAndTheOthersShowTheRest) {
  TestHouse h({}, {}, [](TestHouse& t) { dealThirtyGold(t.prefs()); });
  h.stillRates();
  drawCard(h, 2);
  mp::magicreward& won = card(h, 2);
  EXPECT_TRUE(won.isgetreward);
  // Card 2 was tapped, so it swaps with card 1: the winner moves to x = 0 and the middle card to
  // 540.
  EXPECT_FLOAT_EQ(h.tw.at(kCard + std::string("2")).localPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(h.tw.at(kCard + std::string("1")).localPosition().x, 540.0f)
      << "the middle card takes the tapped card's place";
  std::set<std::string> shown;
  for (int k = 0; k < 3; ++k) {
    EXPECT_TRUE(card(h, k).isgetreward) << k;
    EXPECT_TRUE(card(h, k).OpenBg->activeSelf()) << k;
    shown.insert(card(h, k).ItemIcon->sprite() + card(h, k).Reward_Count->text());
  }
  ASSERT_EQ(h.root().Got_Prop_Buffer().size(), 1u);
  // The entry joins two numbers with an ampersand; the second is the amount, here the 30 planted
  // in the deal.
  EXPECT_EQ(h.root().Got_Prop_Buffer().front(), "1&30");
  // Once the prize is shown, the take buttons replace the close button, so the panel cannot be
  // left by it before a take.
  EXPECT_TRUE(h.tw.at("Canvas/MagicCat/Btn").activeSelf());
  EXPECT_FALSE(h.tw.at("Canvas/MagicCat/Close").activeSelf());
  EXPECT_TRUE(h.tw.host().received("trackEvent"));
}

// The won card's turn is seen on the screen: the back narrows to edge-on, the face is
// swapped in there and widens again to the won card's size.
TEST(Lottery, TheWonCardNarrowsToEdgeOnAndItsFaceWidensAgain) {
  TestHouse h({}, {}, [](TestHouse& t) { dealThirtyGold(t.prefs()); });
  h.stillRates();
  h.tw.click("Canvas/MainUI/cointool/magic");
  h.tw.wait(2.2);
  engine::Object& won = h.tw.at(kCard + std::string("1"));  // the middle card turns where it stands
  // The width at rest is the measure for the whole turn, so the limits below hold at any screen
  // size. With a width of 300, the back and the first face must get under 60, and the face must
  // end near 360.
  const float full = engine::screenRect(won).size().x;
  h.tw.click(won.path());
  // The -1 means that no face has been seen yet; real widths are never negative.
  float narrowestBack = full, firstFace = -1.0f, lastFace = 0.0f;
  bool widening = true;
  for (int frame = 0; frame < 120; ++frame) {
    h.tw.frames(1);
    const float width = engine::screenRect(won).size().x;
    // OpenBg tells the two halves of the turn apart: while it is hidden the width belongs to the
    // back, afterwards to the face.
    if (!card(h, 1).OpenBg->activeSelf()) {
      narrowestBack = std::min(narrowestBack, width);
    } else {
      if (firstFace < 0.0f) firstFace = width;
      // Once false it stays false, so one narrowing frame is enough to fail; the 0.01 absorbs
      // rounding.
      widening = widening && width >= lastFace - 0.01f;
      lastFace = width;
    }
  }
  EXPECT_LT(narrowestBack, full * 0.2f) << "the back turns edge-on";
  ASSERT_GE(firstFace, 0.0f) << "the face never showed";
  EXPECT_LT(firstFace, full * 0.2f) << "the face appears edge-on, not at once";
  EXPECT_TRUE(widening);
  EXPECT_NEAR(lastFace, full * 1.2f, 0.5f) << "the won card ends face on at its won size";
}

TEST(Lottery, ThePrizeIsTakenOnceOrDoubledAfterTheVideo) {
  struct Case {
    const char* name;
    int goldBefore;
    bool video;
    int goldAfter;
  };
  // Doubling turns 30 into 60. In the last case the purse has room for only 10 more, so the sum
  // must stop at INT_MAX, as a plain int addition would overflow.
  for (const Case c : {Case{"taken once", 0, false, 30}, Case{"doubled", 0, true, 60},
                       Case{"doubled at the top of the purse", INT_MAX - 10, true, INT_MAX}}) {
    SavedGame g;
    g.gold = c.goldBefore;
    TestHouse h(g, {}, [](TestHouse& t) { dealThirtyGold(t.prefs()); });
    h.stillRates();
    drawCard(h, 0);
    if (c.video) {
      h.tw.click("Canvas/MagicCat/Btn/Double");
      EXPECT_TRUE(h.tw.host().received("IsHaveVideo")) << c.name;
      // The test answers in the host's place: "1" reports that a video is available, which brings
      // up the box whose button starts it.
      h.tw.world().postMessage("AndroidCallBack", "IsHaveVideoCallBack", "1");
      h.tw.frames(1);
      h.tw.click("Canvas/PlayVideoBox/PlayVideoBox/btn");
      EXPECT_TRUE(h.tw.host().received("PlayVideo")) << c.name;
      EXPECT_EQ(h.prefs().getInt(mp::keys::kCoinGolds), c.goldBefore) << c.name << ": nothing before the video ends";
      h.tw.world().postMessage("AndroidCallBack", "PlayVideoCallBack", "");
      h.tw.frames(1);
    } else {
      h.tw.click("Canvas/MagicCat/Btn/Get");
    }
    EXPECT_EQ(h.prefs().getInt(mp::keys::kCoinGolds), c.goldAfter) << c.name;
    EXPECT_TRUE(h.root().Got_Prop_Buffer().empty()) << c.name;
    EXPECT_EQ(h.tw.at("Canvas/MagicCat/gold/Text").require<engine::Text>().text(), std::to_string(c.goldAfter));
    // A new deal follows, and a late second answer pays nothing more.
    EXPECT_NE(h.prefs().getInt(mp::keys::magicRewardKey(0)), 0) << c.name;
    // The first answer emptied the buffer, so a repeated one finds no prize to double.
    h.root().MagicDoubleReward();
    EXPECT_EQ(h.prefs().getInt(mp::keys::kCoinGolds), c.goldAfter) << c.name;
  }
}

TEST(Lottery, ADealClosedBeforeTheTakeIsShownAgain) {
  TestHouse h;
  h.stillRates();
  h.tw.click("Canvas/MainUI/cointool/magic");
  h.tw.wait(2.2);
  h.tw.click(kCard + std::string("1"));
  // The close button is still there this early; it is hidden once the won card has been shown.
  h.tw.frames(5);  // closed while the card goes to the middle
  int rids[3];
  // Kept from the prefs before closing, to compare with both the saved deal and the rebuilt cards.
  for (int k = 0; k < 3; ++k) rids[k] = h.prefs().getInt(mp::keys::magicRewardKey(k));
  h.tw.click("Canvas/MagicCat/Close");
  EXPECT_FALSE(h.tw.at("Canvas/MagicCat").activeSelf());
  EXPECT_EQ(h.tw.find(kCard + std::string("0")), nullptr) << "the cards go with the panel";
  h.tw.click("Canvas/MainUI/cointool/magic");
  h.tw.frames(1);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(h.prefs().getInt(mp::keys::magicRewardKey(k)), rids[k]);
    EXPECT_EQ(card(h, k).reward->Rid, rids[k]);
    EXPECT_TRUE(card(h, k).OpenBg->activeSelf()) << "face up again";
  }
  // Two free draws less the one used leave 1; reopening neither returns it nor takes another.
  EXPECT_EQ(h.prefs().getInt(mp::keys::kMagicCount), 1) << "the draw paid is not refunded";
}

TEST(Lottery, AGroupShortOfThreeRecordsDealsWhatItHas) {
  // A full copy, because the table is static and the later tests in this process read it too.
  const auto tables = mp::Res::RewardInfos;
  SavedGame g;
  g.gold = 0;
  TestHouse h(g, {}, [](TestHouse&) {
    // Counts only group 1 records and erases them from the third on; erase returns the next
    // iterator, which keeps the loop valid while the map shrinks.
    int kept = 0;
    for (auto it = mp::Res::RewardInfos.begin(); it != mp::Res::RewardInfos.end();)
      it = it->second.RewardGroup == 1 && ++kept > 2 ? mp::Res::RewardInfos.erase(it) : std::next(it);
  });
  h.stillRates();
  // Empties the list first, so that the front entry read below comes from this deal and not from
  // the start of the house.
  h.tw.world().clearErrors();
  drawCard(h, 0);
  EXPECT_EQ(h.root().magicDealt(), 2);
  EXPECT_EQ(h.tw.find(kCard + std::string("2")), nullptr);
  EXPECT_NE(h.tw.world().errors().front().find("group 1 has 2 reward records"), std::string::npos)
      << h.tw.world().errors().front();
  ASSERT_EQ(h.root().Got_Prop_Buffer().size(), 1u) << "one of the two is won";
  EXPECT_TRUE(card(h, 0).isgetreward);
  EXPECT_TRUE(card(h, 1).isgetreward);
  // Icon and amount together identify the reward on a card, so the two strings differ only if the
  // cards show different rewards.
  EXPECT_NE(card(h, 0).ItemIcon->sprite() + card(h, 0).Reward_Count->text(),
            card(h, 1).ItemIcon->sprite() + card(h, 1).Reward_Count->text())
      << "the other card shows the reward that was not won";
  mp::Res::RewardInfos = tables;
}

}  // namespace
