// The timed reward's part of GameRoot: the four-hour wait for the gift box, counted down a
// whole second at a time. The timed-reward feature fills the gift box (timed_reward_part.cpp).
#pragma once
#include "engine/core/part.h"

namespace mp {

class GameRoot;

class TimedRewardPart : public engine::PartOf<GameRoot, TimedRewardPart> {
 public:
  // Timed rewards: the gift box of the four-hour reward. True when the box took the free
  // kitten's frame; the frame's other steps run otherwise.
  bool GotTimeReward();
  // Furniture rewards: the fish tank's, the fridge's and the alarm clock's.
  void GotFishReward();
  void GotIceBoxReward();
  void NaoZhongDing();
  // Timed rewards: the bath bubbles' gold, paid on its cool-down from the fiftieth bubble
  // of a bath on.
  void GotBatheReward();
  // The frame's countdown of the wait.
  void timedRewardCountdown(float dt);

  double cur_timereward() const { return cur_timereward_; }  // seconds
  void cur_timereward(double seconds) { cur_timereward_ = seconds; }
  bool timereward_canget() const { return timereward_canget_; }
  void timereward_canget(bool ready) { timereward_canget_ = ready; }

 protected:
  // Creation: the wait since the last reward; never collected means it is due now.
  void restoreTimedReward();

 private:
  double cur_timereward_ = 0;
  bool timereward_canget_ = false;
  float del_reward_time = 0;
};

}  // namespace mp
