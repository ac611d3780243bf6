// The free kitten's touch table beyond the rooms' care: petting, the furniture of every
// room, the touches a busy kitten ignores and the refusals a player sees.
#include <gtest/gtest.h>

#include "cat/rooms/rooms_fixture.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"

namespace {

using rooms_test::Needs;
using rooms_test::RoomHouse;

// Taps the kitten and the furniture, and judges each touch by the animation that plays and by
// CatStateAnima, the number that marks the kitten busy. A touch can be turned down for three
// reasons seen here: an urgent litter-box need, a busy number other than 0, or an animation still
// running. The tests set up one of these at a time, so that a failure points at the rule that
// broke.
TEST(TouchTable, PettingReactsWhereTheKittenIsTouchedUnlessTheLitterBoxIsUrgent) {
  const std::pair<const char*, const char*> zones[] = {
      {"EyeBox", "TouchEye"},    {"LeftEarBox", "TouchLeftEar"},   {"RightEarBox", "TouchRightEar"},
      {"BrowBox", "touchhead"},  {"BeardBox", "TouchBrow"},        {"cat_body", "touchbody"},
      {"cat_tail", "touchtail"}, {"LeftHandBox", "TouchLeftFoot"}, {"RightHandBox", "TouchRightFoot"},
  };
  for (const auto& [zone, state] : zones) {
    RoomHouse h({.shit = 20});
    h.tw.tap(zone);
    EXPECT_EQ(h.catState(), state) << zone;
    h.tw.wait(2.1);  // the reaction ends in the idle pose
    EXPECT_EQ(h.catState(), "idle0") << zone;
    EXPECT_EQ(h.cat().CatStateAnima, 0) << zone;
  }
  RoomHouse urgent({.shit = 19});
  // The state is remembered, not named, because a kitten with so low a need may already be showing
  // its wish.
  const std::string before = urgent.catState();
  urgent.tw.tap("BrowBox");
  EXPECT_EQ(urgent.catState(), before);
}

TEST(TouchTable, PettingWaitsUntilTheKittenStandsIdle) {
  RoomHouse h;
  // The clip is started directly and no busy number is set, so it is the animation that must turn
  // the petting down.
  h.anim().play("nottoeat");
  h.tw.frames(1);
  h.tw.tap("BrowBox");
  EXPECT_EQ(h.catState(), "nottoeat");
}

TEST(TouchTable, OneShotFurnitureHoldsTheKittenUntilItsClipFreesIt) {
  struct Case {
    int room;  // need icon that leads there
    const char* collider;
    const char* catPlays;
    double length;
  };
  const Case cases[] = {
      {0, "tv_keting", "WatchTV", 5.0}, {1, "weibolu", "WatchWeibo", 8.0},          {0, "lvflower", "PlayFlower", 4.0},
      {1, "zhazhiji", "LookZha", 4.0},  {1, "chufangwater", "WatchLongTouCF", 4.0},
  };
  // Indexed by Case::room, which is a place in this list and not a roomid.
  const char* icons[] = {"Canvas/MainUI/play", "Canvas/MainUI/eat"};
  for (const Case& c : cases) {
    RoomHouse h;
    h.tw.click(icons[c.room]);
    h.tw.tap(c.collider);
    EXPECT_EQ(h.catState(), c.catPlays) << c.collider;
    EXPECT_EQ(h.cat().CatStateAnima, 103) << c.collider;
    // A busy kitten takes no touches.
    h.tw.tap("BrowBox");
    EXPECT_EQ(h.catState(), c.catPlays) << c.collider;
    // The two waits close in on the clip's end: for the 5 second television the kitten is still
    // held at 4.8 and free at 5.1. A changed clip length has to be changed in the table too.
    h.tw.wait(c.length - 0.2);
    EXPECT_EQ(h.cat().CatStateAnima, 103) << c.collider;
    h.tw.wait(0.3);
    EXPECT_EQ(h.cat().CatStateAnima, 0) << c.collider;
    EXPECT_EQ(h.catState(), "idle0") << c.collider;
    for (const std::string& e : h.tw.world().errors()) ADD_FAILURE() << c.collider << ": " << e;
  }
}

TEST(TouchTable, TheTelevisionIsNotRestartedWhileTheKittenStillWatches) {
  RoomHouse h;
  h.tw.tap("tv_keting");
  h.tw.wait(1.0);
  // With the busy number cleared by hand, only the running clip can stop the second tap.
  h.cat().CatStateAnima = 0;  // freed early, as by a return operation
  const float before = h.anim().CatAnim->normalizedTime();
  h.tw.tap("tv_keting");
  EXPECT_EQ(h.catState(), "WatchTV");
  // A restart would throw the time back toward 0, below the roughly 0.2 reached after one of five
  // seconds.
  EXPECT_GT(h.anim().CatAnim->normalizedTime(), before);
  EXPECT_EQ(h.cat().CatStateAnima, 0);
}

TEST(TouchTable, TheFishTankJumpsOnceAndSplashes) {
  RoomHouse h;
  h.tw.tap("Fish_Animation");
  engine::Animator& tank =
      h.tw.at("MainGame/AllGameObject/living_room/keting/Fish_Animation").require<engine::Animator>();
  EXPECT_EQ(tank.currentStateName(), "jump");
  // The tank answers with its own animator, and the kitten is not held as it is by the one-shot
  // furniture.
  EXPECT_EQ(h.cat().CatStateAnima, 0);
}

TEST(TouchTable, TheSofaRefusesAKittenThatNeedsTheLitterBox) {
  for (int shit : {19, 20}) {
    RoomHouse h({.shit = shit});
    h.tw.tap("shafa");
    // The sofa marks the kitten busy with 1, not with the 103 of the one-shot furniture.
    EXPECT_EQ(h.cat().CatStateAnima, shit < 20 ? 0 : 1) << shit;
    if (shit < 20) {
      EXPECT_EQ(h.catState(), "nottoeat");
      h.tw.wait(4.1);
      EXPECT_EQ(h.catState(), "wantwc");  // the wish comes back once the latch is cleared
    }
  }
}

TEST(TouchTable, TheBathroomTapTurnsTheWaterOnAndOff) {
  RoomHouse h;
  h.tw.click("Canvas/MainUI/shit");
  // The full path matters, since the kitchen has a Cylinder001 of its own.
  engine::Object& water = h.tw.at("MainGame/AllGameObject/bath_room/weishengjian/Cylinder001");
  h.tw.tap("shuilongtou");
  EXPECT_TRUE(water.activeSelf());
  EXPECT_EQ(h.catState(), "WatchLongTou");
  // Turning the water on makes the kitten watch it; the second tap has to wait until that is over,
  // as a busy kitten takes no touches.
  h.tw.wait(4.1);
  h.tw.tap("shuilongtou");
  EXPECT_FALSE(water.activeSelf());
  EXPECT_EQ(h.cat().CatStateAnima, 0);
}

}  // namespace
