// The reward popup: what each page shows, that it pays only when it closes, the level
// page that closes by itself, the end of the tutorial, and the "got it" banner.
#include <set>

#include "core/saved_state/saved_keys.h"
#include "economy/house_fixture.h"
#include "engine/ui/button.h"

namespace {

using economy_test::House;

// Drives the reward popup inside the house. A test calls open() first, raises a page through
// ShowEffects or ShowGotGoldBox, reads the objects under Canvas/LevelUp, and then closes the page,
// because the close is the moment at which the reward is paid.
class Popup : public House {
 protected:
  const std::string P = "Canvas/LevelUp/";
  engine::Image& image(const std::string& path) { return tw->at(path).require<engine::Image>(); }
  // Presses the real button, so the click sound and the payment both follow from the player's own
  // action.
  void close() { tw->click("Canvas/LevelUp/close"); }
  // The level the kitten has just reached, as the level-up animation sees it.
  void reachLevel(int level) {
    // The call below carries page 0, item 1 (gold) and the amount, but no level number, so the
    // level has to be in the preferences before the popup opens.
    prefs().setInt(mp::keys::kPropertyLevel, level);
    popup().ShowEffects(0, 1, mp::Res::Property(level).RewardCount, 0);
  }
  // The first level at or above `from` where `props` props unlock.
  int levelUnlocking(size_t props, int from = 2) {
    // Tries levels up to 98 and asks for an exact match: levelUnlocking(1) passes over a level
    // that unlocks two props. The level also needs a property record, because the callers read its
    // RewardCount.
    for (int level = from; level < 99; ++level) {
      size_t n = 0;
      for (const auto& [id, p] : mp::Res::UnLockedPropInfos) n += p.UnLocked == level;
      if (n == props && mp::Res::PropertyInfos.count(level)) return level;
    }
    // ADD_FAILURE marks the test as failed but does not stop it, so the caller carries on with
    // level 0.
    ADD_FAILURE() << "no level unlocks " << props << " props";
    return 0;
  }
};

// The first number is the gold and the second the mood bonus; with a bonus of 0 the mood text
// stays empty.
TEST_F(Popup, AGoldBoxShowsTheGoldAndPaysOnlyWhenClosed) {
  open();
  root().ShowGotGoldBox(10, 0);
  EXPECT_TRUE(active("Canvas/LevelUp"));
  EXPECT_EQ(played("fx_reward_chime"), 1);
  EXPECT_TRUE(active(P + "gotitem_bg"));
  EXPECT_FALSE(active(P + "level_bg"));
  EXPECT_TRUE(active(P + "GoldEffect"));
  EXPECT_FALSE(active(P + "ItemEffect"));
  EXPECT_EQ(image(P + "gotitem_bg/gotitem").sprite(), "shop/goods/gold_2");
  EXPECT_EQ(tw->at(P + "gotitem_bg/gotitem").rect().sizeDelta, glm::vec2(250, 200));
  // activeSelf reads the title's own switch, so a hidden parent cannot make this check pass by
  // itself.
  EXPECT_FALSE(tw->at(P + "gotitem_bg/cn/tittle").activeSelf());
  EXPECT_FALSE(tw->at(P + "gotitem_bg/en/tittle_en").activeSelf());
  EXPECT_EQ(text(P + "gotitem_bg/rewardcount"), "x10");
  EXPECT_EQ(text(P + "gotitem_bg/moodtext"), "");
  // Ten seconds is well past the four after which a level page closes itself, so this page is
  // shown to wait for the player.
  tw->wait(10);
  EXPECT_EQ(gold(), 0) << "an open popup pays nothing";
  // Counted just before the click, because opening the popup or the house may already have played
  // the same sound.
  const int pops = played("ui_pop");
  close();
  EXPECT_EQ(played("ui_pop"), pops + 1);
  EXPECT_FALSE(active("Canvas/LevelUp"));
  EXPECT_EQ(gold(), 10);
  EXPECT_EQ(text("Canvas/MainUI/gold/Text"), "10");
  // Pressing again, or any late close, pays nothing more.
  popup().CloseEffect();
  EXPECT_EQ(gold(), 10);
}

// Page 1 with an item other than gold: the picture comes from the item's number, the larger 350 by
// 350 frame is used and the title appears in the chosen language.
TEST_F(Popup, AnItemShowsItsPictureAndTitleAndCountsOnClosing) {
  open("English");
  popup().ShowEffects(1, 12, 2, 0);
  EXPECT_FALSE(active(P + "GoldEffect"));
  EXPECT_TRUE(active(P + "ItemEffect"));
  EXPECT_EQ(image(P + "gotitem_bg/gotitem").sprite(), "Props/prop_12");
  EXPECT_EQ(tw->at(P + "gotitem_bg/gotitem").rect().sizeDelta, glm::vec2(350, 350));
  EXPECT_TRUE(active(P + "gotitem_bg/en/tittle_en"));
  EXPECT_EQ(text(P + "gotitem_bg/rewardcount"), "x2");
  // A second reward before closing replaces the first.
  popup().ShowEffects(1, 2, 3, 0);
  // The close pays the latest reward alone: item 2 is gems, so 10 + 3 makes 13, while the two
  // pieces of item 12 are not added to their counter.
  close();
  EXPECT_EQ(prefs().getInt("cat1_items_12"), 0);
  EXPECT_EQ(gems(), 13);
  EXPECT_EQ(text("Canvas/MainUI/money/Text"), "13");
}

// Gathers the item ids from six reward, shop and unlock tables into a set, so an item named by
// several tables is tried once. A new record in one of them is covered without a change here.
TEST_F(Popup, EveryItemARewardCanGrantHasItsPicture) {
  open();
  std::set<int> granted;
  for (const auto& [id, r] : mp::Res::RewardInfos) granted.insert(r.Itemid);
  for (const auto& [id, r] : mp::Res::SignRewardInfos) granted.insert(r.ItemId);
  for (const auto& [id, r] : mp::Res::PromotionInfos) granted.insert(r.ItemId);
  for (const auto& [id, r] : mp::Res::UnLockedPropInfos) granted.insert(r.PropId);
  for (const auto& [id, r] : mp::Res::FoodInfos) granted.insert(r.ItemId);
  for (const auto& [id, r] : mp::Res::ToyInfos) granted.insert(r.ItemId);
  granted.erase(1);  // gold shows its pile of coins
  // With an empty set the loop would check nothing and the test would still pass.
  ASSERT_FALSE(granted.empty());
  for (int item : granted) {
    // Each call replaces the page before it, so no close is needed between items.
    popup().ShowEffects(1, item, 1, 0);
    EXPECT_EQ(image(P + "gotitem_bg/gotitem").sprite(), "Props/prop_" + std::to_string(item));
    // The check above compares only the name given to the image; this one proves that the picture
    // can be loaded.
    EXPECT_NE(world().resources().sprite("Props/prop_" + std::to_string(item)), nullptr) << item;
  }
  // The streamed front() is evaluated only when the check fails, which means that there is at
  // least one error to read.
  EXPECT_TRUE(world().errors().empty()) << world().errors().front();
}

TEST_F(Popup, AMoodBonusIsShownInBothLanguagesAndRaisesPlayStepByStep) {
  for (const char* language : {"Chinese", "English"}) {
    // Opening again for each language starts from an empty purse, which is why the gold is 45 both
    // times and not 90 the second time.
    open(language);
    // The saved value and the kitten's live value are both put at 40, so the rise has one known
    // starting point.
    prefs().setInt(mp::keys::kStatePlay, 40);
    root().Cat_Play_Value(40);
    const int exp = root().Cat_Exp_Value();
    root().ShowGotGoldBox(45, 5);
    EXPECT_EQ(text(P + "gotitem_bg/moodtext"),
              std::string(language) == "Chinese" ? "心情值增加 5  点" : "Mood Index increased 5 points.");
    close();
    EXPECT_EQ(gold(), 45);
    EXPECT_EQ(root().Cat_Play_Value(), 40) << "the mood rises in steps, not at once";
    // Thirty frames are enough for the five points, from 40 to 45, to reach both the live value
    // and the saved one; the same five points go to the experience.
    tw->frames(30);
    EXPECT_EQ(root().Cat_Play_Value(), 45);
    EXPECT_EQ(prefs().getInt(mp::keys::kStatePlay), 45);
    EXPECT_EQ(root().Cat_Exp_Value(), exp + 5);
  }
}

TEST_F(Popup, ALevelWithoutNewPropsClosesByItselfAfterFourSecondsAndPaysOnce) {
  open();
  const int level = levelUnlocking(0);
  const int reward = mp::Res::Property(level).RewardCount;
  // A reward of 0 would make the gold checks below pass whether or not the close pays.
  ASSERT_GT(reward, 0);
  reachLevel(level);
  EXPECT_TRUE(active(P + "level_bg"));
  EXPECT_FALSE(active(P + "gotitem_bg"));
  EXPECT_EQ(text(P + "level_bg/catlevel"), std::to_string(level));
  EXPECT_EQ(text(P + "level_bg/gold_count"), "+" + std::to_string(reward));
  // With nothing to unlock, the unlock buttons of both languages and all three prop pictures stay
  // off.
  EXPECT_FALSE(tw->at(P + "level_bg/cn/UnLock_Btn").activeSelf());
  EXPECT_FALSE(tw->at(P + "level_bg/en/UnLock_Btn_e").activeSelf());
  for (const char* prop : {"prop_one", "prop_team1", "prop_team2"}) EXPECT_FALSE(active(P + "level_bg/" + prop));
  // The two waits bracket the limit: at 3.9 seconds the page is open and unpaid, at 4.1 it is
  // closed and paid.
  tw->wait(3.9);
  EXPECT_TRUE(active("Canvas/LevelUp"));
  EXPECT_EQ(gold(), 0);
  tw->wait(0.2);
  EXPECT_FALSE(active("Canvas/LevelUp"));
  EXPECT_EQ(gold(), reward);
  // Leaves time for a second close to fall due, which must not pay the reward again.
  tw->wait(5);
  EXPECT_EQ(gold(), reward);
}

// The level page's timer may outlive the page. When it runs out it must not close, or pay, a popup
// that was opened in the meantime.
TEST_F(Popup, ALateAutomaticCloseLeavesTheNextPopupAlone) {
  open();
  const int level = levelUnlocking(0);
  const int reward = mp::Res::Property(level).RewardCount;
  reachLevel(level);
  tw->wait(1);
  close();  // the player was quicker than the page
  EXPECT_EQ(gold(), reward);
  root().ShowGotGoldBox(10, 0);
  // 1 + 3.5 seconds is 4.5 since the level page opened, past its four seconds, while the gold box
  // has been open for only 3.5.
  tw->wait(3.5);  // the level page's own close falls due now
  EXPECT_TRUE(active("Canvas/LevelUp")) << "the gold box waits for its own close";
  EXPECT_EQ(gold(), reward);
  close();
  // Both rewards arrive once each, the level's from the first close and the ten coins from the
  // second.
  EXPECT_EQ(gold(), reward + 10);
}

TEST_F(Popup, ALevelWithOnePropShowsItAndWaitsForThePlayer) {
  open();
  const int level = levelUnlocking(1);
  int prop = 0;
  // Exactly one record matches, since levelUnlocking(1) counted one, so the loop cannot overwrite
  // its own find.
  for (const auto& [id, p] : mp::Res::UnLockedPropInfos)
    if (p.UnLocked == level) prop = p.PropId;
  reachLevel(level);
  EXPECT_TRUE(active(P + "level_bg/prop_one"));
  EXPECT_EQ(image(P + "level_bg/prop_one").sprite(), "Props/prop_" + std::to_string(prop));
  EXPECT_TRUE(active(P + "level_bg/cn/UnLock_Btn"));
  EXPECT_EQ(popup().unlockitems, std::vector<int>{prop});
  // Longer than the four seconds of a page without props: a page that shows a new prop has no
  // automatic close.
  tw->wait(6);
  EXPECT_TRUE(active("Canvas/LevelUp"));
  close();
  EXPECT_EQ(gold(), mp::Res::Property(level).RewardCount);
}

TEST_F(Popup, ALevelWithTwoPropsShowsBothInTheirOrder) {
  open();
  // A level that unlocks nothing by itself, so that the two records added below are its only
  // props.
  const int level = levelUnlocking(0);
  auto& table = mp::Res::UnLockedPropInfos;
  // Keys past the last one overwrite no record and keep the pair in a known order. Item 56 comes
  // before 17, so the page is shown to follow the records and not the item numbers.
  const int next = table.rbegin()->first + 1;
  table[next] = mp::UnLockedPropInfo{next, 56, "a", level};
  table[next + 1] = mp::UnLockedPropInfo{next + 1, 17, "b", level};
  reachLevel(level);
  // The table is static and shared with the other tests, so the added records go as soon as the
  // page is built, before the checks.
  table.erase(next);
  table.erase(next + 1);
  EXPECT_FALSE(active(P + "level_bg/prop_one"));
  EXPECT_EQ(image(P + "level_bg/prop_team1").sprite(), "Props/prop_56");
  EXPECT_EQ(image(P + "level_bg/prop_team2").sprite(), "Props/prop_17");
  EXPECT_TRUE(active(P + "level_bg/prop_team2"));
  tw->wait(6);
  EXPECT_TRUE(active("Canvas/LevelUp"));
}

TEST_F(Popup, DecorationsAreLargerInTheRoomsSeenFromClose) {
  open();
  // The kitten is taken to each room in turn, the bathtub last.
  struct RoomCase {
    // A pointer to member function, so one loop can call a different room change for each case.
    void (mp::RoomsPart::*go)();
    int room;
    float scale;
  };
  const RoomCase rooms[] = {{&mp::RoomsPart::GoToLivingRoom, 0, 1.0f},   {&mp::RoomsPart::GoToEatingRoom, 1, 1.5f},
                            {&mp::RoomsPart::GoToSleepRoom, 2, 1.5f},    {&mp::RoomsPart::GoToWcRoom, 3, 1.0f},
                            {&mp::RoomsPart::WaitGoToPlayRoom, 4, 1.5f}, {&mp::RoomsPart::GoToBathtub, 30, 1.5f}};
  for (auto [go, room, scale] : rooms) {
    (root().*go)();
    // Stops the test when the move failed, since the scale would then be compared for the wrong
    // room.
    ASSERT_EQ(root().roomid(), room);
    // The box stays open from room to room; each call shows it again and must set the scale
    // afresh, down as well as up, as from the sleeping room's 1.5 to the 1.0 of room 3.
    root().ShowGotGoldBox(1, 0);
    for (int i = 1; i <= 8; ++i)
      EXPECT_EQ(tw->at(P + "effects/effect" + std::to_string(i)).localScale(), glm::vec3(scale)) << room;
  }
}

// Opening a popup hides the banner. Whether it returns is decided at the close, from the room and
// the state of the main screen at that moment.
TEST_F(Popup, TheBannerAdvertMakesWayAndComesBackWhenTheMainScreenHasControl) {
  open();
  root().IsBannerAD(true);
  root().ShowGotGoldBox(5, 0);
  EXPECT_FALSE(root().IsBannerAD());
  close();
  EXPECT_TRUE(root().IsBannerAD());

  // In the play room, or with a full-screen panel open, it stays away.
  root().ShowGotGoldBox(5, 0);
  // The room changes while the popup is open, so a decision made at the opening would wrongly
  // bring the banner back.
  root().WaitGoToPlayRoom();
  close();
  EXPECT_FALSE(root().IsBannerAD());
  root().GoToLivingRoom();
  // Passing false stands for the open full-screen panel; being back in the living room is then not
  // enough to show the banner.
  root().isLockAction(false);
  root().ShowGotGoldBox(5, 0);
  close();
  EXPECT_FALSE(root().IsBannerAD());
}

TEST_F(Popup, ClosingTheGiftAtTheLastTutorialStepEndsTheTutorial) {
  // The second argument starts the house at tutorial step 13, the step at which closing the gift
  // finishes the tutorial.
  open("Chinese", 13);
  // The guide, the gift box and the kitten's state are switched on by hand, so that the close has
  // something to undo.
  tw->at("Canvas/Guides").setActive(true);
  tw->at("MainGame/AllGameObject/GiftBoxEffect/liwuhe").setActive(true);
  cat().CatStateAnima = 103;
  popup().ShowEffects(1, 1, 20, 0);
  EXPECT_EQ(prefs().getInt(mp::keys::kNewPlayStep), 13) << "the tutorial waits for the close";
  close();
  // Step 50 marks the finished tutorial, and it must reach both the running house and the
  // preferences, or a restart would bring back step 13.
  EXPECT_EQ(root().getGuideStep(), 50);
  EXPECT_EQ(prefs().getInt(mp::keys::kNewPlayStep), 50);
  EXPECT_TRUE(root().GUIDE_IS_OVER());
  EXPECT_EQ(cat().CatStateAnima, 0);
  EXPECT_NEAR(root().specialtime(), 180, 0.1) << "the special offer counts down afresh";
  EXPECT_FALSE(active("Canvas/Guides"));
  EXPECT_FALSE(tw->at("MainGame/AllGameObject/GiftBoxEffect/liwuhe").activeSelf());
  EXPECT_FALSE(tw->at("MainGame/AllGameObject/GiftBoxEffect/liwuhe/Dummy001/GiftBox/liwuhe").activeSelf());
  // All five needs are set to 50 here, whereas a close after the tutorial leaves them as they
  // were.
  for (const char* need : {"play", "eat", "sleep", "bathe", "shit"})
    EXPECT_EQ(prefs().getInt(std::string("cat1_state_") + need), 50) << need;
  EXPECT_TRUE(active("Canvas/MainUI/cointool/setting/effect"));
  EXPECT_TRUE(tw->at("MainGame/AllGameObject/living_room/keting/game_machines/effect").activeSelf());
  EXPECT_EQ(gold(), 20);
  // The call is only scheduled by the close; the test does not wait for it to run.
  EXPECT_TRUE(popup().isInvoking("WaitSignShow"));
}

// The counterpart of the test above: the same kitten state and the same twenty coins, but with the
// tutorial over, so the close pays and changes nothing of the kitten or its needs.
TEST_F(Popup, ClosingAfterTheTutorialLeavesTheGuideAndTheNeedsAlone) {
  open();
  cat().CatStateAnima = 103;
  root().ShowGotGoldBox(20, 0);
  close();
  EXPECT_EQ(prefs().getInt(mp::keys::kStateEat), 80);
  EXPECT_EQ(cat().CatStateAnima, 103);
  EXPECT_FALSE(popup().isInvoking("WaitSignShow"));
}

TEST_F(Popup, TheGotItBannerFadesInThenOutAfterFourSeconds) {
  open();
  auto& group = tw->at("Canvas/GotShow").require<engine::CanvasGroup>();
  EXPECT_FLOAT_EQ(group.alpha, 0.0f);
  root().GotItFinish();
  EXPECT_TRUE(root().IsGotItemFinish());
  tw->frames(1);
  EXPECT_EQ(played("fx_got_it"), 1);
  // An alpha near 0.6 after 0.2 seconds means about 3 per second, so the banner is fully visible
  // well before the next check at 0.7.
  tw->wait(0.2);
  EXPECT_NEAR(group.alpha, 0.6f, 0.06f);
  tw->wait(0.5);
  EXPECT_FLOAT_EQ(group.alpha, 1.0f);
  // The waits now add up to 3.9 seconds with the banner still up; the next 0.2 carry it past four.
  tw->wait(3.2);
  EXPECT_TRUE(root().IsGotItemFinish());
  tw->wait(0.2);
  EXPECT_FALSE(root().IsGotItemFinish());
  // The fade-out is slower than the fade-in: about 0.6 seconds after the four-second mark half of
  // the alpha is left, and one more second takes it to zero.
  tw->wait(0.5);
  EXPECT_NEAR(group.alpha, 0.5f, 0.1f);
  tw->wait(1.0);
  EXPECT_FLOAT_EQ(group.alpha, 0.0f);
}

TEST_F(Popup, ThePendingListStartsEmptyForEveryHouse) {
  open();
  EXPECT_TRUE(root().Got_Prop_Buffer().empty());
}

}  // namespace

namespace {

using economy_test::House;

// Has no helpers of its own, so its tests use the full object paths.
class HostRewards : public House {};

TEST_F(HostRewards, TheBannerAdvertIsAskedToHideAndToShowAgain) {
  open();
  root().IsBannerAD(true);
  // takeCalls returns the recorded calls and empties the record. Dropping those made so far lets
  // the test demand exactly one call for the opening and one for the close.
  tw->host().takeCalls();
  root().ShowGotGoldBox(5, 0);
  auto calls = tw->host().takeCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "hideBannerAD");
  tw->click("Canvas/LevelUp/close");
  calls = tw->host().takeCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "showBannerAD");
}

TEST_F(HostRewards, AGoldRewardFromTheHostOpensTheGoldPopup) {
  open();
  // The host sends the amount as text. "25" becomes x25 on the page, and as with other gold boxes
  // it is paid at the close.
  world().postMessage("AndroidCallBack", "OfferCallback", "25");
  tw->frames(1);
  EXPECT_TRUE(active("Canvas/LevelUp/gotitem_bg"));
  EXPECT_EQ(text("Canvas/LevelUp/gotitem_bg/rewardcount"), "x25");
  tw->click("Canvas/LevelUp/close");
  EXPECT_EQ(gold(), 25);
}

}  // namespace
