// The care that runs in the rooms: the litter box with its door, and going to bed and
// getting up again.
#include <gtest/gtest.h>

#include "cat/rooms/rooms_fixture.h"
#include "engine/core/world.h"
#include "support/need_rates.h"

namespace {

using rooms_test::Needs;
using rooms_test::RoomHouse;

// Compares the world rotations of the door and of an object beside it that stands in the named
// pose, so no angle is written into the tests.
bool doorIs(RoomHouse& h, const char* pose) {
  return engine::sameRotation(h.tw.at("MainGame/AllGameObject/bath_room/weishengjian/wc_door").rotation(),
                              h.tw.at(std::string("MainGame/AllGameObject/bath_room/weishengjian/") + pose).rotation());
}

TEST(Toilet, TheShitIconTakesANeedyKittenToTheLitterBoxAndBack) {
  RoomHouse h({.shit = 19});
  h.tw.click("Canvas/MainUI/shit");
  EXPECT_EQ(h.cat().CatStateAnima, 1);
  EXPECT_TRUE(h.cat().iswcdoor_open());
  h.tw.frames(2);
  EXPECT_EQ(h.catState(), "gotowc");
  EXPECT_TRUE(engine::samePosition(h.tw.at("MainGame/AllGameObject/Cat").position(),
                                   h.tw.at("MainGame/AllGameObject/bath_room/weishengjian/wc_spot").position()));
  // The waits add up from the click: just over 3 seconds here, 6.1 after the next and 8.1 after
  // the one that frees the kitten, so each check falls shortly after its step is due.
  h.tw.wait(3.0);
  EXPECT_TRUE(doorIs(h, "wc_door_open"));
  EXPECT_FALSE(h.cat().iswcdoor_move());
  h.tw.wait(3.1);  // six seconds in: the door shuts behind the kitten
  EXPECT_FALSE(h.cat().iswcdoor_open());
  EXPECT_EQ(h.cat().CatStateAnima, 1);
  h.tw.wait(2.0);  // eight seconds: done, and free
  EXPECT_EQ(h.cat().CatStateAnima, 0);
  EXPECT_EQ(h.cat().CatAnimaStep, 0);
  // 3 is the toilet's gain type. Its value is read only three seconds later, when the gain has had
  // time to run up to 100.
  EXPECT_EQ(h.root().changevaluetype(), 3);
  EXPECT_EQ(h.tw.at("MainGame/AllGameObject/Cat").localPosition(), glm::vec3(0.0f));
  h.tw.wait(3.0);
  EXPECT_EQ(h.root().Cat_Shit_Value(), 100);
  EXPECT_TRUE(doorIs(h, "wc_door_close"));
  EXPECT_TRUE(h.tw.world().errors().empty()) << h.tw.world().errors().front();
}

TEST(Toilet, ARunningGainKeepsTheToiletValue) {
  RoomHouse h({.eat = 20, .shit = 19});
  h.tw.click("Canvas/MainUI/shit");
  h.tw.wait(7.9);
  // Started at 7.9 seconds, eat's gain from 20 to 100 still runs when the visit ends at about 8.
  // The toilet's gain does not queue behind it: three seconds after the kitten is free, eat is at
  // 100 and the toilet value still 19.
  h.root().value_change(20, 100, 2);  // a meal's gain runs over the eight-second mark
  h.tw.wait(0.3);
  EXPECT_EQ(h.cat().CatStateAnima, 0);
  h.tw.wait(3.0);
  EXPECT_EQ(h.root().Cat_Eat_Value(), 100);
  EXPECT_EQ(h.root().Cat_Shit_Value(), 19);
}

// The sleep icon and a touch of the bedroom lamp put the kitten to bed.
void goToBed(RoomHouse& h) {
  h.tw.click("Canvas/MainUI/sleep");
  h.tw.tap("sleep_lighting");
  ASSERT_EQ(h.cat().CatStateAnima, 1);
  ASSERT_EQ(h.root().cur_state(), 2);
  testing_support::setRate(h.root(), &mp::NeedRates::sleep, 0);  // sleep stays where the test put it
}

TEST(Sleep, TheKittenJumpsIntoBedAndFallsAsleep) {
  RoomHouse h({.sleep = 60});
  goToBed(h);
  EXPECT_TRUE(h.shown("Canvas/MainUI/SleepBG"));
  EXPECT_EQ(h.catState(), "jumpbed");
  EXPECT_TRUE(engine::samePosition(h.tw.at("MainGame/AllGameObject/Cat").position(),
                                   h.tw.at("MainGame/AllGameObject/sleep_room/woshi/bed_spot").position()));
  // The sleep effect is due about four seconds after bedtime: still hidden at 3.85, shown at 4.05.
  // By 7.05 the kitten has reached step 2, which is why tests that wake a settled kitten wait 7.1
  // first.
  h.tw.wait(3.85);
  EXPECT_FALSE(h.shown("MainGame/AllGameObject/sleep_room/woshi/effect_sleep"));
  h.tw.wait(0.2);
  EXPECT_TRUE(h.shown("MainGame/AllGameObject/sleep_room/woshi/effect_sleep"));
  h.tw.wait(3.0);
  EXPECT_EQ(h.cat().CatAnimaStep, 2);
  EXPECT_EQ(h.catState(), "sleepidle");
}

TEST(Sleep, ATooSleepyKittenStaysInBedWhenTheLampIsTouched) {
  RoomHouse h({.sleep = 19}, 1);
  goToBed(h);
  h.tw.wait(7.1);
  h.tw.tap("sleep_lighting");
  EXPECT_EQ(h.catState(), "nogetup");
  EXPECT_FALSE(h.shown("Canvas/MainUI/SleepBG"));
  EXPECT_TRUE(h.shown("Canvas/Hint"));
  EXPECT_EQ(h.text("Canvas/Hint/wantplay/Text"), "Sofia  is tired");
  // The refusal undoes itself: three seconds later SleepBG is back without a second touch, and the
  // kitten is still held in bed.
  h.tw.wait(3.0);
  EXPECT_TRUE(h.shown("Canvas/MainUI/SleepBG"));
  EXPECT_EQ(h.cat().CatStateAnima, 1);
  EXPECT_EQ(h.root().cur_state(), 2);
}

TEST(Sleep, TheLampWakesTheKittenAndARestedOneStretchesFirst) {
  struct Case {
    int sleep;
    double freeAfter;  // seconds from the touch
    bool stretches;
  };
  // 60 and 50 stretch and 30 does not, so the limit lies above 30 and no higher than 50.
  // Stretching makes the kitten free after 12 seconds instead of 5.
  for (const Case& c : {Case{60, 12.0, true}, Case{50, 12.0, true}, Case{30, 5.0, false}}) {
    RoomHouse h({.sleep = c.sleep});
    goToBed(h);
    h.tw.wait(7.1);
    h.tw.tap("sleep_lighting");
    EXPECT_EQ(h.catState(), "endsleep") << c.sleep;
    EXPECT_FALSE(h.shown("Canvas/MainUI/SleepBG")) << c.sleep;
    EXPECT_FALSE(h.shown("MainGame/AllGameObject/sleep_room/woshi/effect_sleep")) << c.sleep;
    // Brackets the release: with 12 the kitten is still held at 11.8 seconds and free at 12.1;
    // with 5, at 4.8 and 5.1.
    h.tw.wait(c.freeAfter - 0.2);
    EXPECT_EQ(h.cat().CatStateAnima, 1) << c.sleep;
    if (c.stretches) {
      EXPECT_EQ(h.catState(), "Action52") << c.sleep;
    }
    h.tw.wait(0.3);
    EXPECT_EQ(h.cat().CatStateAnima, 0) << c.sleep;
    EXPECT_EQ(h.root().cur_state(), 1) << c.sleep;
    EXPECT_EQ(h.tw.at("MainGame/AllGameObject/Cat").localPosition(), glm::vec3(0.0f)) << "back on the floor";
  }
}

TEST(Sleep, AFullSleepValueGetsTheKittenUpAndLeftoverTimersStayQuiet) {
  RoomHouse h({.sleep = 95});
  goToBed(h);
  h.tw.wait(3.1);  // asleep, the sleep effect not yet shown
  h.root().Cat_Sleep_Value(100);
  EXPECT_EQ(h.catState(), "endsleep");
  h.tw.wait(5.1);
  EXPECT_EQ(h.catState(), "Action52");
  // 5.1 and 7.0 seconds make 12.1, as long as a lamp wake with the stretch. That is 15.2 after
  // bedtime, well past the effect's four seconds and the step 2 seen at seven, so a bed timer that
  // still acted would show in the last checks.
  h.tw.wait(7.0);
  EXPECT_EQ(h.cat().CatStateAnima, 0);
  // The bed's timers from falling asleep ran out while the kitten was getting up.
  EXPECT_FALSE(h.shown("MainGame/AllGameObject/sleep_room/woshi/effect_sleep"));
  EXPECT_EQ(h.cat().CatAnimaStep, 0);
}

TEST(Sleep, TheEnergyPotionWakesTheKittenAtOnce) {
  RoomHouse h({.sleep = 40});
  goToBed(h);
  h.tw.wait(7.1);
  // Wakes the kitten by a direct call, with no lamp touched. It is still held at 3.9 seconds and
  // free at 4.1, sooner than in either lamp case.
  h.cat().WakeUp();
  EXPECT_EQ(h.catState(), "endsleep");
  EXPECT_FALSE(h.shown("Canvas/MainUI/SleepBG"));
  h.tw.wait(3.9);
  EXPECT_EQ(h.cat().CatStateAnima, 1);
  h.tw.wait(0.2);
  EXPECT_EQ(h.cat().CatStateAnima, 0);
}

}  // namespace
