// The frame tick: needs fall at their rates, the kitten wanders when left alone, the daily
// timers count down, and the guide keeps the care steps still.
#include <gtest/gtest.h>

#include "core/house_fixture.h"
#include "core/saved_state/saved_keys.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "media/audio/audio_controller.h"
#include "support/need_rates.h"

namespace {

using house_test::House;
using house_test::SavedGame;

SavedGame steadyLevel() {
  SavedGame g;
  g.level = 80;
  return g;
}

TEST(Decay, SixPerMinuteCostsAPointEveryTenSeconds) {
  House h(steadyLevel());
  h.stillRates();
  testing_support::setRate(h.root(), &mp::NeedRates::eat, 6);
  h.tw.wait(9.9);
  EXPECT_EQ(h.root().Cat_Eat_Value(), 80);
  h.tw.wait(0.2);
  EXPECT_EQ(h.root().Cat_Eat_Value(), 79);
  h.tw.wait(10.0);
  EXPECT_EQ(h.root().Cat_Eat_Value(), 78);
  EXPECT_EQ(h.prefs().getInt(mp::keys::kStateEat), 78);
  // A rate of 0 never moves its need.
  EXPECT_EQ(h.root().Cat_Play_Value(), 80);
}

TEST(Decay, SleepingRateGainsAPointEveryTwoSecondsWithExperience) {
  House h(steadyLevel());
  h.stillRates();
  const int exp0 = h.root().Cat_Exp_Value();
  testing_support::setRate(h.root(), &mp::NeedRates::sleep, -30);
  h.tw.wait(10.2);  // each point takes 2 s and the frame that restarts the timer
  EXPECT_EQ(h.root().Cat_Sleep_Value(), 85);
  EXPECT_EQ(h.root().Cat_Exp_Value() - exp0, 5);
}

// The timers run on the rate as configured: at 0.05 a minute each point takes its twenty
// minutes and the frame that starts the timer again, so ten points are gone after 12 000 s
// and a few frames (single-precision timers drifted by four frames a point).
TEST(Decay, DecimalRatesKeepTheirPaceOverHours) {
  House h(steadyLevel());
  h.stillRates();
  testing_support::setRate(h.root(), &mp::NeedRates::eat, 0.05f);
  const int start = h.root().Cat_Eat_Value();
  const double dt = 1.0 / 60.0;
  int frames = 0;
  for (; frames < 10 * (72000 + 1); ++frames) h.root().decayNeeds(dt);
  EXPECT_EQ(h.root().Cat_Eat_Value(), start - 10);
  for (int i = 0; i < 72000 - 2; ++i) h.root().decayNeeds(dt);
  EXPECT_EQ(h.root().Cat_Eat_Value(), start - 10) << "the eleventh point is not due yet";
}

TEST(Decay, GuideKeepsTheNeedsStill) {
  SavedGame g;
  g.guideStep = 5;
  House h(g);
  testing_support::setRate(h.root(), &mp::NeedRates::eat, 600);
  h.tw.wait(5.0);
  EXPECT_EQ(h.root().Cat_Eat_Value(), 80);
}

TEST(IdleWalks, TheLonelyKittenWandersAfterFifteenSeconds) {
  House h;
  h.stillRates();
  h.tw.wait(14.9);
  EXPECT_EQ(h.cat().CatStateAnima, 0);
  h.tw.wait(0.2);
  EXPECT_EQ(h.cat().CatStateAnima, 103);
  EXPECT_TRUE(h.anim().isplaying("GoToTheDoor"));
  h.tw.wait(6.1);  // the walk's last event frees the kitten
  EXPECT_EQ(h.cat().CatStateAnima, 0);
  h.tw.wait(15.1);
  EXPECT_TRUE(h.anim().isplaying("GoToShaFa"));
  h.tw.wait(6.1 + 15.1);
  EXPECT_TRUE(h.anim().isplaying("GoToCamera"));
}

TEST(IdleWalks, ATouchStartsTheCountAgain) {
  House h;
  h.stillRates();
  h.tw.wait(10);
  h.tw.world().input().pointerDown({5, 5});
  h.tw.frames(1);
  h.tw.world().input().pointerUp({5, 5});
  h.tw.wait(10);
  EXPECT_EQ(h.cat().CatStateAnima, 0);
}

TEST(Wishes, TheFirstLowNeedInOrderIsWished) {
  struct Case {
    int play, eat, sleep, bathe, shit, wish;
  };
  for (const Case& c : {Case{80, 80, 80, 80, 80, 0}, Case{10, 10, 10, 10, 10, 1}, Case{10, 10, 10, 10, 20, 2},
                        Case{10, 10, 10, 25, 90, 3}, Case{10, 30, 10, 25, 90, 4}, Case{19, 30, 20, 25, 90, 5}}) {
    SavedGame g;
    g.play = c.play, g.eat = c.eat, g.sleep = c.sleep, g.bathe = c.bathe, g.shit = c.shit;
    House h(g);
    h.stillRates();
    h.tw.frames(1);
    EXPECT_EQ(h.root().cat_want_state(), c.wish);
    EXPECT_EQ(h.anim().special_state, c.wish);
  }
}

// A save that never collected a timed reward has it ready at once: in the living room the
// gift box takes the kitten's frame.
TEST(Wishes, AReadyTimedRewardTakesTheLivingRoomsFrame) {
  SavedGame g = steadyLevel();  // no level-up dance takes the frame
  g.eat = 10;
  g.rewardTaken = false;
  House h(g);
  h.stillRates();
  h.tw.frames(2);
  ASSERT_EQ(h.root().roomid(), 0);
  EXPECT_EQ(h.cat().CatStateAnima, 11) << "the gift box waits to be opened";
}

TEST(Timers, TasksAreRedrawnOnceWhenFourOClockPasses) {
  testing_support::TestWorldOptions o;
  o.localTime = "2026-03-02 03:59:40";
  House h({}, o);
  h.stillRates();
  EXPECT_NEAR(h.root().timetasks(), 20.0, 0.1);                          // set at start: the seconds to 04:00
  const std::string atStart = h.prefs().getString(mp::keys::kTaskTime);  // the first day's draw
  h.tw.wait(19.0);
  EXPECT_EQ(h.prefs().getString(mp::keys::kTaskTime), atStart);
  engine::DateTime four{2026, 3, 2, 4, 0, 0};
  h.tw.wait(1.5);
  const std::string at = h.prefs().getString(mp::keys::kTaskTime);
  EXPECT_NEAR(std::stod(at), engine::fromLocal(four), 1.0);
  EXPECT_NEAR(h.root().timetasks(), 24 * 3600.0, 2.0);
  h.tw.wait(30.0);
  EXPECT_EQ(h.prefs().getString(mp::keys::kTaskTime), at);
}

TEST(Timers, PromptCountdownsRaiseTheirFlags) {
  House h;
  h.stillRates();
  h.tw.wait(179.0);
  EXPECT_EQ(h.root().FinishSpecialGiftShow(), 0);
  h.tw.wait(1.5);
  EXPECT_EQ(h.root().FinishSpecialGiftShow(), 0);  // raised and taken by the offer prompt at once
  EXPECT_LE(h.root().specialtime(), 0.0f);
  // The rate prompt waits while the special gift is showing; the player closes it.
  ASSERT_TRUE(h.tw.at("Canvas/SpecialOffer").activeSelf());
  h.tw.click("Canvas/SpecialOffer/SpecialOffer/close");
  h.tw.wait(181.0);
  EXPECT_EQ(h.root().FinishRateShow(), 0);  // raised and taken by the rate prompt at once
  EXPECT_TRUE(h.tw.at("Canvas/Rate").activeSelf());
}

TEST(Timers, ABoughtSpecialGiftNeverPrompts) {
  House h;
  h.prefs().setInt(mp::keys::kSpecialGift, 1);
  h.root().specialtime(0.001f);  // even when the countdown would end this very frame
  h.tw.frames(1);
  EXPECT_FLOAT_EQ(h.root().specialtime(), -100.0f);
  EXPECT_EQ(h.root().FinishSpecialGiftShow(), 0);
}

TEST(Timers, OfflineStampIsRefreshedEveryMinute) {
  House h;
  h.stillRates();
  const std::string first = h.prefs().getString(mp::keys::kOfflineTime);
  h.tw.wait(59.0);
  EXPECT_EQ(h.prefs().getString(mp::keys::kOfflineTime), first);
  h.tw.wait(1.5);
  EXPECT_NEAR(std::stod(h.prefs().getString(mp::keys::kOfflineTime)), std::stod(first) + 60, 1.0);
}

TEST(Texts, NeedPercentagesFadeInWhileShownAndOut) {
  House h;
  h.tw.wait(4.1);
  auto& text = h.tw.at("Canvas/MainUI/eat/value").require<engine::Text>();
  EXPECT_FLOAT_EQ(text.color.a, 0.0f);
  h.root().showNeedText(2);
  h.tw.wait(0.5);
  EXPECT_NEAR(text.color.a, 0.5f, 0.02f);
  h.tw.wait(1.0);
  EXPECT_FLOAT_EQ(text.color.a, 1.0f);
  h.root().WaitCloseEat();
  h.tw.wait(1.1);
  EXPECT_FLOAT_EQ(text.color.a, 0.0f);
}

}  // namespace

namespace {

TEST(BackKey, ClosesTheMiniGameMenuWithTheHouseMusicOrAsksToLeave) {
  House h;
  h.stillRates();
  auto& music = h.tw.at("GameMusic").require<engine::AudioSource>();
  music.setClip("music_playroom");  // the mini-game menu's music
  h.tw.at("Canvas/LittleGame").setActive(true);
  h.tw.back();
  EXPECT_EQ(h.tw.at("GameMusic").childCount(), 2u);  // the button sound and the menu's closing
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(music.clip(), mp::AudioController::inst->Musics.clips.at(0));
  EXPECT_FLOAT_EQ(music.volume(), 1.0f);

  House g;
  g.stillRates();
  auto& quiet = g.tw.at("GameMusic").require<engine::AudioSource>();
  quiet.stop();
  g.tw.back();
  EXPECT_EQ(g.tw.at("GameMusic").childCount(), 2u);  // the button sound and the prompt's
  EXPECT_TRUE(g.tw.at("Canvas/ReturnTT").activeSelf());
  EXPECT_FALSE(quiet.isPlaying());
}

TEST(BackKey, DoesNothingDuringTheGuide) {
  SavedGame s;
  s.guideStep = 4;
  House h(s);
  h.tw.back();
  EXPECT_EQ(h.tw.at("GameMusic").childCount(), 0u);
}

}  // namespace
