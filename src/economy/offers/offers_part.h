// The offers' part of GameRoot: the discount periods with their two packs, the one-time
// special gift (also the prompt three minutes into a visit, never once it is bought) and
// the gem unlock of a level-locked food, toy or piece of clothing.
#pragma once
#include "engine/core/handle.h"
#include "engine/core/part.h"

namespace engine {
class Object;
}

namespace mp {

class GameRoot;

class OffersPart : public engine::PartOf<GameRoot, OffersPart> {
 public:
  // The discount: the first period (packs 1 and 2) on the first call, then the panel's
  // packs and countdown; the main screen's sale button opens it.
  void DiscountOn();
  void OpenDiscount();
  // A new period: two different packs from record 3 up, both unbought.
  void restDiscount();
  // The special gift's panel, made afresh from its template each time it opens.
  void OpenSpecialOff();
  // Offers: the gem unlock of one unit of a level-locked food or toy (unlocktype 0) or
  // of a piece of clothing (its clothing type), for price gems.
  void BuyUnLockGoods(int price, int itemid, int unlocktype);
  void BuyUnLock();
  void CloseBuyUnLockGoods();
  // The frame's countdown to the prompt.
  void offerCountdown(float dt);

  float specialtime() const { return specialtime_; }
  void specialtime(float seconds) { specialtime_ = seconds; }
  bool FinishSpecialGiftShow() const { return FinishSpecialGiftShow_ == 1; }
  void FinishSpecialGiftShow(bool due) { FinishSpecialGiftShow_ = due ? 1 : 0; }
  int UnLockType() const { return UnLockType_; }
  int UnLockId() const { return UnLockId_; }
  int UnLockMoney() const { return UnLockMoney_; }
  // The special gift's panel while it exists.
  engine::Object* specialOfferPanel() const { return specialOffer_.get(); }

 protected:
  void bindOffersOperations();
  // The store's purchases of the packs reach the offers.
  void linkOffers();
  void unlinkOffers();

 private:
  float specialtime_ = 180;
  int FinishSpecialGiftShow_ = 0;
  int UnLockType_ = 0;
  int UnLockId_ = 0;
  int UnLockMoney_ = 0;
  engine::Handle<engine::Object> specialOffer_;
};

}  // namespace mp
