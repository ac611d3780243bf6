// The two potions bought with gems: the energy potion fills the sleep need and wakes the
// kitten, the restore potion fills all five needs at once.
#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "cat/rooms/rooms_ops.h"
#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "economy/timed_reward/timed_reward_part.h"
#include "economy/timed_reward/timed_reward_paths.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "media/audio/sound_ids.h"

namespace mp {

namespace {
constexpr int kEnergyPrice = 5;
constexpr int kRestorePrice = 10;
constexpr int kSleepGain = 4;
constexpr int kFull = 100;

// Takes the price from the gems when they reach it.
bool payGems(engine::PrefsStore& prefs, int price) {
  const int gems = prefs.getInt(keys::kCoinMoney);
  if (gems < price) return false;
  prefs.setInt(keys::kCoinMoney, gems - price);
  return true;
}
}  // namespace

void TimedRewardPart::NengLiangPotion() {
  if (root().refusedWhileBusy()) return;
  energyPotion();
}

void TimedRewardPart::NengLiangPotion1() { energyPotion(); }

void TimedRewardPart::energyPotion() {
  GameRoot& r = root();
  r.playSound(sound::kButton);
  if (r.world().prefs().getInt(keys::kCoinMoney) < kEnergyPrice) {
    r.GoToStoneShop();
  } else {
    payGems(r.world().prefs(), kEnergyPrice);
    if (r.changevaluetype() == 0) r.value_change(r.Cat_Sleep_Value(), kFull, kSleepGain);
    AnimationController* anim = AnimationController::inst;
    if (!anim) throw engine::EngineError(r.describe() + ": the energy potion needs the kitten's AnimationController");
    if (anim->isIdle()) {
      r.cat().CatStateAnima = 100;
      anim->play("catlevel");
      r.invoke(ops::kHappyPlayEnd, 3.5);
    }
    if (anim->isplaying("sleepidle")) r.cat().WakeUp();
    r.SyncCoins();
  }
  engine::Object& hint = r.canvasAt(rewards::kHint);
  if (hint.activeSelf()) hint.setActive(false);
}

void TimedRewardPart::FuYuanPotion() {
  GameRoot& r = root();
  // Too few gems: the gem shop opens, as for the energy potion, rather than nothing.
  if (!payGems(r.world().prefs(), kRestorePrice)) {
    r.playSound(sound::kButton);
    r.GoToStoneShop();
    return;
  }
  r.Cat_Sleep_Value(kFull);
  r.Cat_Play_Value(kFull);
  r.Cat_Eat_Value(kFull);
  r.Cat_Shit_Value(kFull);
  r.Cat_Bathe_Value(kFull);
  r.SyncCoins();
}

}  // namespace mp
