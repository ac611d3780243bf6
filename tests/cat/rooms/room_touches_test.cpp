// The touches on the house that lead into the rooms' care: the play-room door, the wish
// bubbles, the bedroom lamp, the litter box and its door, and the bathtub.
#include <gtest/gtest.h>

#include "cat/rooms/rooms_fixture.h"
#include "engine/core/world.h"

namespace {

using rooms_test::Needs;
using rooms_test::RoomHouse;

// Taps objects in the house and reads the outcome from roomid, CatStateAnima and the animation the
// kitten plays. Needs that a test doesn't name stay at 80, so the named one decides between start
// and refusal, mostly tried on both sides of its limit. Bedroom and bathroom objects are tapped
// after the need icon has brought their room up.
TEST(RoomTouches, TheLivingRoomDoorLeadsARestedKittenToThePlayRoom) {
  RoomHouse h({.sleep = 20});
  h.tw.tap("door");
  // The tap holds the kitten at 100 at once; the move to room 4 and the release to 0 follow within
  // the second.
  EXPECT_EQ(h.cat().CatStateAnima, 100);
  h.tw.wait(1.0);
  EXPECT_EQ(h.root().roomid(), 4);
  EXPECT_EQ(h.cat().CatStateAnima, 0);
}

TEST(RoomTouches, TheLivingRoomDoorRefusesASleepyKitten) {
  // 19 is the highest value refused, as 20 passes above. The 2 chooses the kitten, whose name the
  // hint must carry.
  RoomHouse h({.sleep = 19}, 2);
  h.tw.tap("door");
  EXPECT_EQ(h.cat().CatStateAnima, 0);
  EXPECT_EQ(h.root().roomid(), 0);
  EXPECT_EQ(h.text("Canvas/Hint/wantplay/Text"), "Daisy is tired");
}

TEST(RoomTouches, AWishBubbleTakesTheKittenToWhatItWishesFor) {
  struct Case {
    Needs needs;
    const char* bubble;
    int roomid;
    int catState;
  };
  // A bubble can go further than its room: the bathe wish ends in the tub, with 30 for both
  // numbers, not in the plain bathroom, 3.
  const Case cases[] = {
      {{.eat = 10}, "state1", 1, 0},
      {{.shit = 10}, "state2", 3, 1},  // and straight to the litter box
      {{.bathe = 10}, "state3", 30, 30},
      {{.sleep = 10}, "state4", 2, 0},
  };
  for (const Case& c : cases) {
    RoomHouse h(c.needs);
    ASSERT_TRUE(h.shown(std::string("MainGame/AllGameObject/Cat/catwant/") + c.bubble)) << c.bubble;
    h.tw.tap(c.bubble);
    EXPECT_EQ(h.root().roomid(), c.roomid) << c.bubble;
    EXPECT_EQ(h.cat().CatStateAnima, c.catState) << c.bubble;
  }
}

TEST(RoomTouches, TheLampRefusesAKittenThatNeedsTheToiletAndFlickersWhenItIsRested) {
  {
    // At 50 the kitten could still sleep, so the refusal comes from the toilet need alone.
    RoomHouse h({.sleep = 50, .shit = 19});
    h.tw.click("Canvas/MainUI/sleep");
    h.tw.tap("sleep_lighting");
    EXPECT_EQ(h.cat().CatStateAnima, 0);
    EXPECT_EQ(h.catState(), "nottoeat");
  }
  {
    RoomHouse h({.sleep = 100});
    h.tw.click("Canvas/MainUI/sleep");
    h.tw.tap("sleep_lighting");
    EXPECT_EQ(h.cat().CatStateAnima, 0);
    EXPECT_TRUE(h.shown("Canvas/MainUI/SleepBG"));
    h.tw.wait(0.5);
    EXPECT_FALSE(h.shown("Canvas/MainUI/SleepBG"));
    EXPECT_EQ(h.catState(), "nottoeat");
  }
}

TEST(RoomTouches, TheLitterBoxStartsBelowNinetyAndRefusesAbove) {
  for (const char* target : {"maoshapen", "wc_door"}) {
    for (int shit : {89, 90}) {
      RoomHouse h({.shit = shit});
      h.tw.click("Canvas/MainUI/shit");
      // Reading the events empties the record, so the check below sees just what the tap sent.
      h.events();
      h.tw.tap(target);
      const bool starts = shit <= 89;
      EXPECT_EQ(h.cat().CatStateAnima, starts ? 1 : 0) << target << " " << shit;
      EXPECT_EQ(h.cat().iswcdoor_open(), starts) << target << " " << shit;
      if (!starts) {
        EXPECT_EQ(h.catState(), "nottoeat") << target;
      }
      // Only the door counts as entering the bathroom.
      const bool reported = starts && std::string(target) == "wc_door";
      EXPECT_EQ(h.events(), reported ? std::vector<std::string>{"f30lvl"} : std::vector<std::string>{})
          << target << " " << shit;
    }
  }
}

TEST(RoomTouches, TheTubTakesAKittenThatHasBeenToTheToilet) {
  for (int shit : {19, 20}) {
    RoomHouse h({.shit = shit});
    // With bathe at 80 the icon only shows the bathroom; it is the tap on the tub that moves
    // roomid from 3 to 30.
    h.tw.click("Canvas/MainUI/bathe");
    h.tw.tap("yupen");
    EXPECT_EQ(h.root().roomid(), shit < 20 ? 3 : 30) << shit;
    EXPECT_EQ(h.cat().CatStateAnima, shit < 20 ? 0 : 30) << shit;
  }
}

}  // namespace
