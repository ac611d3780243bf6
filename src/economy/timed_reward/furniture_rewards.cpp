// The small rewards the furniture pays, each on its own cool-down: coins out of the fish
// tank and the flower, a quiet one from the sofa, the bath bubbles' gold, the fridge's
// treat in the popup. The alarm clock only rings.
#include <glm/glm.hpp>

#include "cat/house_paths.h"
#include "core/config/res.h"
#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "economy/economy_ops.h"
#include "economy/gotgold.h"
#include "economy/show_effect.h"
#include "economy/timed_reward/reward_amounts.h"
#include "economy/timed_reward/timed_reward_part.h"
#include "economy/timed_reward/timed_reward_paths.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "media/audio/sound_ids.h"
#include "widgets/ugui_sprite_animation.h"

namespace mp {

namespace {
// The records the furniture pays from.
constexpr int kCoinRecord = 69;  // fish tank, flower, bath bubbles
constexpr int kSofaRecord = 49;
constexpr int kIceBoxRecord = 66;
constexpr int kMostCoins = 5;
constexpr float kHoverSpread = 2.1f;
constexpr const char* kCoinTemplate = "jinbi";
}  // namespace

bool TimedRewardPart::furnitureReady(const char* key, double cooldownSeconds) {
  GameRoot& r = root();
  if (!r.world().prefs().hasKey(key)) return true;
  double last = 0;
  try {
    last = r.stampAt(key);
  } catch (const engine::EngineError& e) {
    // A stamp that cannot be read would keep the furniture shut for good; it pays now and
    // the new stamp replaces the broken one.
    r.world().reportError(std::string(e.what()) + ": the cool-down of " + key + " starts again");
    return true;
  }
  return r.now() - last > cooldownSeconds;
}

void TimedRewardPart::stampFurniture(const char* key) {
  GameRoot& r = root();
  r.world().prefs().setString(key, std::to_string(GameRoot::DateTimeToStamp(r.now())));
}

// The coins rise out of the furniture and hover in front of it until they are tapped or
// fly to the counter by themselves.
void TimedRewardPart::sendCoins(int count, bool fromFlower) {
  GameRoot& r = root();
  engine::Object& house = r.mainGame();
  engine::Object& parent = house.at(paths::kCoinParent);
  const glm::vec3 from = house.at(fromFlower ? paths::kPlant : paths::kFishTank).position() +
                         glm::vec3(0.0f, fromFlower ? 1.2f : 0.6f, 0.0f);
  for (int i = 0; i < count; ++i) {
    const float spread = r.world().random().range(0.0f, kHoverSpread);
    const glm::vec3 hover = from + glm::vec3((fromFlower ? 0.6f : 1.5f) - spread, -0.6f, -0.75f);
    engine::Object& coin = r.world().resources().instantiate(kCoinTemplate, &parent);
    coin.setName(kCoinTemplate);
    coin.require<gotgold>().ShowGold(from, hover);
    r.playSound(sound::kCoinOut);
  }
}

void TimedRewardPart::GotFishReward() {
  const RewardInfo& info = Res::Reward(kCoinRecord);
  if (!furnitureReady(keys::kFishTime, info.CD * 60.0)) return;
  GameRoot& r = root();
  r.GotProps(info.Itemid, r.world().random().range(info.MiniReward, info.MaxReward));
  stampFurniture(keys::kFishTime);
  sendCoins(r.world().random().range(1, kMostCoins + 1), false);
}

void TimedRewardPart::GotFlowerReward() {
  const RewardInfo& info = Res::Reward(kCoinRecord);
  if (!furnitureReady(keys::kFlowerTime, info.CD * 60.0)) return;
  GameRoot& r = root();
  r.GotProps(info.Itemid, r.world().random().range(info.MiniReward, info.MaxReward));
  stampFurniture(keys::kFlowerTime);
  sendCoins(r.world().random().range(1, kMostCoins + 1), true);
}

void TimedRewardPart::GotSofaReward() {
  const RewardInfo& info = Res::Reward(kSofaRecord);
  // The sofa's cool-down is counted in hours.
  if (!furnitureReady(keys::kSofaTime, info.CD * 3600.0)) return;
  GameRoot& r = root();
  r.GotProps(info.Itemid, r.world().random().range(info.MiniReward, info.MaxReward));
  stampFurniture(keys::kSofaTime);
}

void TimedRewardPart::GotBatheReward() {
  const RewardInfo& info = Res::Reward(kCoinRecord);
  GameRoot& r = root();
  const bool paidBefore = r.world().prefs().hasKey(keys::kBatheTime);
  if (!furnitureReady(keys::kBatheTime, info.CD * 60.0)) return;
  r.GotProps(info.Itemid, r.world().random().range(info.MiniReward, info.MaxReward));
  stampFurniture(keys::kBatheTime);
  engine::Object& gold = r.canvasAt(rewards::kBatheGold);
  gold.setActive(true);
  gold.require<UGUISpriteAnimation>().Rewind();
  r.playSound(sound::kBatheGold);
  r.invoke(ops::kBatheGotGoldEffect, paidBefore ? 1.0 : 1.5);
  r.invoke(ops::kSyncCoins, 1.5);
}

void TimedRewardPart::BatheGotGoldEffect() { root().canvasAt(rewards::kBatheGold).setActive(false); }

// The fridge's treat opens the popup at once and is paid when it closes. It is not also
// kept in the pending list: the next gift box would show it, and pay it, a second time.
void TimedRewardPart::GotIceBoxReward() {
  const RewardInfo& info = Res::Reward(kIceBoxRecord);
  if (!furnitureReady(keys::kIceboxTime, info.CD * 60.0)) return;
  GameRoot& r = root();
  const int amount = drawInclusive(r.world().random(), info.MiniReward, info.MaxReward);
  r.object().require<ShowEffect>().ShowEffects(ShowEffect::kItem, info.Itemid, amount, 0);
  stampFurniture(keys::kIceboxTime);
}

void TimedRewardPart::NaoZhongDing() {
  GameRoot& r = root();
  r.mainGame().at(paths::kAlarmClock).require<engine::Animator>().play("naozhongding", 0, 0.0f);
  r.playSound(sound::kAlarmClock);
}

}  // namespace mp
