// The gift box every four hours, the furniture's rewards on their cool-downs, the alarm
// clock and the two potions.
#include <climits>
#include <set>

#include "core/config/res.h"
#include "core/saved_state/saved_keys.h"
#include "economy/floating_labels.h"
#include "economy/house_fixture.h"
#include "economy/pending_rewards.h"
#include "economy/timed_reward/reward_amounts.h"
#include "economy/wallet_store.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"

namespace {

using economy_test::House;

constexpr const char* kBox = "MainGame/AllGameObject/GiftBoxEffect/liwuhe";
// The last name equals that of the box itself, but this object lies deeper, below it. Its full
// path is needed to tell the two apart.
constexpr const char* kSparkle = "MainGame/AllGameObject/GiftBoxEffect/liwuhe/Dummy001/GiftBox/liwuhe";

// A record of the reward table bent for one test and put back afterwards.
class BentReward {
 public:
  // Copies the record before the test changes it. The lookup with at() throws for an unknown id,
  // so no empty record slips into the table.
  explicit BentReward(int rid) : rid_(rid), saved_(mp::Res::RewardInfos.at(rid)) {}
  // Runs however the scope ends, also when a failed ASSERT returns early, so a bent record does
  // not reach the next test.
  ~BentReward() { mp::Res::RewardInfos[rid_] = saved_; }
  // Both operators give the live record in the table, not the saved copy, so changes made through
  // them are what the game reads.
  mp::RewardInfo& operator*() { return mp::Res::RewardInfos.at(rid_); }
  mp::RewardInfo* operator->() { return &mp::Res::RewardInfos.at(rid_); }

 private:
  int rid_;
  mp::RewardInfo saved_;
};

class TimedReward : public House {
 protected:
  // Opens an English house at the given level. By default a box is due at once; rewardDue = false
  // starts with the reward already taken, for tests that trigger the box themselves.
  void openAtLevel(int level, bool rewardDue = true) {
    testing_support::SavedGame g;
    g.level = level;
    g.rewardTaken = !rewardDue;
    open(g, "English");
  }
  // Parses the pending strings into a separate list. It is a snapshot: entries the game removes
  // later stay in it, which lets a test compare what was drawn with what was paid.
  std::vector<mp::PendingReward> pending() {
    std::vector<mp::PendingReward> out;
    for (const std::string& e : root().Got_Prop_Buffer()) out.push_back(mp::parsePendingEntry(e));
    return out;
  }
  int items(int id) { return prefs().getInt(mp::keys::itemKey(id)); }
  // Moves the clock on until the given seconds have passed since the stamp under key.
  void passSinceStamp(const char* key, double seconds) {
    // Advances by the difference to the target time. With a stamp of 1000, 60 seconds asked for
    // and the clock at 1010, it moves on by 50. The key must hold a readable number, or std::stod
    // throws.
    tw->clock().advance(std::stod(prefs().getString(key)) + seconds - tw->clock().now());
  }
};

TEST_F(TimedReward, TheBoxComesWithThreeRewardsOfTheLevelsGroupKeepingTheFirstCandidate) {
  struct Case {
    int level, group, firstRecord;
  };
  // The levels stand at the edges of the bands: 1 and 5 draw from group 10, 6 and 20 from group
  // 11, 21 from group 12.
  for (const Case c : {Case{1, 10, 37}, Case{5, 10, 37}, Case{6, 11, 41}, Case{20, 11, 41}, Case{21, 12, 48}}) {
    std::set<int> secondItems;
    for (int seed = 0; seed < 6; ++seed) {
      openAtLevel(c.level);
      // Seeded after the house is open, so that random numbers used during the start do not shift
      // the draw under test.
      world().random().seed(static_cast<uint64_t>(seed));
      // A due box may already have come during the start. Emptying the list and setting the kitten
      // to state 0 clears the way for exactly one fresh draw.
      root().Got_Prop_Buffer().clear();
      cat().CatStateAnima = 0;
      root().timereward_canget(true);
      ASSERT_TRUE(root().GotTimeReward()) << c.level;
      const auto drawn = pending();
      ASSERT_EQ(drawn.size(), 3u) << c.level;
      const mp::RewardInfo& first = mp::Res::Reward(c.firstRecord);
      // The first reward has a fixed item, that of the group's first record; only its amount
      // varies.
      EXPECT_EQ(drawn[0].itemid, first.Itemid) << c.level;
      EXPECT_GE(drawn[0].count, first.MiniReward) << c.level;
      EXPECT_LE(drawn[0].count, first.MaxReward) << c.level << " (both ends included)";
      for (const auto& d : drawn) {
        bool inGroup = false;
        for (const auto& [rid, info] : mp::Res::RewardInfos)
          inGroup |= info.RewardGroup == c.group && info.Itemid == d.itemid;
        EXPECT_TRUE(inGroup) << "level " << c.level << " item " << d.itemid;
      }
      // Packs the second and third item into one number, so items 3 and 7 give 3007. Different
      // pairs stay different as long as the ids are below 1000.
      secondItems.insert(drawn[1].itemid * 1000 + drawn[2].itemid);
    }
    EXPECT_GT(secondItems.size(), 1u) << "the other two are drawn at random, level " << c.level;
  }
}

TEST_F(TimedReward, TheBoxHoldsTheKittenAndTheNextOneComesFourHoursLater) {
  openAtLevel(1);
  // No call asks for the box here: it comes by itself within the first two frames because the
  // saved game has it due.
  tw->frames(2);
  EXPECT_EQ(cat().CatStateAnima, 11);
  EXPECT_EQ(root().oldstate(), 0);
  EXPECT_TRUE(active(kBox));
  EXPECT_EQ(played("fx_time_reward"), 1);
  EXPECT_EQ(tw->at(kBox).require<engine::Animator>().currentStateName(), "giftboxappear");
  // Taking the box clears the due flag, which keeps a second one from following at once.
  EXPECT_FALSE(root().timereward_canget());
  EXPECT_EQ(prefs().getString(mp::keys::kRewardsTime), std::to_string(static_cast<long long>(tw->clock().now())));

  // The living room's gift says how long the next box is away.
  tw->wait(2.5);
  EXPECT_FALSE(root().timereward_canget());
  // About two and a half seconds of the four hours are gone, so the text starts with 03:59:5. The
  // last digit is left out because it depends on the exact frame.
  EXPECT_EQ(text("Canvas/livingroom/reward/time/Text").substr(0, 7), "03:59:5");
}

TEST(TimedRewardWait, AClockSetBackBeforeTheLastBoxWaitsNoLongerThanFourHours) {
  testing_support::TestHouse h({}, {}, [](testing_support::TestHouse& t) {
    // Puts the stamp 30 days ahead of the clock. Taken at face value it would mean a wait of 30
    // days and four hours.
    const double later = t.tw.clock().now() + 30 * 24 * 3600.0;
    t.prefs().setString(mp::keys::kRewardsTime, std::to_string(static_cast<long long>(later)));
  });
  EXPECT_LE(h.root().cur_timereward(), 4 * 3600.0);
  // The lower bound shows that the wait is cut to the full four hours and not dropped. Two seconds
  // are left for the time the start takes.
  EXPECT_GT(h.root().cur_timereward(), 4 * 3600.0 - 2);
}

TEST_F(TimedReward, OpeningTheBoxShowsAndPaysOnlyItsFirstReward) {
  openAtLevel(1);
  tw->frames(2);
  ASSERT_EQ(cat().CatStateAnima, 11);
  tw->wait(1.1);  // the box settles into its idle pose
  // Taken before the tap, since opening the box removes its first entry from the pending list.
  const auto drawn = pending();
  const int goldBefore = gold();
  tw->tap("GiftBox");
  EXPECT_EQ(tw->at(kBox).require<engine::Animator>().currentStateName(), "giftboxtouch");
  EXPECT_EQ(played("fx_giftbox_open"), 1);
  // The opening runs in stages: after 1.05 s the sparkle is on but no popup yet, and 0.8 s later
  // the popup stands.
  tw->wait(1.05);
  EXPECT_TRUE(active(kSparkle));
  EXPECT_FALSE(popup().isShowing());
  tw->wait(0.8);
  ASSERT_TRUE(popup().isShowing());
  EXPECT_EQ(popup().curitemid, drawn[0].itemid);
  EXPECT_EQ(popup().curcount, drawn[0].count);
  EXPECT_EQ(root().Got_Prop_Buffer().size(), 2u) << "the other two wait for the next box";
  tw->click("Canvas/LevelUp/close");
  tw->frames(1);
  // Only gold moves the balance checked here. The item's counter rises for whatever was drawn, and
  // it equals the count because the save started without that item.
  if (drawn[0].itemid == mp::kGoldItem) {
    EXPECT_EQ(gold(), goldBefore + drawn[0].count);
  }
  EXPECT_EQ(items(drawn[0].itemid), drawn[0].count);
  EXPECT_EQ(cat().CatStateAnima, 0);
  EXPECT_FALSE(active(kBox));
  EXPECT_FALSE(active(kSparkle));
}

TEST_F(TimedReward, TheBoxOpensOnlyInTheLivingRoomAndOnlyWhenItStandsIdle) {
  openAtLevel(1);
  tw->frames(2);
  tw->tap("GiftBox");  // still appearing: only the knock
  EXPECT_EQ(played("fx_giftbox"), 1);
  EXPECT_EQ(played("fx_giftbox_open"), 0);
  // Step 0 means that the opening sequence has not begun.
  EXPECT_EQ(cat().CatAnimaStep, 0);
  tw->wait(1.1);
  // Only the room number changes. The box is idle by now, so the room alone must be what refuses
  // the tap.
  root().roomid(2);  // as if the kitten were in the bedroom
  tw->tap("GiftBox");
  EXPECT_EQ(played("fx_giftbox_open"), 0);
  EXPECT_EQ(cat().CatAnimaStep, 0);
}

// The lottery empties the pending list; a box opened after that frees the kitten.
TEST_F(TimedReward, ABoxWithNothingLeftToShowFreesTheKitten) {
  openAtLevel(1);
  tw->frames(2);
  tw->wait(1.1);
  root().Got_Prop_Buffer().clear();
  tw->tap("GiftBox");
  // Longer than the 1.85 s after which the popup stands in an ordinary opening, so its absence is
  // not merely a matter of looking too early.
  tw->wait(2.0);
  EXPECT_FALSE(popup().isShowing());
  EXPECT_EQ(cat().CatStateAnima, 0);
  EXPECT_FALSE(active(kBox));
}

TEST_F(TimedReward, AGroupWithoutRecordsIsReportedAndBringsNoBox) {
  // Starts with no box due, so none is drawn before the table is bent.
  openAtLevel(1, false);
  std::map<int, mp::RewardInfo> saved = mp::Res::RewardInfos;
  // Level 1 draws from group 10. Moving all its records to another number leaves that group empty
  // without deleting anything.
  for (auto& [rid, info] : mp::Res::RewardInfos)
    if (info.RewardGroup == 10) info.RewardGroup = 99;
  root().timereward_canget(true);
  const bool took = root().GotTimeReward();
  // Put back before the checks; the result of the attempt is already stored in took.
  mp::Res::RewardInfos = saved;
  EXPECT_FALSE(took);
  EXPECT_EQ(cat().CatStateAnima, 0);
  EXPECT_FALSE(active(kBox));
  ASSERT_EQ(world().errors().size(), 1u);
  EXPECT_NE(world().errors()[0].find("group 10"), std::string::npos) << world().errors()[0];
  world().clearErrors();
}

TEST_F(TimedReward, AfterTheGuideTheBoxWaitsForItsTimeAndForAKittenThatCanWait) {
  openAtLevel(1, false);
  root().timereward_canget(false);
  EXPECT_FALSE(root().GotTimeReward()) << "not due yet";
  root().timereward_canget(true);
  // The box is due now, so only the kitten's low value of 19 can hold it back.
  root().Cat_Shit_Value(19);
  EXPECT_FALSE(root().GotTimeReward()) << "the litter box first";
  // Neither refused attempt may leave drawn rewards behind, or a later box would find more than
  // its own three.
  EXPECT_TRUE(root().Got_Prop_Buffer().empty());
}

// ---------------------------------------------------------------------------------------
// The furniture
// ---------------------------------------------------------------------------------------

TEST_F(TimedReward, EachPieceOfFurniturePaysOncePerItsOwnCoolDown) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*pay)(mp::GameRoot&);
    mp::keys::SavedKey key;
    int record;
    double coolDownSeconds;
  };
  open();
  // Record 69 counts its cool-down in minutes, the sofa's record 49 in hours. That is why the
  // factors are 60 and 3600.
  const double coins = mp::Res::Reward(69).CD * 60.0;
  const Case cases[] = {
      {"fish tank", [](mp::GameRoot& r) { r.GotFishReward(); }, mp::keys::kFishTime, 69, coins},
      {"flower", [](mp::GameRoot& r) { r.GotFlowerReward(); }, mp::keys::kFlowerTime, 69, coins},
      {"bath bubbles", [](mp::GameRoot& r) { r.GotBatheReward(); }, mp::keys::kBatheTime, 69, coins},
      {"sofa", [](mp::GameRoot& r) { r.GotSofaReward(); }, mp::keys::kSofaTime, 49, mp::Res::Reward(49).CD * 3600.0},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh house with no gold and no stamps, so the balance after the first
    // payment is the reward itself.
    open();
    const mp::RewardInfo& info = mp::Res::Reward(c.record);
    c.pay(root());
    const int first = gold();
    EXPECT_GE(first, info.MiniReward) << c.name;
    EXPECT_LT(first, info.MaxReward) << c.name << " (the top is left out)";
    EXPECT_EQ(prefs().getString(c.key), std::to_string(static_cast<long long>(tw->clock().now()))) << c.name;
    // Lands exactly on the end of the cool-down, which still refuses; one second more pays. With a
    // cool-down of 10 minutes, 600 s gives nothing and 601 s pays.
    passSinceStamp(c.key, c.coolDownSeconds);
    c.pay(root());
    EXPECT_EQ(gold(), first) << c.name << ": inside the cool-down, not a coin";
    tw->clock().advance(1);
    c.pay(root());
    EXPECT_GT(gold(), first) << c.name << ": the cool-down has passed";
    // The others keep their own cool-downs.
    for (const Case& other : cases) {
      // Compared by address, so the entry just paid is skipped and the other three must have no
      // stamp.
      if (&other != &c) {
        EXPECT_FALSE(prefs().hasKey(other.key)) << c.name << " stamped " << other.name;
      }
    }
  }
}

TEST_F(TimedReward, TheFishTankSendsOneToFiveCoinsThatFlyToTheCounter) {
  std::set<size_t> counts;
  for (int seed = 0; seed < 12; ++seed) {
    open();
    world().random().seed(static_cast<uint64_t>(seed));
    tw->tap("Fish_Animation");
    engine::Object& coins = tw->at("MainGame/AllGameObject/living_room/showgold");
    const size_t n = coins.childCount();
    EXPECT_GE(n, 1u);
    EXPECT_LE(n, 5u);
    // One sound is played per coin, so the two counts must agree.
    EXPECT_EQ(played("fx_coin_out"), static_cast<int>(n));
    counts.insert(n);
    // The balance is complete as soon as the tank is tapped. The flying coins are only the
    // display, and the counter shows this same sum once they have landed.
    const int paid = gold();
    tw->wait(7.0);
    EXPECT_EQ(coins.childCount(), 0u) << "every coin flew to the counter";
    EXPECT_EQ(text("Canvas/MainUI/gold/Text"), std::to_string(paid));
  }
  // Twelve seeds must give at least three different numbers of coins, which rules out a fixed
  // count.
  EXPECT_GT(counts.size(), 2u);
}

TEST_F(TimedReward, TheBathsGoldShowsBrieflyAndTheBalanceFollows) {
  open();
  root().GotBatheReward();
  const int paid = gold();
  EXPECT_TRUE(tw->at("Canvas/batheroom/GotGold").activeSelf());
  EXPECT_EQ(played("fx_bath_coins"), 1);
  // Together with the next wait this brackets the 1.5 s: still visible after 1.1 s, gone after 1.6
  // s. At 1.1 s the shorter time of the later ones would already have ended.
  tw->wait(1.1);
  EXPECT_TRUE(tw->at("Canvas/batheroom/GotGold").activeSelf()) << "the first gold stays 1.5 s";
  tw->wait(0.5);
  EXPECT_FALSE(tw->at("Canvas/batheroom/GotGold").activeSelf());
  EXPECT_EQ(text("Canvas/MainUI/gold/Text"), std::to_string(paid));
  // Later ones go after a second.
  tw->clock().advance(mp::Res::Reward(69).CD * 60.0 + 1);
  root().GotBatheReward();
  // Just over one second, and well short of the 1.5 s of the first time, so the two durations
  // cannot be confused.
  tw->wait(1.05);
  EXPECT_FALSE(tw->at("Canvas/batheroom/GotGold").activeSelf());
}

TEST_F(TimedReward, TheFridgesTreatIsPaidWhenItsPopupClosesAndOnlyThen) {
  open();
  root().GotIceBoxReward();
  const mp::RewardInfo& info = mp::Res::Reward(66);
  ASSERT_TRUE(popup().isShowing());
  EXPECT_EQ(popup().curitemid, info.Itemid);
  EXPECT_GE(popup().curcount, info.MiniReward);
  EXPECT_LE(popup().curcount, info.MaxReward);
  EXPECT_TRUE(root().Got_Prop_Buffer().empty()) << "a treat kept pending would be paid again by the next box";
  // Kept before the popup closes, because closing is what pays it.
  const int count = popup().curcount;
  tw->click("Canvas/LevelUp/close");
  tw->frames(1);
  EXPECT_EQ(items(info.Itemid), count);
  // Its cool-down is counted in minutes.
  passSinceStamp(mp::keys::kIceboxTime, info.CD * 60.0);
  root().GotIceBoxReward();
  EXPECT_FALSE(popup().isShowing());
  tw->clock().advance(1);
  root().GotIceBoxReward();
  EXPECT_TRUE(popup().isShowing());
}

TEST_F(TimedReward, AHugeCoolDownOrAmountStaysInsideTheIntegerRange) {
  open();
  {
    // The inner block ends the bending early: the sofa's record is restored before the range
    // checks below.
    BentReward sofa(49);
    // INT_MAX hours turned into seconds does not fit an int. A wrapped product could come out
    // small or negative and let the sofa pay again at once.
    sofa->CD = INT_MAX;
    sofa->MiniReward = INT_MAX - 1;
    sofa->MaxReward = INT_MAX;
    // Only 5 below the top, so adding the huge reward would overflow without the clamp.
    prefs().setInt(mp::keys::kCoinGolds, INT_MAX - 5);
    root().GotSofaReward();
    EXPECT_EQ(gold(), INT_MAX) << "the balance saturates";
    // From zero, even a single wrongly paid coin would show.
    prefs().setInt(mp::keys::kCoinGolds, 0);
    // 400 days are 9600 hours, a tiny part of INT_MAX hours.
    tw->clock().advance(400.0 * 24 * 3600);
    root().GotSofaReward();
    EXPECT_EQ(gold(), 0) << "a cool-down of INT_MAX hours has not passed";
  }
  engine::Random random(7);
  struct Range {
    int lo, hi;
  };
  // Two ranges touch the ends of int, where computing the width carelessly could overflow. The
  // third holds one value, and the reversed range 10..5 yields its low end, 10.
  for (const Range r : {Range{INT_MAX - 1, INT_MAX}, Range{INT_MIN, INT_MIN + 1}, Range{7, 7}, Range{10, 5}}) {
    std::set<int> seen;
    // The seed is fixed, so the run is repeatable, and 64 draws are ample to meet both values of a
    // two-value range.
    for (int i = 0; i < 64; ++i) seen.insert(mp::drawInclusive(random, r.lo, r.hi));
    EXPECT_EQ(*seen.begin(), r.lo) << r.lo << ".." << r.hi;
    EXPECT_EQ(*seen.rbegin(), std::max(r.lo, r.hi)) << r.lo << ".." << r.hi;
  }
}

TEST_F(TimedReward, AStampThatCannotBeReadIsReportedAndTheFurniturePaysAgain) {
  open();
  // Text that is no number. The furniture treats it like a missing stamp: it pays and reports the
  // key by name.
  prefs().setString(mp::keys::kFishTime, "yesterday");
  root().GotFishReward();
  EXPECT_GT(gold(), 0);
  ASSERT_EQ(world().errors().size(), 1u);
  EXPECT_NE(world().errors()[0].find("cat1_fish_time"), std::string::npos) << world().errors()[0];
  world().clearErrors();
  // The payment replaces the bad text with a proper stamp, so the next cool-down is counted
  // normally.
  EXPECT_EQ(prefs().getString(mp::keys::kFishTime), std::to_string(static_cast<long long>(tw->clock().now())));
}

TEST_F(TimedReward, TheAlarmClockRingsAndPaysNothing) {
  open();
  // The clock stands in the sleep_room, so the test goes there before tapping it.
  tw->click("Canvas/MainUI/sleep");
  tw->tap("naozhong");
  EXPECT_EQ(tw->at("MainGame/AllGameObject/sleep_room/woshi/naozhong").require<engine::Animator>().currentStateName(),
            "naozhongding");
  EXPECT_EQ(played("fx_alarm_chime"), 1);
  EXPECT_EQ(gold(), 0);
}

// ---------------------------------------------------------------------------------------
// The potions
// ---------------------------------------------------------------------------------------

// With too few gems the potion leads to the gem shop rather than doing nothing.
TEST_F(TimedReward, TheRestorePotionTakesTenGemsAndFillsEveryNeedOrLeadsToTheGemShop) {
  // Nine and ten gems lie on either side of the price of ten. Nine changes nothing and opens the
  // shop; ten leaves 0 gems and lifts the needs from 30 to 100.
  for (int gemsBefore : {9, 10}) {
    testing_support::SavedGame g;
    g.gems = gemsBefore;
    g.play = g.eat = g.sleep = g.bathe = g.shit = 30;
    open(g, "English");
    tw->click("Canvas/livingroom/potion2");
    tw->frames(1);
    const int expected = gemsBefore == 10 ? 100 : 30;
    EXPECT_EQ(gems(), gemsBefore == 10 ? 0 : 9) << gemsBefore;
    for (int need : {root().Cat_Play_Value(), root().Cat_Eat_Value(), root().Cat_Sleep_Value(),
                     root().Cat_Bathe_Value(), root().Cat_Shit_Value()})
      EXPECT_EQ(need, expected) << gemsBefore;
    // The saved value has to follow the one in memory, or the refill would be lost at the next
    // start.
    EXPECT_EQ(prefs().getInt(mp::keys::kStateShit), expected) << gemsBefore;
    EXPECT_EQ(text("Canvas/MainUI/money/Text"), std::to_string(gems())) << gemsBefore;
    EXPECT_EQ(active("Canvas/Shopping/Right/Money"), gemsBefore < 10) << gemsBefore;
  }
}

TEST_F(TimedReward, TheEnergyPotionFillsSleepAndCheersTheKittenOrLeadsToTheGemShop) {
  testing_support::SavedGame g;
  g.sleep = 90;  // too little gain for a level-up dance to take the kitten
  // Exactly the price. The first potion leaves 0 gems, which the second half of the test relies
  // on.
  g.gems = 5;
  open(g, "English");
  root().NengLiangPotion();
  EXPECT_EQ(gems(), 0);
  EXPECT_EQ(root().changevaluetype(), 4);
  // The target of 100 is set at once, while the need itself is read only after the dance, when the
  // kitten is back in state 0.
  EXPECT_EQ(root().now_value(), 100);
  EXPECT_EQ(cat().CatStateAnima, 100);
  EXPECT_EQ(tw->at("MainGame/AllGameObject/Cat").require<engine::Animator>().currentStateName(), "catlevel");
  tw->wait(3.6);
  EXPECT_EQ(cat().CatStateAnima, 0);
  EXPECT_EQ(root().Cat_Sleep_Value(), 100);

  // A busy kitten takes no potion, and the tooltip says so; without the gems it leads to
  // the gem shop.
  cat().CatStateAnima = 103;
  root().NengLiangPotion();
  // There are no gems at this point either, yet the shop stays shut: being busy is checked before
  // the gems.
  EXPECT_FALSE(active("Canvas/Shopping"));
  EXPECT_EQ(mp::ToolTip::instance->mText->text(), "Kitten is busy right now. Try again in a moment.");
  cat().CatStateAnima = 0;
  root().NengLiangPotion();
  EXPECT_TRUE(active("Canvas/Shopping"));
  EXPECT_EQ(gems(), 0);
}

TEST_F(TimedReward, TheBedroomsEnergyPotionWakesTheSleepingKitten) {
  testing_support::SavedGame g;
  g.sleep = 40;
  open(g, "English");
  tw->click("Canvas/MainUI/sleep");
  tw->tap("sleep_lighting");
  tw->wait(7.0);
  engine::Animator& kitten = tw->at("MainGame/AllGameObject/Cat").require<engine::Animator>();
  ASSERT_EQ(kitten.currentStateName(), "sleepidle");
  // State 1 is not 0 either, but unlike the busy state 103 it does not stop the potion, which
  // wakes the kitten instead.
  ASSERT_EQ(cat().CatStateAnima, 1) << "asleep in its bed";
  ASSERT_TRUE(active("Canvas/sleeproom/potion1"));
  tw->click("Canvas/sleeproom/potion1");
  tw->frames(1);
  // The save starts with 10 gems and the potion costs 5.
  EXPECT_EQ(gems(), 5);
  EXPECT_EQ(kitten.currentStateName(), "endsleep");
  EXPECT_EQ(root().changevaluetype(), 4);
}

}  // namespace
