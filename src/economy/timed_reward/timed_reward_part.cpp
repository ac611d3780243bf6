// The timed reward's wait; the gift box itself comes with the timed-reward feature.
#include "economy/timed_reward/timed_reward_part.h"

#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"

namespace mp {

namespace {
constexpr double kTimedRewardWait = 4 * 3600.0;
// The moment before any stamp: with no reward ever collected the reward is due at once.
constexpr double kEarliestTime = -62135596800.0;  // 0001-01-01 00:00 UTC
}  // namespace

void TimedRewardPart::restoreTimedReward() {
  GameRoot& r = root();
  const double lastReward =
      r.world().prefs().hasKey(keys::kRewardsTime) ? r.stampAt(keys::kRewardsTime) : kEarliestTime;
  cur_timereward_ = kTimedRewardWait - (r.now() - lastReward);
  timereward_canget_ = false;
}

void TimedRewardPart::timedRewardCountdown(float dt) {
  if (timereward_canget_) return;
  if (cur_timereward_ <= 0) {
    timereward_canget_ = true;
  } else if (del_reward_time > 0) {
    del_reward_time -= dt;
  } else {
    del_reward_time = 1;
    cur_timereward_ -= 1;
  }
}

// Timed rewards: the gift box of the four-hour reward. Until it is built no box takes the
// kitten, so a ready reward leaves the frame to the prompts and the wishes.
bool TimedRewardPart::GotTimeReward() { return false; }

// Furniture rewards: the fish tank pays on its cool-down.
void TimedRewardPart::GotFishReward() {}
// Furniture rewards: the fridge pays on its cool-down.
void TimedRewardPart::GotIceBoxReward() {}
// Furniture rewards: the alarm clock pays on its cool-down.
void TimedRewardPart::NaoZhongDing() {}
// Timed rewards: the bath bubbles' gold on its cool-down.
void TimedRewardPart::GotBatheReward() {}

}  // namespace mp
