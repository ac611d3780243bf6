// Toy play: the kitten walks to its spot, plays with the toy from the bar and walks back,
// and the ball game, where the player taps the ball to the kitten until it has hit it
// back six times in the tutorial and twelve times otherwise. Each play raises the play
// need by the toy's points.
#include <gtest/gtest.h>

#include "cat/toys/play_room_fixture.h"
#include "core/saved_state/saved_keys.h"
#include "economy/shops/item_bar.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs_store.h"

namespace {

using toys_test::kCat;

constexpr const char* kToys = "MainGame/AllGameObject/play_room/toys/";
constexpr const char* kBall = "MainGame/AllGameObject/play_room/play_frame/ball";

struct PlayRoom : toys_test::PlayRoom {
  engine::Object& ball() { return h.tw.at(kBall); }
  float ballZ() { return cat().inFrame(ball().position()).z; }
  bool ballTouchable() { return ball().require<engine::Collider>().enabled(); }
  // Plays the ball game as a player: taps the ball whenever it comes near. Returns the
  // hits the kitten made before the game ended.
  int playBall() {
    int hits = 0;
    while (cat().ToyId == 1 && cat().CatAnimaStep <= 3) {
      if (!until([&] { return cat().CatAnimaStep != 3 || (ballZ() > 0.3f && !cat().cat_turn); }, 8)) break;
      if (cat().CatAnimaStep != 3) break;
      h.tw.tap("ball");
      const int before = cat().CatTouchBall;
      if (!until([&] { return cat().CatTouchBall != before || cat().CatAnimaStep != 3; }, 5)) break;
      if (cat().CatTouchBall > before) ++hits;
      until([&] { return !cat().cat_turn || cat().CatAnimaStep != 3; }, 2);
    }
    return hits;
  }
};

TEST(BallGame, TheKittenWalksToItsSpotAndWaitsForTheBall) {
  PlayRoom p;
  p.cat().testplaytoy(1);
  ASSERT_TRUE(p.until([&] { return p.cat().CatAnimaStep == 3; }, 10));
  const glm::vec3 at = p.cat().inFrame(p.h.tw.at(kCat).position());
  EXPECT_NEAR(at.x, 0.001f, 1e-4);
  EXPECT_NEAR(at.z, -1.5f, 1e-4);
  EXPECT_TRUE(p.ball().activeSelf());
  EXPECT_TRUE(p.ballTouchable());
  EXPECT_EQ(p.h.catState(), "PlayIdle");
  EXPECT_FALSE(p.h.shown(std::string(kCat) + "/cat_body"));
  EXPECT_NEAR(p.ballZ(), 0.6f, 1e-4);
  EXPECT_EQ(p.cat().CatStateAnima, 1);
}

TEST(BallGame, EndsAfterSixHitsInTheTutorialAndTwelveOtherwise) {
  for (const auto& [guideStep, hits] : {std::pair{12, 6}, std::pair{50, 12}}) {
    PlayRoom p;
    p.h.root().updateGuideStep(guideStep);
    p.cat().testplaytoy(1);
    ASSERT_TRUE(p.until([&] { return p.cat().CatAnimaStep == 3; }, 10));
    EXPECT_EQ(p.playBall(), hits) << guideStep;
    EXPECT_EQ(p.cat().CatAnimaStep, 4);
    EXPECT_FALSE(p.ball().activeSelf());
    EXPECT_TRUE(p.h.shown(std::string(kCat) + "/cat_body"));
    EXPECT_EQ(p.h.root().changevaluetype(), 1);
    // The kitten walks back to the middle and is free again, the play points paid once.
    ASSERT_TRUE(p.until([&] { return p.cat().CatStateAnima == 0; }, 12)) << guideStep;
    EXPECT_TRUE(engine::samePosition(p.cat().inFrame(p.h.tw.at(kCat).position()), glm::vec3(0.0f)));
    EXPECT_EQ(p.cat().ToyId, 0);
    p.h.tw.wait(4.0);
    EXPECT_EQ(p.h.root().Cat_Play_Value(), 10 + p.hunger(1)) << guideStep;
  }
}

TEST(BallGame, ATouchWhileTheBallComesTowardTheKittenDoesNothing) {
  PlayRoom p;
  p.cat().testplaytoy(1);
  ASSERT_TRUE(p.until([&] { return p.cat().CatAnimaStep == 3; }, 10));
  p.h.tw.tap("ball");
  ASSERT_TRUE(p.cat().play_games());
  const glm::vec3 target = p.cat().play_next_position;
  EXPECT_LT(target.z, 0.0f);
  // On its way to the kitten the ball ignores the player.
  ASSERT_TRUE(p.until([&] { return p.ballZ() <= 0.0f; }, 3));
  p.cat().TouchBallId = -1;
  p.h.tw.tap("ball");
  EXPECT_EQ(p.cat().play_next_position, target);
  // So does a touch while the kitten has just hit it (before it flies off).
  p.cat().cat_turn = true;
  p.cat().setBallPosition();
  EXPECT_EQ(p.cat().play_next_position, target);
}

TEST(BallGame, ABallLetByEndsTheGameAtOnceAndPaysOnce) {
  PlayRoom p;
  p.cat().testplaytoy(1);
  ASSERT_TRUE(p.until([&] { return p.cat().CatAnimaStep == 3; }, 10));
  p.h.tw.tap("ball");
  ASSERT_TRUE(p.until([&] { return p.cat().CatTouchBall == 1; }, 5));
  // The player lets the hit ball fly past.
  ASSERT_TRUE(p.until([&] { return p.cat().CatAnimaStep == 4; }, 8));
  EXPECT_GT(p.ballZ(), 1.4f);
  // A late end (as the last hit's delayed end would be) pays nothing more.
  p.cat().EndPlayBall();
  ASSERT_TRUE(p.until([&] { return p.cat().CatStateAnima == 0; }, 12));
  p.h.tw.wait(4.0);
  EXPECT_EQ(p.h.root().Cat_Play_Value(), 10 + p.hunger(1));
}

struct ToyCase {
  int id;
  std::vector<const char*> models;
  const char* catState;
  const char* animator;
  const char* toyState;
};

TEST(Toys, EachToyShowsItsModelPlaysItsAnimationAndPaysItsPoints) {
  const std::vector<ToyCase> cases = {
      {2, {"boxcat"}, "PlayBox", "boxcat", "dadishu"},
      {3, {"ToyAnimator1/teasercat", "ToyAnimator1/teasercat1"}, "PlayBang", "ToyAnimator1", "doumaobang"},
      {4, {"yarnball"}, "PlayMaoXian", "yarnball", "playmaoxian"},
      {5, {"ToyAnimator/carcat"}, "PlayCar", "ToyAnimator", "playcar"},
      {6, {"caiqiu"}, "PlayTrain", "caiqiu", "play_train"},
      {7, {"ToyAnimator1/FeiPan"}, "PlayMouse", "ToyAnimator1", "playmouse"},
      {8, {"huaticat"}, "PlaySlider", "huaticat", "qiaoqiaoban"},
  };
  for (const ToyCase& c : cases) {
    PlayRoom p;
    p.cat().testplaytoy(c.id);
    ASSERT_TRUE(p.until([&] { return p.cat().CatAnimaStep == 3; }, 10)) << c.id;
    for (const char* m : c.models) EXPECT_TRUE(p.h.shown(std::string(kToys) + m)) << c.id << " " << m;
    EXPECT_EQ(p.h.catState(), c.catState);
    EXPECT_EQ(p.h.tw.at(std::string(kToys) + c.animator).require<engine::Animator>().currentStateName(), c.toyState);
    EXPECT_TRUE(p.cat().idletoturn());
    // The kitten's clip ends the play.
    ASSERT_TRUE(p.until([&] { return p.cat().CatStateAnima == 0; }, 8)) << c.id;
    for (const char* m : c.models) EXPECT_FALSE(p.h.shown(std::string(kToys) + m)) << c.id << " " << m;
    EXPECT_EQ(p.cat().ToyId, 0);
    EXPECT_EQ(p.h.catState(), "idle0");
    p.h.tw.wait(4.0);
    EXPECT_EQ(p.h.root().Cat_Play_Value(), 10 + p.hunger(c.id)) << c.id;
    for (const std::string& e : p.h.tw.world().errors()) ADD_FAILURE() << e;
  }
}

// The marker on the floor points at the toy bar until a toy from it is played, and
// points again once the play is over.
TEST(Toys, TheFloorMarkerRestsWhileAToyFromTheBarIsPlayed) {
  PlayRoom p;
  engine::Animator& marker =
      p.h.tw.at("MainGame/AllGameObject/play_room/Quillon_youlechang/MoveIndicator").require<engine::Animator>();
  EXPECT_TRUE(marker.getBool("IsPlayToy"));
  engine::Object& entries = p.h.tw.at("Canvas/toolbar/plays/Viewport/Content");
  mp::ToyItem* box = nullptr;
  for (const auto& e : entries.children())
    if (auto* item = e->get<mp::ToyItem>(); item && item->cur_toy == 2) box = item;
  ASSERT_NE(box, nullptr) << "the bar has no entry for the box";
  p.h.tw.world().prefs().setInt(mp::keys::itemKey(mp::Res::Toy(2).ItemId), 1);
  box->SelectToy();
  EXPECT_EQ(p.cat().ToyId, 2);
  EXPECT_FALSE(marker.getBool("IsPlayToy"));
  ASSERT_TRUE(p.until([&] { return p.cat().CatStateAnima == 0 && p.cat().ToyId == 0; }, 20));
  EXPECT_TRUE(marker.getBool("IsPlayToy"));
  for (const std::string& e : p.h.tw.world().errors()) ADD_FAILURE() << e;
}

TEST(Toys, TheSwingSeatsTheKittenUntilATouchOnTheFloorLetsItGo) {
  PlayRoom p;
  p.cat().testplaytoy(9);
  ASSERT_TRUE(p.until([&] { return p.cat().CatStateAnima == 104; }, 10));
  EXPECT_TRUE(p.h.shown(std::string(kToys) + "ToyAnimator/qiuqian"));
  EXPECT_FALSE(p.h.shown("Canvas/toolbar"));
  EXPECT_FLOAT_EQ(p.h.tw.at(kCat).localScale().x, 0.5f);
  EXPECT_EQ(p.h.catState(), "JumpQiu");
  p.h.tw.wait(3.0);
  EXPECT_EQ(p.cat().CatStateAnima, 104) << "the kitten swings until the player lets it go";
  p.h.tw.tap("Plane");
  ASSERT_TRUE(p.until([&] { return p.cat().CatStateAnima == 0; }, 6));
  EXPECT_FALSE(p.h.shown(std::string(kToys) + "ToyAnimator/qiuqian"));
  EXPECT_TRUE(p.h.shown("Canvas/toolbar"));
  EXPECT_FLOAT_EQ(p.h.tw.at(kCat).localScale().x, 1.0f);
  p.h.tw.wait(4.0);
  EXPECT_EQ(p.h.root().Cat_Play_Value(), 10 + p.hunger(9));
}

}  // namespace
