// Tweens: moves, scales, fades and shakes with their options, stepped by the world's frames.
#include "engine/tween/tween_system.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;

// Steps a real world by hand, so a test decides exactly how much time a tween has seen. Tweens are
// started on box, frames advances them and x reads the result.
class TweenTest : public ::testing::Test {
 protected:
  TweenTest() : box(world.createObject("box")) {}
  engine::TweenSystem& tweens() { return world.tweens(); }
  // One frame is 0.1 s by default, so n frames are n tenths of a second.
  void frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) world.step(dt);
  }
  float x() const { return box.transform().localPosition.x; }
  // Must stay above box: members are initialised in the order they are declared, and box refers to
  // an object this world creates.
  engine::World world;
  engine::Object& box;
};

TEST(Easing, EveryEaseRunsFromZeroToOne) {
  // Walks the eases by number from 0 to InFlash. An ease placed after InFlash in the enum would
  // not be covered until this bound is moved.
  for (int e = 0; e <= static_cast<int>(Ease::InFlash); ++e) {
    EXPECT_NEAR(engine::applyEase(static_cast<Ease>(e), 0.0f), 0.0f, 1e-4f) << "ease " << e;
    EXPECT_NEAR(engine::applyEase(static_cast<Ease>(e), 1.0f), 1.0f, 1e-4f) << "ease " << e;
  }
  EXPECT_FLOAT_EQ(engine::applyEase(Ease::Linear, 0.3f), 0.3f);
  // In squares the progress, 0.5 * 0.5 = 0.25. Out is its mirror, 1 - 0.25 = 0.75.
  EXPECT_FLOAT_EQ(engine::applyEase(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(engine::applyEase(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_LT(engine::applyEase(Ease::InBack, 0.2f), 0.0f) << "back pulls away first";
  EXPECT_GT(engine::applyEase(Ease::OutBack, 0.8f), 1.0f) << "and overshoots at the end";
  EXPECT_NEAR(engine::applyEase(Ease::InOutSine, 0.5f), 0.5f, 1e-5f);
}

TEST_F(TweenTest, LocalMoveReachesItsTargetAndCallsBackOnce) {
  int calls = 0;
  // Linear makes the halfway values easy to predict: after 0.5 s of 1 s, x is 5 of 10 and y is 2
  // of 4.
  Tween t = tweens().localMove(box, {10, 4, 0}, 1.0).setEase(Ease::Linear).onComplete([&] { ++calls; });
  EXPECT_TRUE(t.isPlaying());
  frames(5);
  EXPECT_NEAR(x(), 5.0f, 1e-4f);
  EXPECT_NEAR(box.transform().localPosition.y, 2.0f, 1e-4f);
  // Brings the total to 1.1 s, past the end. The last write is the target itself and not a
  // computed near value, so it is compared without tolerance.
  frames(6);
  EXPECT_EQ(box.transform().localPosition, glm::vec3(10, 4, 0));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(t.isActive()) << "a finished tween is gone";
  // The handle stays harmless.
  t.restart();
  // Asks for completion on a tween that has already completed; the callback must not run a second
  // time.
  t.kill(true);
  frames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, AxisMovesLeaveTheOtherAxesAlone) {
  box.transform().localPosition = {1, 2, 3};
  // Both tweens run on the same object at once. If either wrote the whole position it would undo
  // the other or lose the 3 on z.
  tweens().localMoveX(box, 5, 0.5);
  tweens().localMoveY(box, -2, 0.5);
  frames(6);
  EXPECT_EQ(box.transform().localPosition, glm::vec3(5, -2, 3));
}

TEST_F(TweenTest, WorldMoveGoesThroughTheParent) {
  engine::Object& room = world.createObject("room");
  room.transform().localPosition = {10, 0, 0};
  engine::Object& cat = world.createObject("cat", &room);
  // The target is in world space while the stored position is relative to the room at x 10, so the
  // tween has to end at local x 12 - 10 = 2.
  tweens().move(cat, {12, 1, 0}, 0.2);
  frames(3);
  EXPECT_NEAR(cat.transform().localPosition.x, 2.0f, 1e-4f);
  EXPECT_NEAR(cat.position().x, 12.0f, 1e-4f);
}

TEST_F(TweenTest, ScaleAndFloatFade) {
  // A bouncing ease swings on the way, yet the end value must be exactly 2.
  tweens().scale(box, {2, 2, 2}, 0.5).setEase(Ease::InOutBounce);
  float alpha = 1.0f;
  int writes = 0;
  tweens()
      .fade(
          box, [&] { return alpha; }, [&](float a) { alpha = a, ++writes; }, 0.0f, 1.0)
      .setEase(Ease::Linear);
  frames(5);
  EXPECT_EQ(box.transform().localScale, glm::vec3(2.0f));
  EXPECT_NEAR(alpha, 0.5f, 1e-4f);
  frames(5);
  EXPECT_EQ(alpha, 0.0f);
  // Ten frames make ten writes, so creating the tween writes nothing and a frame writes once.
  EXPECT_EQ(writes, 10);
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsTakenWhenItRuns) {
  tweens().localMoveX(box, 10, 1.0).setEase(Ease::Linear).setDelay(0.5);
  frames(4);
  EXPECT_EQ(x(), 0.0f);
  box.transform().localPosition.x = 6;  // moved by someone else while the tween waits
  frames(1);                            // 0.5: the delay is over and no time is left over
  EXPECT_NEAR(x(), 6.0f, 1e-4f);
  // Half of the 1 s duration has now run since the delay ended: 6 + (10 - 6) * 0.5 = 8. Had the
  // start been taken at creation, x would be 5.
  frames(5);
  EXPECT_NEAR(x(), 8.0f, 1e-4f) << "from 6, halfway to 10";
}

TEST_F(TweenTest, RestartLoopsRunAgainFromTheStart) {
  int calls = 0;
  Tween t = tweens().localMoveX(box, 10, 1.0).setEase(Ease::Linear).setLoops(2).onComplete([&] { ++calls; });
  frames(13);  // 1.3 s: the second loop at 0.3
  EXPECT_NEAR(x(), 3.0f, 1e-4f);
  // The callback belongs to the end of the last loop, so finishing the first one raises the loop
  // count but leaves calls at 0.
  EXPECT_EQ(t.completedLoops(), 1);
  EXPECT_EQ(calls, 0);
  frames(8);
  EXPECT_EQ(x(), 10.0f);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, YoyoComesBackAndInfiniteLoopsNeverComplete) {
  tweens().localMoveX(box, 10, 1.0).setEase(Ease::Linear).setLoops(2, LoopType::Yoyo);
  // At 1.5 s the second loop is halfway on its way back from 10, which gives 5.
  frames(15);
  EXPECT_NEAR(x(), 5.0f, 1e-4f);
  frames(6);
  EXPECT_EQ(x(), 0.0f) << "an even number of yoyo loops ends at the start";

  int calls = 0;
  // A loop count of -1 means no end. The 100 frames are 10 s, or 50 loops of 0.2 s, without a
  // completion.
  Tween forever = tweens().localMoveX(box, 4, 0.2).setLoops(-1, LoopType::Yoyo).onComplete([&] { ++calls; });
  frames(100);
  EXPECT_TRUE(forever.isPlaying());
  EXPECT_EQ(calls, 0);
  forever.kill(true);
  EXPECT_EQ(calls, 1) << "kill with complete calls back";
  EXPECT_FALSE(forever.isActive());
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCallingBack) {
  int calls = 0;
  Tween t = tweens().localMoveX(box, 10, 1.0).setEase(Ease::Linear).onComplete([&] { ++calls; });
  frames(3);
  // Without the argument kill leaves the value as it stands, here 3 after 0.3 s of a linear move
  // to 10.
  t.kill();
  frames(10);
  EXPECT_NEAR(x(), 3.0f, 1e-4f);
  EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, ScaledTweensStopWithTheGameClockUnscaledOnesGoOn) {
  tweens().localMoveX(box, 10, 1.0).setEase(Ease::Linear);
  engine::Object& label = world.createObject("label");
  tweens().localMoveX(label, 10, 1.0).setEase(Ease::Linear).setUnscaled();
  // Freezes the game clock before the first frame, so the box never leaves 0. The label's tween
  // takes the full step time and covers 0.5 s of its 1 s.
  world.time().timeScale = 0;
  frames(5);
  EXPECT_EQ(x(), 0.0f);
  EXPECT_NEAR(label.transform().localPosition.x, 5.0f, 1e-4f);
}

TEST_F(TweenTest, RewindAndRestartOfAKeptTween) {
  int calls = 0;
  // Without automatic killing the finished tween stays registered. It is complete and active at
  // the same time, and its handle can still rewind or restart it.
  Tween t = tweens().localMoveX(box, 10, 0.5).setAutoKill(false).onComplete([&] { ++calls; });
  frames(6);
  EXPECT_TRUE(t.isComplete());
  EXPECT_TRUE(t.isActive());
  EXPECT_EQ(calls, 1);

  // Puts the start value back at once, without waiting for a frame, and leaves the tween stopped.
  t.rewind();
  EXPECT_EQ(x(), 0.0f);
  EXPECT_FALSE(t.isPlaying());
  frames(3);
  EXPECT_EQ(x(), 0.0f) << "rewound tweens wait";

  // Plays the whole tween again, so its completion calls back a second time.
  t.restart();
  frames(6);
  EXPECT_EQ(x(), 10.0f);
  EXPECT_EQ(calls, 2);

  t.pause();
  t.rewind();
  // Play starts a rewound tween from the beginning. After 0.2 s of 0.5 s it must be somewhere in
  // between; no ease was chosen, so no exact value is expected.
  t.play();
  frames(2);
  EXPECT_GT(x(), 0.0f);
  EXPECT_LT(x(), 10.0f);
}

TEST_F(TweenTest, PauseHoldsAndPlayGoesOn) {
  Tween t = tweens().localMoveX(box, 10, 1.0).setEase(Ease::Linear);
  frames(2);
  t.pause();
  // These 0.5 s must not be caught up later: 0.2 s before the pause and 0.2 s after it give x = 4.
  frames(5);
  EXPECT_NEAR(x(), 2.0f, 1e-4f);
  t.play();
  frames(2);
  EXPECT_NEAR(x(), 4.0f, 1e-4f);
}

TEST_F(TweenTest, TweensOfADestroyedObjectDieSilently) {
  int calls = 0;
  float alpha = 1;
  engine::Object& coin = world.createObject("jinbi");
  Tween move = tweens().localMoveX(coin, 10, 1.0).onComplete([&] { ++calls; });
  // The functions write to a local variable and not to the coin, so this tween could go on running
  // without its object. It has to stop because it is tied to the coin.
  Tween fade = tweens().fade(
      coin, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 1.0);
  frames(2);
  coin.destroy();
  // The handles are checked after a frame, once the world has processed the destruction.
  frames(1);
  EXPECT_FALSE(move.isActive());
  EXPECT_FALSE(fade.isActive());
  // Remembers where the fade stopped, so that any later write shows as a difference.
  const float left = alpha;
  frames(20);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(alpha, left);
  EXPECT_EQ(tweens().activeCount(), 0u);
  EXPECT_TRUE(world.errors().empty());
}

TEST_F(TweenTest, AnOldHandleDoesNotReachTheTweenThatReusedItsSlot) {
  Tween old = tweens().localMoveX(box, 1, 0.1);
  frames(2);
  ASSERT_FALSE(old.isActive());
  // Starts after the old tween is gone, so it can take over its place in the system. The old
  // handle must tell the two apart, or its kill would end this one.
  Tween fresh = tweens().localMoveX(box, 10, 1.0);
  old.kill();
  old.pause();
  EXPECT_TRUE(fresh.isPlaying());
  EXPECT_FALSE(old == fresh);
}

TEST_F(TweenTest, CompletionMayChainAnotherTween) {
  // Declared outside the callback so the handle is still there to check once the callback has
  // returned.
  Tween second;
  // A tween is added while the system is in the middle of finishing another one, so the callback
  // must not upset the stepping.
  tweens().localMoveX(box, 5, 0.2).setEase(Ease::Linear).onComplete([&] {
    second = tweens().localMoveX(box, 0, 0.2).setEase(Ease::Linear);
  });
  frames(2);
  EXPECT_EQ(x(), 5.0f);
  EXPECT_TRUE(second.isPlaying());
  // 0.1 s of 0.2 s on the way from 5 to 0 gives 2.5. If the new tween had already used the frame
  // that created it, x would be 0 here.
  frames(1);
  EXPECT_NEAR(x(), 2.5f, 1e-4f) << "the chained tween starts on the next frame";
  frames(1);
  EXPECT_EQ(x(), 0.0f);
}

TEST_F(TweenTest, AnchorMoveNeedsARect) {
  engine::Object& button = world.createObject("button");
  button.makeRect();
  button.rect().anchoredPosition = {100, -307};
  tweens().anchorMoveY(button, -350, 0.6);
  frames(7);
  EXPECT_EQ(button.rect().anchoredPosition, glm::vec2(100, -350));

  // The box never got a rect. The call does not throw: it logs one error with the object's name
  // and returns a handle to nothing, which can be used like that of a finished tween.
  Tween none = tweens().anchorMove(box, {1, 1}, 1.0);
  EXPECT_FALSE(none.isActive());
  ASSERT_EQ(world.errors().size(), 1u);
  EXPECT_NE(world.errors()[0].find("\"box\""), std::string::npos);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndEndsWhereItBegan) {
  box.transform().localPosition = {0, 4, -22.5f};
  const glm::vec3 origin = box.transform().localPosition;
  tweens().shake(box, 0.5, {10, 10, 0}, 10, 90, true);
  bool moved = false;
  // 29 frames of 1/60 s are about 0.483 s, so the checks stay inside the 0.5 s shake. The two
  // frames after the loop pass its end.
  for (int i = 0; i < 29; ++i) {
    world.step(1.0 / 60);
    glm::vec3 off = box.transform().localPosition - origin;
    EXPECT_LE(std::abs(off.x), 10.0f + 1e-3f);
    EXPECT_LE(std::abs(off.y), 10.0f + 1e-3f);
    EXPECT_EQ(off.z, 0.0f) << "no strength on z";
    // The limits above would also hold for a shake that does nothing, so a visible offset is
    // required at least once.
    if (glm::length(off) > 1.0f) moved = true;
  }
  EXPECT_TRUE(moved);
  frames(2);
  EXPECT_EQ(box.transform().localPosition, origin);
}

TEST_F(TweenTest, KillAllEndsEveryTweenOfAnObject) {
  int calls = 0;
  tweens().localMoveX(box, 10, 1.0).onComplete([&] { ++calls; });
  tweens().scale(box, {2, 2, 2}, 1.0).onComplete([&] { ++calls; });
  EXPECT_TRUE(tweens().isTweening(box));
  // No frame has run yet. Completing means the tweens jump to their end values and call back at
  // once, and the return value counts the tweens ended.
  EXPECT_EQ(tweens().killAll(box, true), 2);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(x(), 10.0f);
  EXPECT_FALSE(tweens().isTweening(box));
}

}  // namespace
