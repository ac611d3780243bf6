// The window's pacing, on a clock the test moves: the cap when the swap does not wait,
// none when it does, a few frames a second while paused, nothing drawn while hidden.
#include "desktop/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

using desktop::FramePacer;
using Mode = FramePacer::Mode;

// Plays `frames` frames of play whose work takes `workSeconds` and whose swap returns
// after `swapSeconds`, waiting as the pacer says; returns the time taken.
double play(FramePacer& pacer, double& now, int frames, double swapSeconds, double workSeconds = 0.001) {
  double start = now;
  for (int i = 0; i < frames; ++i) {
    now += pacer.waitBefore(now, Mode::Playing);
    pacer.frameBegins(now, Mode::Playing);
    now += workSeconds + swapSeconds;
    pacer.frameShown(now, Mode::Playing, swapSeconds);
  }
  return now - start;
}

TEST(FramePacerTest, CapsAtTheRefreshRateWhenTheSwapDoesNotWait) {
  FramePacer pacer({60, true, 4, 10});
  double now = 100;
  play(pacer, now, 40, 0.0);  // the frames it watches
  EXPECT_TRUE(pacer.capping());
  EXPECT_FALSE(pacer.vsyncTakesEffect());
  double took = play(pacer, now, 600, 0.0);
  EXPECT_NEAR(600 / took, 60.0, 0.5) << "ten seconds of frames at the display's rate";
}

TEST(FramePacerTest, LeavesThePaceToAVsyncThatTakesEffect) {
  FramePacer pacer({60, true, 4, 10});
  double now = 100;
  play(pacer, now, 40, 1.0 / 60 - 0.001);  // the swap waits for the screen
  EXPECT_TRUE(pacer.vsyncTakesEffect());
  EXPECT_FALSE(pacer.capping());
  EXPECT_EQ(pacer.waitBefore(now, Mode::Playing), 0.0) << "no wait on top of the swap's own";
  // A swap that waits past a refresh (frames missing the screen) is still the screen's pace.
  FramePacer slow({60, true, 4, 10});
  play(slow, now, 40, 0.03);
  EXPECT_FALSE(slow.capping());
}

TEST(FramePacerTest, SlowFramesWithAQuickSwapAreNoVsync) {
  // The frame's own drawing takes longer than a refresh and the swap returns at once: the
  // frames come a refresh apart or slower, but nothing waited for the screen.
  FramePacer pacer({60, true, 4, 10});
  double now = 100;
  play(pacer, now, 40, 0.0005, 0.025);
  EXPECT_FALSE(pacer.vsyncTakesEffect());
  EXPECT_TRUE(pacer.capping());
  // Frames that showed nothing (a still house) are not measured at all.
  FramePacer still({60, true, 4, 10});
  for (int i = 0; i < 100; ++i) {
    now += 1.0 / 60;
    still.frameShown(now, Mode::Playing, -1);
  }
  EXPECT_FALSE(still.vsyncTakesEffect());
  EXPECT_FALSE(still.capping()) << "still measuring";
}

TEST(FramePacerTest, NoVsyncAskedMeansNoCap) {
  FramePacer pacer({60, false, 4, 10});
  double now = 100;
  double took = play(pacer, now, 100, 0.0);
  EXPECT_FALSE(pacer.capping());
  EXPECT_LT(took, 0.2);
}

TEST(FramePacerTest, PausedAndHiddenWaitLong) {
  FramePacer pacer({60, true, 4, 10});
  double now = 100;
  play(pacer, now, 40, 0.0);
  pacer.frameBegins(now, Mode::Paused);
  EXPECT_NEAR(pacer.waitBefore(now, Mode::Paused), 0.25, 1e-9) << "four frames a second while paused";
  pacer.frameBegins(now, Mode::Hidden);
  EXPECT_NEAR(pacer.waitBefore(now, Mode::Hidden), 0.1, 1e-9);
  // Paused frames say nothing about vsync: the pacer still caps when play resumes.
  for (int i = 0; i < 30; ++i) {
    now += 0.25;
    pacer.frameShown(now, Mode::Paused, 0.0);
  }
  EXPECT_TRUE(pacer.capping());
  // A refresh rate nobody could have is taken as 60.
  FramePacer odd({0, true, 4, 10});
  play(odd, now, 40, 0.0);
  pacer.frameBegins(now, Mode::Playing);
  odd.frameBegins(now, Mode::Playing);
  EXPECT_NEAR(odd.waitBefore(now, Mode::Playing), 1.0 / 60, 1e-9);
}

}  // namespace
