// The way into the mini-games and back: the chooser at the arcade machines, the back key
// in the house with and without it, the return panel's answers, and the arrival home.
#include <gtest/gtest.h>

#include "core/house_fixture.h"
#include "core/start/app_cache.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/text.h"
#include "minigames/jigsaw/jigsaw_manager.h"

namespace {

class Entry : public ::testing::Test {
 protected:
  // An object that does not exist yet counts as inactive, so a test may ask about a panel that is
  // only made when first needed.
  bool active(const char* path) {
    engine::Object* o = house.tw.find(path);
    return o && o->activeInHierarchy();
  }
  // Each question uses up the whole record, found or not. A second asked() sees only the calls
  // made since the first.
  bool asked(const std::string& method) {
    for (const auto& c : house.tw.host().takeCalls())
      if (c.method == method) return true;
    return false;
  }
  // Counts from the start of the world, so a test that wants the effect of one action takes the
  // count before it and compares the difference.
  int played(const std::string& clip) {
    int n = 0;
    for (const auto& p : house.tw.world().audio().played()) n += p.clip == clip;
    return n;
  }
  void openChooser() {
    house.tw.tap("game_machines");
    // The chooser is only expected after a frame has run on the tap.
    house.tw.frames(1);
  }

  house_test::House house;
};

TEST_F(Entry, TheArcadeMachinesOpenTheChooserOverADimmedHouse) {
  house.tw.host().takeCalls();
  openChooser();
  EXPECT_TRUE(active("Canvas/LittleGame"));
  EXPECT_FALSE(active("Canvas/MainUI"));
  // The value runs against its name: isLockAction() is false while the chooser covers the house
  // and true again once it is closed.
  EXPECT_FALSE(house.root().isLockAction());
  EXPECT_FALSE(house.root().IsBannerAD());
  // Taken once and searched twice, because asked() would empty the record at the first question.
  const auto calls = house.tw.host().takeCalls();
  auto called = [&](const char* m) {
    return std::any_of(calls.begin(), calls.end(), [&](const auto& c) { return c.method == m; });
  };
  EXPECT_TRUE(called("hideBannerAD"));
  EXPECT_TRUE(called("ShowAdInterstitial"));
  EXPECT_EQ(played("music_playroom"), 1);
}

TEST_F(Entry, TheBackKeyWithTheChooserOpenClosesIt) {
  openChooser();
  house.tw.back();
  EXPECT_FALSE(active("Canvas/LittleGame"));
  EXPECT_TRUE(active("Canvas/MainUI"));
  // find() gives null here, which is stricter than inactive: the back key has to be used up by the
  // chooser before any return panel is created.
  EXPECT_FALSE(house.tw.find("Canvas/ReturnTT")) << "no return panel is made for it";
  EXPECT_TRUE(house.root().isLockAction());
  EXPECT_TRUE(house.root().IsBannerAD());
}

TEST_F(Entry, TheBackKeyInTheHouseAsksOnceAndASecondPressOnlySounds) {
  house.tw.host().takeCalls();
  house.tw.back();
  ASSERT_TRUE(active("Canvas/ReturnTT"));
  EXPECT_TRUE(house.root().fristGameReturn());
  EXPECT_EQ(house.tw.at("Canvas/ReturnTT/ReturnTT/Box/Text").require<engine::Text>().text(), "你确定要退出吗？");
  EXPECT_TRUE(active("Canvas/ReturnTT/ReturnTT/Btn/YES"));
  EXPECT_FALSE(active("Canvas/ReturnTT/ReturnTT/Btn/YES (1)"));
  EXPECT_TRUE(asked("IsNativeShow"));
  const int pops = played("ui_pop");
  house.tw.back();
  EXPECT_EQ(played("ui_pop"), pops + 2) << "the back key's sound and the panel's";
  EXPECT_TRUE(active("Canvas/ReturnTT"));
  // The earlier asked() emptied the record, so this looks only at what the second press sent.
  EXPECT_FALSE(asked("IsNativeShow")) << "the advert is asked for only when the panel opens";
  int panels = 0;
  // Counting the children by name would reveal a second panel, which a lookup by path could hide
  // behind the first.
  for (auto& c : house.tw.at("Canvas").children()) panels += c->name() == "ReturnTT";
  EXPECT_EQ(panels, 1);
}

TEST_F(Entry, NoClosesThePanelAndStaysYesLeavesForTheStartScreen) {
  house.tw.back();
  house.tw.click("Canvas/ReturnTT/ReturnTT/Btn/NO");
  EXPECT_FALSE(active("Canvas/ReturnTT"));
  EXPECT_EQ(house.tw.world().scenes().current(), "playball");
  house.tw.back();
  EXPECT_TRUE(active("Canvas/ReturnTT"));
  // Dropped so that only the YES click can account for hideNativeAd, not the earlier NO.
  house.tw.host().takeCalls();
  house.tw.click("Canvas/ReturnTT/ReturnTT/Btn/YES");
  EXPECT_EQ(house.tw.world().scenes().current(), "loading");
  EXPECT_TRUE(asked("hideNativeAd"));
}

TEST_F(Entry, ConfirmingInsideTheJigsawClosesItWithoutARewardAndStays) {
  openChooser();
  house.tw.click("Canvas/LittleGame/GoToJigsaw");
  ASSERT_TRUE(active("Canvas/Jigsaw"));
  const int gold = house.prefs().getInt("cat1_coin_golds");
  house.tw.back();
  ASSERT_TRUE(active("Canvas/ReturnTT"));
  // The same YES that leaves for the start screen from the house only ends the puzzle here: the
  // scene stays "playball" and the gold is unchanged.
  house.tw.click("Canvas/ReturnTT/ReturnTT/Btn/YES");
  house.tw.frames(1);
  EXPECT_FALSE(active("Canvas/Jigsaw"));
  EXPECT_FALSE(active("Canvas/ReturnTT"));
  EXPECT_TRUE(active("Canvas/MainUI"));
  EXPECT_EQ(house.tw.world().scenes().current(), "playball");
  EXPECT_EQ(house.prefs().getInt("cat1_coin_golds"), gold);
}

TEST_F(Entry, NoInsideTheJigsawKeepsItOpen) {
  mp::JigsawManager::inst->ShowJigsaw();
  // The jigsaw's own close button also goes through the return panel, so a single click does not
  // throw the puzzle away.
  house.tw.click("Canvas/Jigsaw/Jigsaw/Close");
  ASSERT_TRUE(active("Canvas/ReturnTT"));
  house.tw.click("Canvas/ReturnTT/ReturnTT/Btn/NO");
  EXPECT_FALSE(active("Canvas/ReturnTT"));
  EXPECT_TRUE(active("Canvas/Jigsaw"));
}

TEST_F(Entry, TheChoosersButtonsLeaveThroughTheLoadingScreen) {
  struct Case {
    const char* button;
    const char* scene;
  };
  for (const Case c : {Case{"Canvas/LittleGame/GoToDFJ", "DFJ"}, Case{"Canvas/LittleGame/GoToHitMouse", "HitMouse"}}) {
    // The click leaves the house scene, so each button needs a house of its own.
    house_test::House h;
    h.tw.tap("game_machines");
    h.tw.frames(1);
    h.tw.click(c.button);
    // NextSceneName carries the destination through LoadingMini, so it must already be set when
    // that scene takes over.
    EXPECT_EQ(mp::AppCache::NextSceneName, c.scene);
    EXPECT_EQ(h.tw.world().scenes().current(), "LoadingMini");
    h.tw.wait(1.5);
    EXPECT_EQ(h.tw.world().scenes().current(), c.scene);
  }
  // The name is static and outlives both houses; left at "HitMouse" it would carry over into later
  // tests in the same process.
  mp::AppCache::NextSceneName = "playball";
}

TEST_F(Entry, TheChoosersCloseButtonGoesBackToTheHouse) {
  openChooser();
  house.tw.click("Canvas/LittleGame/Close");
  EXPECT_FALSE(active("Canvas/LittleGame"));
  EXPECT_TRUE(active("Canvas/MainUI"));
  EXPECT_GE(played("ui_panel_close"), 1);
}

TEST_F(Entry, ArrivingHomePutsTheKittenInTheLivingRoom) {
  // Moved away first, so that finding the kitten at the origin afterwards proves the arrival put
  // it there.
  house.tw.at("MainGame/AllGameObject/Cat").localPosition() = glm::vec3(3, 0, 3);
  const int music = played("music_house");
  house.root().GoToGameScence();
  EXPECT_EQ(house.root().roomid(), 0);
  EXPECT_TRUE(active("Canvas/livingroom"));
  EXPECT_FALSE(active("Canvas/sleeproom"));
  EXPECT_TRUE(active("MainGame/AllGameObject/Cat"));
  EXPECT_EQ(house.tw.at("MainGame/AllGameObject/Cat").localPosition(), glm::vec3(0.0f)) << "where the room stands it";
  EXPECT_EQ(played("music_house"), music + 1);
}

}  // namespace

namespace {

TEST(EntryAdvert, TheReturnPanelMakesRoomForANativeAdvertWhenOneIsReady) {
  house_test::House house;
  // The advert answer moves parts of the return panel, so the panel has to be open before they can
  // be looked up.
  house.tw.back();
  engine::Object& box = house.tw.at("Canvas/ReturnTT/ReturnTT/Box");
  engine::Object& buttons = house.tw.at("Canvas/ReturnTT/ReturnTT/Btn");
  house.tw.host().takeCalls();
  house.tw.world().postMessage("AndroidCallBack", "IsNativeCallBack", "true");
  house.tw.frames(1);
  // The gap opens from both sides: the text box rises from 0 to 315 and the buttons drop from 135
  // to -30.
  EXPECT_EQ(box.localPosition(), glm::vec3(0, 315, 0));
  EXPECT_EQ(buttons.localPosition(), glm::vec3(0, -30, 0));
  EXPECT_TRUE(house.tw.host().received("showNativeAd"));
  // A later "false" must restore the plain layout exactly, since the same panel is used again.
  house.tw.world().postMessage("AndroidCallBack", "IsNativeCallBack", "false");
  house.tw.frames(1);
  EXPECT_EQ(box.localPosition(), glm::vec3(0));
  EXPECT_EQ(buttons.localPosition(), glm::vec3(0, 135, 0));
}

}  // namespace
