// The offers' part of GameRoot: the special-offer prompt three minutes into a visit (never
// once the special gift is bought) and the discount. The offers feature fills the empty
// operations (offers_part.cpp says which).
#pragma once
#include "engine/core/part.h"

namespace mp {

class GameRoot;

class OffersPart : public engine::PartOf<GameRoot, OffersPart> {
 public:
  // Offers: the special-offer prompt, and the discount offer's countdown.
  void OpenSpecialOff();
  void DiscountOn();
  // Offers: the gem unlock of one unit of a level-locked food or toy (unlocktype 0) or
  // of a piece of clothing (its clothing type), for price gems.
  void BuyUnLockGoods(int price, int itemid, int unlocktype);
  // The frame's countdown to the prompt.
  void offerCountdown(float dt);

  float specialtime() const { return specialtime_; }
  void specialtime(float seconds) { specialtime_ = seconds; }
  bool FinishSpecialGiftShow() const { return FinishSpecialGiftShow_ == 1; }
  void FinishSpecialGiftShow(bool due) { FinishSpecialGiftShow_ = due ? 1 : 0; }

 private:
  float specialtime_ = 180;
  int FinishSpecialGiftShow_ = 0;
};

}  // namespace mp
