// The gem unlock: one unit of a food or toy that the kitten's level still locks, or a
// piece of clothing, bought early for gems from the unlock hint.
#include <string>

#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "core/start/app_cache.h"
#include "economy/offers/offers_ops.h"
#include "economy/offers/offers_part.h"
#include "economy/pending_rewards.h"
#include "economy/show_effect.h"
#include "economy/wallet_store.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "media/audio/sound_ids.h"
#include "wardrobe/wardrobe_ops.h"

namespace mp {

namespace {
constexpr const char* kHint = "UnlockHint";
constexpr int kFoodOrToy = 0;
}  // namespace

void OffersPart::BuyUnLockGoods(int price, int itemid, int unlocktype) {
  GameRoot& r = root();
  UnLockType_ = unlocktype;
  UnLockId_ = itemid;
  UnLockMoney_ = price;
  engine::Object& hint = r.canvasAt(kHint);
  const bool c = AppCache::isChinese(r.world());
  for (const char* name : {"tittle", "tip", "btn"}) {
    hint.at(name).setActive(c);
    hint.at(std::string(name) + "_e").setActive(!c);
  }
  // The hint shows what it sells when it is a food or a toy; clothes have no item picture.
  engine::Object& icon = hint.at("icon");
  icon.setActive(unlocktype == kFoodOrToy);
  if (unlocktype == kFoodOrToy) icon.require<engine::Image>().setSprite("Props/prop_" + std::to_string(itemid));
  hint.at("Text").require<engine::Text>().setText(std::to_string(price));
  hint.setActive(true);
}

void OffersPart::BuyUnLock() {
  GameRoot& r = root();
  if (UnLockId_ == 0) {  // nothing was offered
    CloseBuyUnLockGoods();
    return;
  }
  engine::PrefsStore& prefs = r.world().prefs();
  const int gems = prefs.getInt(keys::kCoinMoney);
  if (gems < UnLockMoney_) {
    r.StoneLess();
    CloseBuyUnLockGoods();
    return;
  }
  if (UnLockType_ != kFoodOrToy) {
    prefs.setInt(keys::kCoinMoney, addClamped(gems, -UnLockMoney_));
    prefs.setInt(keys::clothKey(UnLockType_, UnLockId_), 1);
    r.SyncCoins();
    r.canvasAt("Fitting Room").sendMessage(ops::kSyncCloth);
  } else {
    // The unit is paid when the popup closes; the level lock of the item stays.
    r.Got_Prop_Buffer().push_back(pendingEntry(UnLockId_, 1));
    prefs.setInt(keys::kCoinMoney, addClamped(gems, -UnLockMoney_));
    r.SyncCoins();
    r.object().require<ShowEffect>().ShowEffects(ShowEffect::kItem, UnLockId_, 1, 0);
  }
  CloseBuyUnLockGoods();
}

void OffersPart::CloseBuyUnLockGoods() {
  GameRoot& r = root();
  r.canvasAt(kHint).setActive(false);
  r.playSound(sound::kButton);
}

}  // namespace mp
