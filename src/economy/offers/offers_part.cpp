// The special-offer prompt's countdown; the offers themselves come with the offers feature.
#include "economy/offers/offers_part.h"

#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"

namespace mp {

namespace {}

// The prompt never comes once the special gift is bought.
void OffersPart::offerCountdown(float dt) {
  if (specialtime_ <= 0) return;
  if (root().world().prefs().hasKey(keys::kSpecialGift)) {
    specialtime_ = -100;
    return;
  }
  specialtime_ -= dt;
  if (specialtime_ <= 0) FinishSpecialGiftShow_ = 1;
}

// Offers: the special-offer prompt.
void OffersPart::OpenSpecialOff() {}
// Offers: the discount offer starts its countdown.
void OffersPart::DiscountOn() {}
// Offers: the unlock hint offers the locked item for gems.
void OffersPart::BuyUnLockGoods(int /*price*/, int /*itemid*/, int /*unlocktype*/) {}

}  // namespace mp
