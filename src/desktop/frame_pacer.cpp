#include "desktop/frame_pacer.h"

#include <algorithm>
#include <vector>

namespace desktop {

namespace {
// The first frames of play are often slow (pictures painted, scenes read) or quick
// whatever the driver does; they say nothing about the swap.
constexpr int kSkipped = 10;
// Frames watched before deciding, and the window kept afterwards.
constexpr size_t kWatched = 20;

double median(const std::deque<double>& values) {
  std::vector<double> sorted(values.begin(), values.end());
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
  return sorted[sorted.size() / 2];
}

}  // namespace

FramePacer::FramePacer(Options options) : options_(options) {
  if (!(options_.refreshHz >= 20 && options_.refreshHz <= 500)) options_.refreshHz = 60;
}

void FramePacer::frameShown(double now, Mode mode, double showSeconds) {
  bool shown = showSeconds >= 0;
  bool counted = shown && mode == Mode::Playing && lastMode_ == Mode::Playing && lastShown_ >= 0 && !capping();
  if (counted && skipped_ < kSkipped) {
    ++skipped_;
  } else if (counted) {
    gaps_.push_back(now - lastShown_);
    swaps_.push_back(showSeconds);
    if (gaps_.size() > kWatched) {
      gaps_.pop_front();
      swaps_.pop_front();
    }
    if (gaps_.size() == kWatched) {
      // A swap that waits for the screen spaces the frames a refresh period apart, and the
      // waiting happens in the swap; one that returns at once lets them come much faster,
      // or as slowly as the frame's own work. The medians ignore a stall. Once the pacer
      // caps, it stays capping: its own waits would look like vsync.
      vsyncSeen_ = median(gaps_) >= 0.7 / options_.refreshHz && median(swaps_) >= 0.25 / options_.refreshHz;
      decided_ = true;
      if (!vsyncSeen_) {
        gaps_.clear();
        swaps_.clear();
      }
    }
  }
  // A frame that showed nothing ends no gap: the next one is measured from a shown frame.
  lastShown_ = shown ? now : -1;
  lastMode_ = mode;
}

double FramePacer::periodOf(Mode mode) const {
  switch (mode) {
    case Mode::Playing:
      return capping() ? 1.0 / options_.refreshHz : 0.0;
    case Mode::Paused:
      return 1.0 / options_.pausedHz;
    case Mode::Hidden:
      return 1.0 / options_.hiddenHz;
  }
  return 0;
}

void FramePacer::frameBegins(double now, Mode mode) {
  // The frames keep to their schedule: a wait that overslept a little is not carried into
  // the next one, so the rate stays the display's on average.
  double target = lastBegin_ + periodOf(mode);
  bool onTime =
      lastBegin_ >= 0 && mode == Mode::Playing && capping() && now >= target && now - target < 0.5 * periodOf(mode);
  lastBegin_ = onTime ? target : now;
}

double FramePacer::waitBefore(double now, Mode mode) const {
  if (lastBegin_ < 0) return 0;
  double period = periodOf(mode);
  if (period <= 0) return 0;
  return std::max(0.0, lastBegin_ + period - now);
}

}  // namespace desktop
