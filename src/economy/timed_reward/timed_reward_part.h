// The timed and furniture rewards' part of GameRoot: the gift box that comes every four
// hours, the small rewards the furniture pays on its cool-downs, the alarm clock, the two
// potions and the Christmas gift box.
#pragma once
#include "engine/core/part.h"

namespace mp {

class GameRoot;

class TimedRewardPart : public engine::PartOf<GameRoot, TimedRewardPart> {
 public:
  // The gift box of the four-hour reward appears with up to three drawn rewards. True when
  // the box took the free kitten's frame; the frame's other steps run otherwise.
  bool GotTimeReward();
  // The opened box shows the first pending reward in the popup, paid when it closes.
  void GotRewardTimeEffect();

  // Furniture that pays on its cool-down: the fish tank and the flower send coins, the
  // sofa pays quietly, the bath bubbles show their gold, the fridge opens the popup.
  void GotFishReward();
  void GotFlowerReward();
  void GotSofaReward();
  void GotBatheReward();
  void BatheGotGoldEffect();
  void GotIceBoxReward();
  // The alarm clock rings; it pays nothing.
  void NaoZhongDing();

  // The energy potion (5 gems) fills the sleep need and wakes the kitten; the second form,
  // the bedroom's, skips the test that the kitten is free, since a sleeping kitten is busy
  // in its bed. The restore potion (10 gems) fills all five.
  void NengLiangPotion();
  void NengLiangPotion1();
  void FuYuanPotion();

  // The Christmas gift box, and its panel once the box is open.
  void GotChritmasCloth();
  void GotChritmasUI();

  // The frame's countdown of the wait.
  void timedRewardCountdown(float dt);

  double cur_timereward() const { return cur_timereward_; }  // seconds
  void cur_timereward(double seconds) { cur_timereward_ = seconds; }
  bool timereward_canget() const { return timereward_canget_; }
  void timereward_canget(bool ready) { timereward_canget_ = ready; }
  // The kitten's activity before a gift box took it.
  int oldstate() const { return oldstate_; }

 protected:
  void bindTimedRewardOperations();
  void bindTimedRewardScene();
  // Creation: the wait since the last reward; never collected means it is due now.
  void restoreTimedReward();

 private:
  void energyPotion();
  // The gift box shows up in the living room and holds the kitten in the given state.
  void showGiftBox(int state);
  // True when the furniture's cool-down has passed (or it never paid).
  bool furnitureReady(const char* key, double cooldownSeconds);
  void stampFurniture(const char* key);
  // Coins fly out of the furniture that paid.
  void sendCoins(int count, bool fromFlower);

  double cur_timereward_ = 0;
  bool timereward_canget_ = false;
  float del_reward_time = 0;
  int oldstate_ = 0;
};

}  // namespace mp
