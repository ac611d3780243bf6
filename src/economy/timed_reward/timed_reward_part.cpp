// The gift box of the four-hour reward: the wait counted down a second at a time, the box
// with up to three drawn rewards, and the first of them shown when the box is opened. The
// Christmas gift box uses the same box.
#include "economy/timed_reward/timed_reward_part.h"

#include <algorithm>
#include <cstdio>

#include "cat/cat_controller.h"
#include "cat/house_paths.h"
#include "core/config/res.h"
#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "core/start/app_cache.h"
#include "economy/economy_ops.h"
#include "economy/pending_rewards.h"
#include "economy/show_effect.h"
#include "economy/timed_reward/reward_amounts.h"
#include "economy/timed_reward/timed_reward_paths.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/text.h"
#include "media/audio/sound_ids.h"

namespace mp {

namespace {
constexpr double kTimedRewardWait = 4 * 3600.0;
// The moment before any stamp: with no reward ever collected the reward is due at once.
constexpr double kEarliestTime = -62135596800.0;  // 0001-01-01 00:00 UTC
// From this guide step on the box waits for its time and for a kitten that can wait.
constexpr int kGuideGiftDone = 19;
constexpr int kNeedLow = 20;
constexpr size_t kBoxRewards = 3;
constexpr int kChristmasGuideStep = 30;

// The box's reward group by the kitten's level.
int giftBoxGroup(int level) {
  if (level < 6) return 10;
  if (level <= 20) return 11;
  return 12;
}

std::string clockText(double seconds) {
  const long long s = seconds > 0 ? static_cast<long long>(seconds) : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  return text;
}
}  // namespace

void TimedRewardPart::bindTimedRewardOperations() {
  GameRoot& r = root();
  r.bind(ops::kGotRewardTimeEffect, [this] { GotRewardTimeEffect(); });
  r.bind(ops::kBatheGotGoldEffect, [this] { BatheGotGoldEffect(); });
  r.bind(ops::kNaoZhongDing, [this] { NaoZhongDing(); });
  r.bind(ops::kNengLiangPotion, [this] { NengLiangPotion(); });
  r.bind(ops::kNengLiangPotion1, [this] { NengLiangPotion1(); });
  r.bind(ops::kFuYuanPotion, [this] { FuYuanPotion(); });
  r.bind(ops::kGotChritmasCloth, [this] { GotChritmasCloth(); });
  r.bind(ops::kGotSofaReward, [this] { GotSofaReward(); });
}

void TimedRewardPart::bindTimedRewardScene() {
  // The potions' and the Christmas panel's buttons name their operations in the scene.
  root().canvasText(rewards::kRewardClock).setText(clockText(cur_timereward_));
}

void TimedRewardPart::restoreTimedReward() {
  GameRoot& r = root();
  const double lastReward =
      r.world().prefs().hasKey(keys::kRewardsTime) ? r.stampAt(keys::kRewardsTime) : kEarliestTime;
  // A clock set back before the last stamp cannot make the box wait longer than its four
  // hours.
  cur_timereward_ = std::min(kTimedRewardWait, kTimedRewardWait - (r.now() - lastReward));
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
    // The living room's gift shows how long the next box is away.
    root().canvasText(rewards::kRewardClock).setText(clockText(cur_timereward_));
  }
}

bool TimedRewardPart::GotTimeReward() {
  GameRoot& r = root();
  if (r.getGuideStep() >= kGuideGiftDone && (r.Cat_Shit_Value() < kNeedLow || !timereward_canget_)) return false;
  const int group = giftBoxGroup(r.cat_level());
  std::vector<const RewardInfo*> candidates;
  for (const auto& [rid, info] : Res::RewardInfos)
    if (info.RewardGroup == group) candidates.push_back(&info);
  // The wait starts again whatever the box holds, so a gap in the tables is reported once
  // every four hours and not every frame.
  cur_timereward_ = kTimedRewardWait;
  r.world().prefs().setString(keys::kRewardsTime, std::to_string(GameRoot::DateTimeToStamp(r.now())));
  timereward_canget_ = false;
  r.canvasAt(rewards::kRewardIcon).require<engine::Animator>().play("Idle", 0, 0.0f);
  r.canvasText(rewards::kRewardClock).setText(clockText(cur_timereward_));
  if (candidates.empty()) {
    // A box with nothing in it would hold the kitten until the game closes.
    r.world().reportError("the reward table has no gift-box reward of group " + std::to_string(group) + " for level " +
                          std::to_string(r.cat_level()) + ": no gift box this time");
    return false;
  }
  // The first candidate always stays; the others are thinned out at random.
  while (candidates.size() > kBoxRewards)
    candidates.erase(candidates.begin() + r.world().random().range(1, static_cast<int>(candidates.size())));
  for (const RewardInfo* info : candidates)
    r.Got_Prop_Buffer().push_back(
        pendingEntry(info->Itemid, drawInclusive(r.world().random(), info->MiniReward, info->MaxReward)));
  showGiftBox(rewards::kGiftBoxState);
  return true;
}

void TimedRewardPart::showGiftBox(int state) {
  GameRoot& r = root();
  engine::Object& box = r.mainGame().at(paths::kGiftBoxEffect);
  box.setActive(true);
  box.require<engine::Animator>().play("giftboxappear", 0, 0.0f);
  r.playSound(sound::kTimeReward);
  oldstate_ = r.cat().CatStateAnima;
  r.cat().CatStateAnima = state;
}

void TimedRewardPart::GotRewardTimeEffect() {
  GameRoot& r = root();
  PendingList& pending = r.Got_Prop_Buffer();
  if (pending.empty()) return;
  const std::string entry = pending.front();
  pending.erase(pending.begin());
  const PendingReward reward = parsePendingEntry(entry);
  r.object().require<ShowEffect>().ShowEffects(ShowEffect::kItem, reward.itemid, reward.count, 0);
}

void TimedRewardPart::GotChritmasCloth() {
  GameRoot& r = root();
  if (r.getGuideStep() <= kChristmasGuideStep) return;
  showGiftBox(rewards::kChristmasBoxState);
}

void TimedRewardPart::GotChritmasUI() {
  GameRoot& r = root();
  engine::Object& panel = r.canvasAt(rewards::kChristmasPanel);
  panel.setActive(true);
  const bool chinese = AppCache::isChinese(r.world());
  panel.at("CN").setActive(chinese);
  panel.at("EN").setActive(!chinese);
}

}  // namespace mp
