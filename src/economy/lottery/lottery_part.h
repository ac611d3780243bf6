// The magic lottery's part of GameRoot: three cards dealt from the rewards of the kitten's
// level group, two free draws a calendar day and 100 gold for each draw after them, the
// won reward taken once or doubled after a rewarded video. The cards are magicreward.
#pragma once
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/part.h"

namespace engine {
class Object;
}

namespace mp {

class GameRoot;
struct RewardInfo;

class LotteryPart : public engine::PartOf<GameRoot, LotteryPart> {
 public:
  static constexpr int kCards = 3;
  static constexpr int kDrawPrice = 100;

  // At start: the free draws refilled to two on a new calendar day.
  void Start_Magic();
  // The lottery button's red dot: a free draw waits.
  void SyncMagicPoint();
  // The lottery button of the main screen.
  void Show_Magic();
  // Deals (or shows the saved deal again) and tells the free draws left.
  void Open_Magic();
  void draw_magic_reward();
  void WaitCloseMagicShade();
  // The two cards that were not tapped show the two other rewards.
  void ShowEatherMagic(int selectid, int id);
  // The cards of the deal are destroyed; the saved deal stays.
  void DelMagicRewards();
  // The won reward is paid once, or twice after the rewarded video.
  void MagicOneReward();
  void MagicDoubleReward();
  // After a take: a new deal.
  void GotPropClose();
  // The double button: a rewarded video, when the host has one, doubles the prize.
  void magicCanPlayVideo();
  // The video box for the doubling, opened at once.
  void magicPlayVideo();

  // The reward of the saved deal at index k (0 to 2) and its amount; null when the deal has
  // no card k.
  const RewardInfo* magicReward(int k) const;
  int magicRewardCount(int k) const;
  // How many cards the present deal holds (three unless the tables are short).
  int magicDealt() const;
  std::vector<engine::Handle<engine::Object>>& magic_rewards() { return magic_rewards_; }
  engine::Object* magic_shade() const { return magic_shade_; }
  engine::Object* got_magic_btn() const { return got_magic_btn_; }
  engine::Object* magic_close() const { return magic_close_; }

 protected:
  void bindLotteryOperations();
  void bindLotteryScene();

 private:
  void takeMagicReward(int times);
  std::vector<engine::Handle<engine::Object>> magic_rewards_;
  engine::Object* magic_shade_ = nullptr;
  engine::Object* got_magic_btn_ = nullptr;
  engine::Object* magic_close_ = nullptr;
};

}  // namespace mp
