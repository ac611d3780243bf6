// The controller's creation: the house scene binds, the saved kitten comes back, the
// screen stretch, the language and the timed reward's first wait.
#include <gtest/gtest.h>

#include "core/house_fixture.h"
#include "core/saved_state/saved_keys.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace {

using house_test::House;
using house_test::SavedGame;

TEST(GameRootCreation, RestoresTheSavedKittenAndDrawsIt) {
  SavedGame g;
  g.play = 0;
  g.eat = 100;
  g.sleep = 45;
  g.level = 3;
  g.exp = 7;
  House h(g);
  auto& r = h.root();
  EXPECT_EQ(r.Cat_Play_Value(), 0);
  EXPECT_EQ(r.Cat_Eat_Value(), 100);
  EXPECT_EQ(r.Cat_Sleep_Value(), 45);
  EXPECT_EQ(r.cat_level(), 3);
  EXPECT_EQ(r.Cat_Exp_Value(), 7);
  // Restoring is not a gain: no experience for the stored values.
  EXPECT_EQ(h.prefs().getInt(mp::keys::kPropertyExp), 7);
  EXPECT_EQ(h.tw.at("Canvas/MainUI/head/lv").require<engine::Text>().text(), "3");
  EXPECT_EQ(h.tw.at("Canvas/MainUI/eat/value").require<engine::Text>().text(), "100%");
  // An empty need shows an empty bar and a red icon; a full one a full bar.
  EXPECT_FLOAT_EQ(h.tw.at("Canvas/MainUI/play/play2").require<engine::Image>().fillAmount(), 0.0f);
  EXPECT_EQ(h.tw.at("Canvas/MainUI/play").require<engine::Image>().sprite(), "State/TrueRed");
  EXPECT_EQ(h.tw.at("Canvas/MainUI/play/play2").require<engine::Image>().sprite(), "State/red");
  EXPECT_FLOAT_EQ(h.tw.at("Canvas/MainUI/eat/eat2").require<engine::Image>().fillAmount(), 1.0f);
  EXPECT_EQ(h.tw.at("Canvas/MainUI/eat").require<engine::Image>().sprite(), "State/TrueWhite");
  // The sleep potion offers itself below half.
  EXPECT_TRUE(h.tw.at("Canvas/sleeproom/potion1").activeSelf());
  EXPECT_TRUE(h.tw.at("Canvas/livingroom/potion1").activeSelf());
  EXPECT_TRUE(h.tw.world().errors().empty()) << h.tw.world().errors().front();
  // The last step asks the store for purchases that were paid but not yet credited.
  EXPECT_TRUE(h.tw.host().received("queryPurchasesInApp"));
}

TEST(GameRootCreation, TheHouseMusicPlaysUnlessSwitchedOff) {
  House h;
  auto& music = h.tw.at("GameMusic").require<engine::AudioSource>();
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(music.clip(), "music_house");
  EXPECT_TRUE(music.loop());

  House off({}, {}, [](House& house) { house.prefs().setInt(mp::keys::kSettingMusic, 1); });
  auto& silent = off.tw.at("GameMusic").require<engine::AudioSource>();
  EXPECT_FALSE(silent.enabled());
  EXPECT_FALSE(silent.isPlaying());
}

TEST(GameRootCreation, StretchHeightFollowsTheScreenShape) {
  struct Case {
    glm::ivec2 screen;
    float height;
  };
  for (const Case& c : {Case{{1080, 1920}, 0.0f}, Case{{1920, 1080}, 980.0f}, Case{{2340, 1080}, 1960.0f}}) {
    testing_support::TestWorldOptions o;
    o.screen = c.screen;
    House h({}, o);
    EXPECT_EQ(h.root().lashenheight(), c.height) << c.screen.x << "x" << c.screen.y;
    EXPECT_EQ(h.tw.at("Canvas/Photo/BG").rect().sizeDelta, glm::vec2(1920.0f, c.height));
  }
}

TEST(GameRootCreation, LanguageChoosesTheTwins) {
  struct Case {
    const char* language;
    bool chinese;
  };
  for (const Case& c : {Case{"Chinese", true}, Case{"ChineseSimplified", true}, Case{"Thai", false},
                        Case{"Czech", false}, Case{"French", false}}) {
    testing_support::TestWorldOptions o;
    o.language = c.language;
    House h({}, o);
    EXPECT_EQ(h.tw.at("Canvas/Task/tt").activeSelf(), c.chinese) << c.language;
    EXPECT_EQ(h.tw.at("Canvas/Task/tt_e").activeSelf(), !c.chinese) << c.language;
    EXPECT_EQ(h.tw.at("Canvas/Rate/butten/YES (1)").activeSelf(), !c.chinese) << c.language;
    EXPECT_EQ(h.tw.at("CanvasPhoto/Logo/Logo").activeSelf(), c.chinese) << c.language;
    EXPECT_EQ(h.tw.at("Canvas/Discount/tt_time").require<engine::Text>().text(), c.chinese ? "剩余时间" : "Count Down");
    EXPECT_EQ(h.tw.at("Canvas/MainUI/SuspendAD/Icon1/en").activeSelf(), !c.chinese);
    EXPECT_FALSE(h.tw.at("Canvas/MainUI/SuspendAD").activeSelf());
  }
}

TEST(GameRootCreation, FirstStartMakesTheTimedRewardReadyAtOnce) {
  SavedGame g;
  g.rewardTaken = false;
  House h(g);
  h.tw.frames(1);
  // Ready on the first frame, the gift box comes at once and the wait starts again.
  EXPECT_EQ(h.cat().CatStateAnima, 11);
  EXPECT_TRUE(h.tw.at("MainGame/AllGameObject/GiftBoxEffect/liwuhe").activeSelf());
  EXPECT_TRUE(h.prefs().hasKey(mp::keys::kRewardsTime));
  EXPECT_GT(h.root().cur_timereward(), 4 * 3600.0 - 2);

  House later;  // a reward collected just now waits four hours
  later.tw.frames(2);
  EXPECT_FALSE(later.root().timereward_canget());
  EXPECT_NEAR(later.root().cur_timereward(), 14400.0, 2.0);
}

TEST(GameRootCreation, GuideStepIsReadOnceAndWrittenThrough) {
  House h;
  auto& r = h.root();
  EXPECT_EQ(r.getGuideStep(), 50);
  EXPECT_TRUE(r.GUIDE_IS_OVER());
  h.prefs().setInt(mp::keys::kNewPlayStep, 3);  // the cache is what the house reads
  EXPECT_EQ(r.getGuideStep(), 50);
  r.updateGuideStep(13);
  EXPECT_EQ(h.prefs().getInt(mp::keys::kNewPlayStep), 13);
  EXPECT_FALSE(r.GUIDE_IS_OVER());
}

TEST(GameRootCreation, FoodBarGetsItsAddSlotAndTheToyBarEveryToy) {
  House h;
  EXPECT_EQ(h.tw.at("Canvas/toolbar/foods/Viewport/Content").childCount(), 1u);
  EXPECT_EQ(h.tw.at("Canvas/toolbar/plays/Viewport/Content").childCount(), mp::Res::ToyInfos.size());
}

}  // namespace
