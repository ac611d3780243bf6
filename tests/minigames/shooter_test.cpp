// The space shooter: stars and shares, the end panel's count, the safe second after a
// hit, rockets that no shot stops, what a restart keeps, and the drag's limits.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"
#include "minigames/shooter/enemy.h"
#include "minigames/shooter/outer_space.h"
#include "minigames/shooter/ship.h"
#include "support/test_world.h"

namespace {

using Result = mp::OuterSpace::Result;

// The share is 10 percent plus one for each star, cut to a whole number: 9 points with three stars
// give 117 / 100 = 1, and 5 points give 65 / 100 = 0. The pairs 60 and 61, and 0 and 1, sit on
// both sides of the steps between two and one star, and between three and two.
TEST(ShooterResult, StarsAndSharesFollowTheSecondsLeft) {
  struct Case {
    int score, secondsLeft;
    Result expected;
  };
  const Case cases[] = {
      {9, 0, {3, 1, 0}},                                // 13 x 9 / 100
      {5, 0, {3, 0, 0}},                                // nothing to pay
      {100, 0, {3, 13, 10}},                            // survived the two minutes
      {100, 60, {2, 12, 10}},                           // lost the last life in the second minute
      {100, 1, {2, 12, 10}},   {100, 61, {1, 11, 10}},  // lost it in the first
      {100, 119, {1, 11, 10}},
  };
  for (const Case& c : cases) {
    const Result r = mp::OuterSpace::resultFor(c.score, c.secondsLeft);
    EXPECT_EQ(r.stars, c.expected.stars) << c.score << " with " << c.secondsLeft << " s left";
    EXPECT_EQ(r.credit, c.expected.credit) << c.score << " with " << c.secondsLeft << " s left";
    EXPECT_EQ(r.countFrom, c.expected.countFrom) << c.score << " with " << c.secondsLeft << " s left";
  }
}

// The axes are judged apart, and a refused one keeps its old value instead of stopping at the
// edge. From (1, 1) to (9, 2) the ship keeps x = 1 and takes y = 2, so it can still slide along a
// border.
TEST(ShooterDrag, TheShipStaysInsideThePlayArea) {
  struct Case {
    glm::vec2 target, expected;
  };
  const glm::vec2 from{1, 1};
  const Case cases[] = {
      {{2, -3}, {2, -3}},     // inside
      {{9, 2}, {1, 2}},       // too far right: keeps its x, y follows
      {{-8, 4.3f}, {-8, 1}},  // x at the edge is allowed, y at the edge is not
      {{10, 5}, {1, 1}},      // outside on both
  };
  for (const Case& c : cases) {
    const glm::vec2 placed = mp::MiniUGUIDrag::clampToArea(from, c.target);
    EXPECT_EQ(placed, c.expected) << c.target.x << ", " << c.target.y;
  }
}

// Loads the shooter's scene anew for each test and reaches the game through its static instance. A
// GameType of 0 means running; 1 covers the start delay, the end panel and the question on
// leaving. Tests that need hits, shots or scoring call run() first, then put enemies or gems where
// they want them and step a few frames for the contact. The end is forced by setting GameTime to 0
// and stepping a frame, or by taking the last lives, which works at once.
class Shooter : public ::testing::Test {
 protected:
  void SetUp() override {
    tw.loadScene("DFJ");
    tw.frames(1);
    ASSERT_TRUE(tw.world().errors().empty()) << tw.world().errors().front();
  }
  mp::OuterSpace& game() { return *mp::OuterSpace::Instance; }
  std::string text(const std::string& path) { return tw.at(path).require<engine::Text>().text(); }
  // The enemy hangs under the field, where count() looks for it. The rocket's position is set a
  // second time because ShowEnemy moves it away from the given place.
  engine::Object& spawn(int id, glm::vec3 at) {
    engine::Object& e = tw.world().resources().instantiate("Enemys", &tw.at("Canvas/Field"));
    e.localScale() = glm::vec3(2.0f);
    e.localPosition() = at;
    e.require<mp::Enemy>().ShowEnemy(id, at);
    if (id == 2) e.localPosition() = at;  // a rocket starts far right; put it here
    return e;
  }
  glm::vec3 ship() { return game().player->object().localPosition(); }
  // Running, with no waves to get in the way.
  void run() {
    // Puts the next wave far beyond the length of a test, so the enemies on the field are those a
    // test spawned. The wait then passes the start delay of three seconds.
    game().EnemyTime = 1000;
    tw.wait(3.05);
    ASSERT_EQ(game().GameType, 0);
  }
  size_t count(const char* tag) {
    size_t n = 0;
    // A destroyed object can still be among the children for a while, so those marked for removal
    // are left out.
    for (auto& c : tw.at("Canvas/Field").children()) n += c->tag == tag && !c->destroyPending();
    return n;
  }

  testing_support::TestWorld tw;
};

// The scrolling backgrounds of a resized window cover it as those of a game started at
// that size.
TEST_F(Shooter, AResizedWindowsBackgroundsCoverItAsAtStart) {
  // Held from before the loop, because the instance is one static pointer and the loop loads the
  // same scene into a second world.
  engine::Object& canvas = game().object();
  for (glm::ivec2 screen : {glm::ivec2{2560, 1080}, glm::ivec2{1024, 768}}) {
    // The same running game is resized twice, first wide and then narrow, so the second round also
    // shows that nothing is left over from the first size.
    tw.world().setScreenSize(screen);
    testing_support::TestWorldOptions o;
    o.screen = screen;
    testing_support::TestWorld started(o);
    started.loadScene("DFJ");
    started.frames(1);
    for (const char* bg : {"BG", "BG2"})
      EXPECT_EQ(canvas.at(bg).rect().sizeDelta, started.at(canvas.path() + "/" + bg).rect().sizeDelta)
          << screen.x << "x" << screen.y << " " << bg;
  }
}

// The end panel, its ribbon too, stays inside the window and clear of the clock, the score,
// the lives and the pause button on every window shape from 4:3 to 21:9.
TEST(ShooterEndPanel, StaysClearOfTheHudOnEveryWindowShape) {
  for (glm::ivec2 screen : {glm::ivec2{1600, 1200}, {1920, 1080}, {2560, 1080}}) {
    const std::string shape = std::to_string(screen.x) + "x" + std::to_string(screen.y);
    testing_support::TestWorldOptions o;
    o.screen = screen;
    testing_support::TestWorld tw(o);
    tw.loadScene("DFJ");
    tw.frames(1);
    // Taking all five lives opens the end panel at once, with no need to wait out the start delay
    // or the clock.
    mp::OuterSpace::Instance->HpChange(-5);
    tw.frames(1);
    const engine::ScreenRect window{glm::vec2(0.0f), glm::vec2(screen)};
    // The check calls itself for the children, which a plain lambda held in auto cannot do by
    // name, hence the function object.
    std::function<void(const engine::Object&)> check = [&](const engine::Object& part) {
      // A hidden part takes its whole branch out of the check, since nothing under it is shown.
      if (!part.activeInHierarchy()) return;
      // Parts without a graphic draw nothing and are not measured, but their children still are.
      if (part.hasRect() && part.get<engine::Graphic>()) {
        const engine::ScreenRect r = engine::screenRect(part);
        EXPECT_TRUE(window.contains(r.min) && window.contains(r.max))
            << shape << ": " << part.path() << " leaves the window";
        for (const char* hud : {"Canvas/Hud/Time", "Canvas/Hud/Score", "Canvas/Hud/Hp", "Canvas/Pause"})
          EXPECT_FALSE(r.overlaps(engine::screenRect(tw.at(hud)))) << shape << ": " << part.path() << " covers " << hud;
      }
      for (const auto& c : part.children()) check(*c);
    };
    check(tw.at("Canvas/win/Bg"));
  }
}

// 13 x 9 / 100 pays 1. It is stored as soon as the panel opens, while the label still says +0 and
// counts up later for show. The stars light one after another, the first by 1.05 s and the third
// by 2.25 s, and the label has reached +1 at 2.55 s.
TEST_F(Shooter, AScoreOfNineWithThreeStarsCountsFromNoughtToOne) {
  run();
  game().Score = 9;
  game().GameTime = 0;
  tw.frames(1);
  EXPECT_TRUE(tw.at("Canvas/win").activeSelf());
  EXPECT_EQ(text("Canvas/win/Bg/Rewards/Gold/Text"), "+0");
  EXPECT_EQ(tw.prefs().getInt("cat1_coin_golds"), 1);
  EXPECT_EQ(tw.prefs().getInt("cat1_property_exp"), 1);
  tw.wait(1.05);
  EXPECT_TRUE(tw.at("Canvas/win/Bg/Stars/star1/on").activeSelf());
  EXPECT_FALSE(tw.at("Canvas/win/Bg/Stars/star3/on").activeSelf());
  tw.wait(1.2);
  EXPECT_TRUE(tw.at("Canvas/win/Bg/Stars/star3/on").activeSelf());
  tw.wait(0.3);
  EXPECT_EQ(text("Canvas/win/Bg/Rewards/Gold/Text"), "+1");
  EXPECT_EQ(text("Canvas/win/Bg/Rewards/Exp/Text"), "+1");
}

TEST_F(Shooter, ACreditOfNoughtPaysNothingAndThePanelStaysAtNought) {
  run();
  game().Score = 5;
  game().GameTime = 0;
  // Longer than the stars and the count take, so the label has had its chance to move. The missing
  // key shows that nothing was written at all, not even a zero.
  tw.wait(3);
  EXPECT_EQ(text("Canvas/win/Bg/Rewards/Gold/Text"), "+0");
  EXPECT_FALSE(tw.prefs().hasKey("cat1_coin_golds"));
}

// Nearly two minutes are left, which gives one star and a share of 11 percent: 100 points pay 11.
// The pay and the five dark life pictures are there right after the call, without a frame.
TEST_F(Shooter, LosingTheLastLifeEarlyGivesOneStar) {
  run();
  game().Score = 100;
  game().Hp = 1;
  game().HpChange(-1);
  EXPECT_EQ(game().GameType, 1);
  EXPECT_EQ(tw.prefs().getInt("cat1_coin_golds"), 11);
  for (int i = 1; i <= 5; ++i) EXPECT_FALSE(tw.at("Canvas/Hud/Hp/hp" + std::to_string(i)).activeSelf());
}

// On the end panel each number follows its picture as closely: the experience is not left
// adrift from its pill while the gold sits against its coin.
TEST_F(Shooter, EachRewardNumberSitsAgainstItsPicture) {
  run();
  game().HpChange(-5);
  const auto gap = [&](const char* picture, const char* number) {
    // The space from the picture's right edge to the number's left edge, in screen pixels. The
    // gold's gap is the measure for both experience pictures, which share one number, with two
    // pixels of leeway.
    return engine::screenRect(tw.at(number)).min.x - engine::screenRect(tw.at(picture)).max.x;
  };
  const float gold = gap("Canvas/win/Bg/Rewards/Gold", "Canvas/win/Bg/Rewards/Gold/Text");
  EXPECT_NEAR(gap("Canvas/win/Bg/Rewards/Exp_E", "Canvas/win/Bg/Rewards/Exp/Text"), gold, 2.0f);
  EXPECT_NEAR(gap("Canvas/win/Bg/Rewards/Exp_C", "Canvas/win/Bg/Rewards/Exp/Text"), gold, 2.0f);
}

// The first hit takes a life, 5 to 4, and starts the safe second. The enemy put on the ship during
// it costs nothing, and once HurtTime is back at 0 the next one takes the count to 3. The red
// screen is shown for as long as the ship is safe.
TEST_F(Shooter, TheShipIsSafeForASecondAfterAHit) {
  run();
  spawn(1, ship());
  tw.frames(3);
  EXPECT_EQ(game().Hp, 4);
  EXPECT_TRUE(tw.at("Canvas/HurtBg").activeSelf());
  spawn(3, ship());
  tw.wait(0.5);
  EXPECT_EQ(game().Hp, 4);
  tw.wait(0.55);
  EXPECT_EQ(game().player->HurtTime, 0);
  EXPECT_FALSE(tw.at("Canvas/HurtBg").activeSelf());
  spawn(4, ship());
  tw.frames(3);
  EXPECT_EQ(game().Hp, 3);
}

// run() is left out on purpose, so the same contact that costs a life in a running game has to
// leave all five.
TEST_F(Shooter, TheShipCannotBeHurtWhileTheGameIsNotRunning) {
  spawn(1, ship());  // still in the start delay
  tw.frames(3);
  EXPECT_EQ(game().Hp, 5);
}

// The ship fires by itself, so waiting is enough to bring down an enemy 300 units ahead, and one
// gem is left in its place.
TEST_F(Shooter, ShotsDownEnemiesIntoGemsButNotRockets) {
  run();
  const glm::vec3 ahead = ship() + glm::vec3(300, 0, 0);
  spawn(3, ahead);  // aimed at where it is: it holds still
  EXPECT_EQ(count(mp::tags::kEnemy), 1u);
  tw.wait(0.6);
  EXPECT_EQ(count(mp::tags::kEnemy), 0u);
  EXPECT_EQ(count(mp::tags::kReward), 1u);

  engine::Object& rocket = spawn(2, ahead);
  // Set after ShowEnemy, so the object keeps a rocket's tag and strength and loses just its
  // flight.
  rocket.require<mp::Enemy>().EnemyId = 0;  // a rocket that stands still in the line of fire
  tw.wait(3);
  EXPECT_FALSE(rocket.destroyPending());
  EXPECT_EQ(rocket.tag, mp::tags::kRocket);
  // Unchanged strength shows that shots do no damage to it, not merely that three seconds of them
  // were too few.
  EXPECT_EQ(rocket.require<mp::Enemy>().hp, 10000);
}

TEST_F(Shooter, AGemAddsItsValueToTheScore) {
  run();
  engine::Object& gem = tw.world().resources().instantiate("Reward", &tw.at("Canvas/Field"));
  gem.localPosition() = ship();
  gem.require<mp::Enemy>().ShowReward();
  // Read after ShowReward, which settles the value, and before the frames in which the ship picks
  // the gem up.
  const int value = gem.require<mp::Enemy>().rewardid;
  tw.frames(3);
  EXPECT_EQ(game().Score, value);
  EXPECT_EQ(text("Canvas/Hud/Score/Text"), std::to_string(value));
  // A gem is built on the same component as an enemy, so it is also checked that touching it costs
  // no life.
  EXPECT_EQ(game().Hp, 5);
}

TEST_F(Shooter, ARestartKeepsWhatIsOnScreenAndTheWaveTimer) {
  run();
  spawn(1, glm::vec3(600, 300, 0));
  game().Score = 40;
  game().GameTime = 0;
  tw.frames(1);
  // Set after the last frame before the restart, so no time runs off it and the exact comparison
  // below holds.
  game().EnemyTime = 1.5f;
  const size_t enemies = count(mp::tags::kEnemy);
  game().Restart();
  EXPECT_EQ(count(mp::tags::kEnemy), enemies);
  EXPECT_EQ(game().EnemyTime, 1.5f);
  EXPECT_EQ(game().Score, 0);
  EXPECT_EQ(game().Hp, 5);
  EXPECT_EQ(text("Canvas/Hud/Time/Text"), "2:00");
  EXPECT_EQ(ship(), glm::vec3(-776, 0, 0));
  EXPECT_FALSE(tw.at("Canvas/win").activeSelf());
  // A restart goes through the start delay again, so the game does not run until three more
  // seconds have passed.
  EXPECT_EQ(game().GameType, 1);
  tw.wait(3.05);
  EXPECT_EQ(game().GameType, 0);
}

TEST_F(Shooter, TheBackKeyAsksAndPausesAndNoGoesOn) {
  // Set before the question is opened, so that its text is the Chinese one checked below.
  tw.prefs().setInt("GameLanguage", 0);
  run();
  tw.back();
  EXPECT_TRUE(tw.at("Canvas/ReturnTT").activeSelf());
  EXPECT_EQ(tw.world().time().timeScale, 0);
  EXPECT_EQ(game().GameType, 1);
  EXPECT_EQ(text("Canvas/ReturnTT/ReturnTT/Box/Text"), "你确定要退出吗？");
  EXPECT_EQ(tw.host().takeCalls().back().method, "IsNativeShow");
  tw.back();  // a second press while it is shown changes nothing
  EXPECT_EQ(tw.world().time().timeScale, 0);
  tw.click("Canvas/ReturnTT/ReturnTT/Btn/NO");
  EXPECT_FALSE(tw.at("Canvas/ReturnTT").activeSelf());
  EXPECT_EQ(tw.world().time().timeScale, 1);
  EXPECT_EQ(game().GameType, 0);
}

// The question opens over a pause that is already there and must not let time run on. Its other
// button then sets the game running again.
TEST_F(Shooter, TheBackKeyDuringAPauseKeepsTheGamePaused) {
  run();
  tw.click("Canvas/Pause");
  EXPECT_EQ(tw.world().time().timeScale, 0);
  tw.back();
  EXPECT_EQ(tw.world().time().timeScale, 0);
  EXPECT_EQ(game().GameType, 1);
  tw.click("Canvas/ReturnTT/ReturnTT/Btn/NO (1)");
  EXPECT_EQ(game().GameType, 0);
}

TEST_F(Shooter, TheReturnPanelMakesRoomForANativeAdvertWhicheverObjectHearsTheAnswer) {
  run();
  tw.back();
  engine::Object& box = tw.at("Canvas/ReturnTT/ReturnTT/Box");
  // Both objects have to pass on the answer. Each round ends with the box back at its place, so
  // the second name starts from the same spot as the first. The time scale is 0 here, and messages
  // still arrive with the frame.
  for (const char* to : {"CallBackDFJ", "AndroidCallBack"}) {
    tw.world().postMessage(to, "IsNativeCallBack", "true");
    tw.frames(1);
    EXPECT_EQ(box.localPosition(), glm::vec3(0, 315, 0)) << to;
    tw.world().postMessage(to, "IsNativeCallBack", "no");
    tw.frames(1);
    EXPECT_EQ(box.localPosition(), glm::vec3(0)) << to;
  }
  EXPECT_TRUE(tw.host().received("showNativeAd"));
}

// The same drag is made twice: during the start delay it leaves the ship exactly where it was, and
// in the running game it moves it. The second is checked by lower bounds, not by the exact place
// of landing.
TEST_F(Shooter, DraggingMovesTheShipOnlyWhileTheGameRuns) {
  const glm::vec3 start = ship();
  tw.driver().drag("Canvas/Player", 200, 100);
  EXPECT_EQ(ship(), start);
  run();
  tw.driver().drag("Canvas/Player", 200, 100);
  EXPECT_GT(ship().x, start.x + 150);
  EXPECT_GT(ship().y, start.y + 50);
}

}  // namespace

namespace {

// A setting of 1 is silence and 0 is music. A new world for each pair starts with no sounds
// played, and the switch is stored before the scene loads, so the start-up code finds it. Counting
// the clip also catches music that is started twice.
TEST(ArcadeMusic, TheMusicSwitchKeepsBothGamesQuiet) {
  for (const char* scene : {"HitMouse", "DFJ"}) {
    for (int setting : {0, 1}) {
      testing_support::TestWorld tw;
      tw.prefs().setInt("cat1_setting_music", setting);
      tw.loadScene(scene);
      tw.frames(2);
      int music = 0;
      for (const auto& p : tw.world().audio().played()) music += p.clip == "music_minigame";
      EXPECT_EQ(music, setting == 1 ? 0 : 1) << scene << " with the switch at " << setting;
    }
  }
}

}  // namespace
