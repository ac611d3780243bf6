// The way into the play room and back: the living-room door refuses a sleepy kitten
// with a hint naming it, the shortcuts refuse hungry, dirty or sleepy kittens with the
// tooltip, and the back button returns to the living room.
#include <gtest/gtest.h>

#include "cat/rooms/refuse_type.h"
#include "cat/rooms/rooms_fixture.h"
#include "economy/floating_labels.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "support/test_world.h"

namespace {

using mp::RefuseType;
using rooms_test::Needs;
using rooms_test::RoomHouse;

TEST(PlayRoom, TheDoorRefusesASleepyKittenAndTheHintNamesIt) {
  struct Case {
    int catId;
    const char* language;
    const char* text;
    const char* text2;
  };
  // Id 7 expects the same name as kitten 2, so an id past the three named kittens still gets a
  // complete hint.
  const Case cases[] = {
      {0, "English", "Doris is tired", "Get her a bottle of Energy Potion."},
      {1, "English", "Sofia is tired", "Get her a bottle of Energy Potion."},
      {2, "English", "Daisy is tired", "Get her a bottle of Energy Potion."},
      {7, "English", "Daisy is tired", "Get her a bottle of Energy Potion."},
      {0, "Chinese", "多丽丝累了", "来一瓶能量药水吧！"},
      {1, "Chinese", "索菲娅累了", "来一瓶能量药水吧！"},
      {2, "Chinese", "黛茜累了", "来一瓶能量药水吧！"},
  };
  for (const Case& c : cases) {
    RoomHouse h({.sleep = 19}, c.catId, c.language);
    // 19 is just under the limit of 20, and the wish for bed is already there before the door is
    // touched. The refusal has to put that wish aside and bring it back later.
    ASSERT_EQ(h.anim().special_state, 4) << "the sleepy kitten wishes for its bed";
    h.cat().CatStateAnima = 100;  // the door touch holds the kitten first
    h.root().GoToPlayRoom();
    EXPECT_TRUE(h.shown("Canvas/Hint")) << c.catId << c.language;
    EXPECT_EQ(h.text("Canvas/Hint/wantplay/Text"), c.text) << c.catId << c.language;
    EXPECT_EQ(h.text("Canvas/Hint/wantplay/Text2"), c.text2) << c.catId << c.language;
    if (c.catId <= 2) {
      // By the name the kitten choice gave it.
      testing_support::TestWorldOptions o;
      o.language = c.language;
      testing_support::TestWorld start(o);
      start.loadScene("loading");
      // For kitten 1 the path ends in cat_1/name_e in English and in cat_1/name in Chinese.
      const std::string card = "Canvas - Loading/Select/Scroll View/cat_" + std::to_string(c.catId) +
                               (std::string(c.language) == "English" ? "/name_e" : "/name");
      const std::string name = start.at(card).require<engine::Text>().text();
      // Searching backwards from position 0 can match only at the very start, so the hint has to
      // begin with the card's name, as "Doris is tired" begins with "Doris".
      EXPECT_EQ(std::string(c.text).rfind(name, 0), 0u) << "the choice calls kitten " << c.catId << " " << name;
    }
    EXPECT_EQ(h.cat().CatStateAnima, 0);
    EXPECT_EQ(h.catState(), "nottoeat");
    EXPECT_FALSE(h.shown("MainGame/AllGameObject/Cat/catwant"));
    // A kitten that is let in changes rooms about one second after the door, so by 1.5 seconds a
    // move that was still under way would show.
    h.tw.wait(1.5);
    EXPECT_EQ(h.root().roomid(), 0) << "the refused kitten stays in the living room";
    EXPECT_EQ(h.roomsShown(), std::vector<int>{0});
    // Now 3.8 seconds after the refusal, just short of the four at which the wish returns; the
    // next wait makes it 4.1.
    h.tw.wait(2.3);
    EXPECT_EQ(h.catState(), "idle0");
    // Four seconds on the wish is let go, and the sleepy kitten asks for its bed again.
    h.tw.wait(0.3);
    EXPECT_EQ(h.catState(), "wantsleep");
    h.tw.click("Canvas/Hint/close");
    EXPECT_FALSE(h.shown("Canvas/Hint"));
  }
}

TEST(PlayRoom, AtTwentyTheDoorOpensAndThePlayRoomShowsASecondLater) {
  // 20 is the lowest sleep value that is let in; the test before this one is refused at 19.
  RoomHouse h({.sleep = 20});
  h.cat().CatStateAnima = 100;
  h.root().GoToPlayRoom();
  EXPECT_FALSE(h.shown("Canvas/Hint"));
  // Brackets the one-second delay: at 0.9 the kitten is still in room 0 and held in state 100, at
  // 1.1 it is in room 4 and free.
  h.tw.wait(0.9);
  EXPECT_EQ(h.root().roomid(), 0);
  EXPECT_EQ(h.cat().CatStateAnima, 100);
  h.tw.wait(0.2);
  EXPECT_EQ(h.root().roomid(), 4);
  EXPECT_EQ(h.roomsShown(), std::vector<int>{4});
  EXPECT_EQ(h.cat().CatStateAnima, 0);
  EXPECT_TRUE(h.shown("Canvas/playroom"));
  EXPECT_TRUE(h.shown("Canvas/playroom/play"));
  EXPECT_FALSE(h.shown("Canvas/playroom/beng"));
  EXPECT_TRUE(h.shown("Canvas/toolbar"));
  EXPECT_TRUE(h.shown("Canvas/toolbar/plays"));
  EXPECT_FALSE(h.shown("Canvas/toolbar/foods"));
  EXPECT_FALSE(h.shown("Canvas/MainUI"));
  EXPECT_FALSE(h.root().IsBannerAD());
  EXPECT_EQ(h.events(), std::vector<std::string>{rooms_test::kPlayRoomEnter});

  // The way back has no delay, so the checks follow the click directly. It has to restore what
  // entering took away, the main UI and the banner flag, and hide the toolbar again.
  h.tw.click("Canvas/playroom/back");
  EXPECT_EQ(h.root().roomid(), 0);
  EXPECT_EQ(h.roomsShown(), std::vector<int>{0});
  EXPECT_TRUE(h.shown("Canvas/MainUI"));
  EXPECT_FALSE(h.shown("Canvas/playroom"));
  EXPECT_FALSE(h.shown("Canvas/toolbar"));
  EXPECT_TRUE(h.root().IsBannerAD());
  EXPECT_EQ(h.catState(), "idle0");
  EXPECT_TRUE(h.tw.world().errors().empty()) << h.tw.world().errors().front();
}

TEST(PlayRoom, TheBusyKittenDoesNotLeaveThePlayRoom) {
  RoomHouse h;
  // Enters the play room directly, without the door's check or its second of delay. State 104 is
  // the one the swing ride holds the kitten in.
  h.root().WaitGoToPlayRoom();
  h.cat().CatStateAnima = 104;
  h.tw.click("Canvas/playroom/back");
  EXPECT_EQ(h.root().roomid(), 4);
}

TEST(PlayRoom, ShortcutsRefuseTheFirstLowNeedWithItsTooltip) {
  struct Case {
    Needs needs;
    std::optional<RefuseType> play, miniGame;
    const char* wish;  // what the kitten asks for once the refusal lets go of its wish
  };
  // The order decides, not how low a value is: eat, bathe, toilet, then sleep. A toilet value of
  // 19 is named before a sleep value of 0. The play need is not asked about, so play at 0 with the
  // other four at 20 passes.
  const Case cases[] = {
      {{}, std::nullopt, std::nullopt, ""},
      {{.eat = 19, .bathe = 0, .shit = 0}, RefuseType::NoEatFullToPlay, RefuseType::NoEatFullToMiniGame, "wantwc"},
      {{.bathe = 19, .shit = 0}, RefuseType::NoBatheFullToPlay, RefuseType::NoBatheFullToMiniGame, "wantwc"},
      {{.sleep = 0, .shit = 19}, RefuseType::NoShitFullToPlay, RefuseType::NoShitFullToMiniGame, "wantwc"},
      {{.sleep = 19}, RefuseType::NoSleepFullToPlay, RefuseType::NoSleepFullToMiniGame, "wantsleep"},
      {{.play = 0, .eat = 20, .sleep = 20, .bathe = 20, .shit = 20}, std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    RoomHouse h(c.needs);
    EXPECT_EQ(h.root().PlayRefusal(false), c.play);
    EXPECT_EQ(h.root().PlayRefusal(true), c.miniGame);
    // Rows without a refusal end here, so their empty wish is not compared.
    if (!c.play) continue;
    h.root().RefusePlay(*c.play);
    EXPECT_EQ(h.catState(), "nottoeat");
    EXPECT_EQ(mp::ToolTip::instance->mText->text(), mp::refuseText(*c.play, false));
    // Both sides of the comparison above depend on refuseText, so an empty text could match there;
    // this check rules that out.
    EXPECT_FALSE(mp::ToolTip::instance->mText->text().empty());
    h.tw.wait(3.9);
    EXPECT_EQ(h.catState(), "idle0");
    h.tw.wait(0.2);
    // The wish need not be the need that caused the refusal: the kitten turned away for eat at 19
    // asks for the toilet, which stands at 0.
    EXPECT_EQ(h.catState(), c.wish);
  }
}

}  // namespace
