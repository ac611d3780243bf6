// When the window draws its next frame: at the display's rate while the game plays (the
// swap waits for the screen when vsync takes effect, otherwise the pacer waits), a few
// frames a second while the game is paused, and none while the window is hidden.
#pragma once
#include <deque>

namespace desktop {

class FramePacer {
 public:
  enum class Mode { Playing, Paused, Hidden };

  struct Options {
    double refreshHz = 60;   // the display's rate, or 60 when it is not known
    bool vsyncAsked = true;  // false: --no-vsync, frames as fast as they come
    double pausedHz = 4;     // a paused game redraws this often (and at once on an event)
    double hiddenHz = 10;    // a hidden game still steps its clock this often, drawing nothing
  };
  explicit FramePacer(Options options);

  // Records the end of a frame, in seconds on a steady clock, and the seconds its showing
  // took (the swap), negative when nothing was shown. From the frames of play it learns
  // whether the swap waits for the screen.
  void frameShown(double now, Mode mode, double showSeconds);
  // True while the swaps are seen to wait for the screen. Frames that are merely slow,
  // with a swap that returns at once, are no vsync.
  bool vsyncTakesEffect() const { return decided_ && vsyncSeen_; }
  // True while the pacer, not the swap, holds the frame rate down.
  bool capping() const { return options_.vsyncAsked && decided_ && !vsyncSeen_; }
  // One refresh of the display, in seconds.
  double refreshPeriod() const { return 1.0 / options_.refreshHz; }
  // Seconds to wait (for an event, or for the time to pass) before the next frame begins.
  double waitBefore(double now, Mode mode) const;
  // Records that a frame begins now (after the wait): frames are spaced from beginning to
  // beginning, so the frame's own work does not slow the rate.
  void frameBegins(double now, Mode mode);

 private:
  double periodOf(Mode mode) const;
  Options options_;
  double lastShown_ = -1;
  double lastBegin_ = -1;
  Mode lastMode_ = Mode::Hidden;
  int skipped_ = 0;
  std::deque<double> gaps_, swaps_;  // between the last frames of play, and their swaps
  bool decided_ = false;
  bool vsyncSeen_ = false;
};

}  // namespace desktop
