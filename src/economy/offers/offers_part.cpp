// The offers of the house: the discount's periods, the special gift's panel and its prompt.
#include "economy/offers/offers_part.h"

#include <vector>

#include "cat/cat_controller.h"
#include "core/config/res.h"
#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "core/start/app_cache.h"
#include "economy/economy_links.h"
#include "economy/offers/discount.h"
#include "economy/offers/discount_period.h"
#include "economy/offers/offers_ops.h"
#include "economy/offers/special_offer.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "media/audio/sound_ids.h"
#include "media/game_pay.h"
#include "media/host_protocol.h"

namespace mp {

namespace {

constexpr const char* kSpecialTemplate = "CanvasLoad/SpecialOffer";
constexpr const char* kSpecialContainer = "SpecialOffer";
constexpr const char* kDiscountPanel = "Discount";

Discount& discountOf(GameRoot& r) { return r.object().require<Discount>(); }

}  // namespace

void OffersPart::bindOffersOperations() {
  GameRoot& r = root();
  r.bind(ops::kOpenDiscount, [this] { OpenDiscount(); });
  r.bind(ops::kBuyUnLock, [this] { BuyUnLock(); });
  r.bind(ops::kCloseBuyUnLockGoods, [this] { CloseBuyUnLockGoods(); });
}

// The hooks capture nothing and look up GameRoot::inst when the store answers, so a confirmation
// that arrives while there is no root does nothing. Capturing this part instead would tie the
// hooks to its lifetime.
void OffersPart::linkOffers() {
  GamePayHooks& hooks = GamePay::GetInstance(root().world()).hooks;
  hooks.DiscountPackPaid = [] {
    if (GameRoot::inst) discountOf(*GameRoot::inst).MoneyPackPaid();
  };
  hooks.CloseSpecialOff = [] {
    if (!GameRoot::inst) return;
    // The panel may be gone by the time the purchase is confirmed; the handle then gives null and
    // there is nothing to close.
    if (engine::Object* panel = GameRoot::inst->specialOfferPanel())
      panel->require<SpecialOfferScript>().CloseSpecialOff();
  };
}

void OffersPart::unlinkOffers() {
  engine::Object* bridge = root().world().findRoot(host::kCallbackObject);
  GamePay* pay = bridge ? bridge->get<GamePay>() : nullptr;
  if (!pay) return;
  pay->hooks.DiscountPackPaid = nullptr;
  pay->hooks.CloseSpecialOff = nullptr;
}

// The prompt never comes once the special gift is bought.
void OffersPart::offerCountdown(float dt) {
  // Zero or below means the countdown is spent, so the flag is raised once, in the call that
  // reaches zero, and stays up until its setter clears it. From 180 with a dt of 0.5 that is the
  // 360th call.
  if (specialtime_ <= 0) return;
  if (root().world().prefs().hasKey(keys::kSpecialGift)) {
    specialtime_ = -100;
    return;
  }
  specialtime_ -= dt;
  if (specialtime_ <= 0) FinishSpecialGiftShow_ = 1;
}

// ---------------------------------------------------------------------------------------
// The discount
// ---------------------------------------------------------------------------------------

void OffersPart::DiscountOn() {
  GameRoot& r = root();
  engine::PrefsStore& prefs = r.world().prefs();
  // The first pack's key doubles as the mark that a period has begun; packs, paid marks and start
  // are written together.
  if (!prefs.hasKey(keys::kDiscountOne)) {
    prefs.setInt(keys::kDiscountOne, 1);
    prefs.setInt(keys::kDiscountTwo, 2);
    prefs.setInt(keys::kDiscountOnePay, 0);
    prefs.setInt(keys::kDiscountTwoPay, 0);
    prefs.setString(keys::kDiscountTime, std::to_string(GameRoot::DateTimeToStamp(r.now())));
  } else {
    // A saved pack the tables no longer hold cannot be sold: a new pair takes its place.
    for (const char* key : {keys::kDiscountOne.name, keys::kDiscountTwo.name}) {
      const int id = prefs.getInt(key);
      // kNoPack is a valid saved value, since a single candidate is offered alone; treating it as
      // a lost record would redraw the pair on each call.
      if (id == kNoPack || Res::PromotionInfos.count(id)) continue;
      engine::logWarning(std::string("discount: the saved ") + key + " = " + std::to_string(id) +
                         " names no promotion record; a new pair is drawn");
      // Both packs are replaced even if one was still valid. restDiscount already ends in
      // ShowDiscount, hence the return, and it leaves the saved start time as it was.
      restDiscount();
      return;
    }
  }
  discountOf(r).ShowDiscount();
}

void OffersPart::OpenDiscount() {
  GameRoot& r = root();
  if (r.refusedWhileBusy()) return;
  r.canvasAt(kDiscountPanel).setActive(true);
  r.playSound(sound::kPanelOpen);
}

void OffersPart::restDiscount() {
  GameRoot& r = root();
  std::vector<int> candidates;
  for (const auto& [id, pack] : Res::PromotionInfos)
    if (id >= kFirstDrawnPack) candidates.push_back(id);
  if (candidates.empty())
    r.world().reportError("discount: the promotion table has no record from " + std::to_string(kFirstDrawnPack) +
                          " up to draw a new pair from; the period offers nothing");
  // With candidates 3, 4 and 5, index 1 gives pack 4; a second draw of 1 is then moved up to index
  // 2 and gives pack 5. No candidates give kNoPack twice.
  const auto [a, b] = drawDiscountPair(candidates, r.world().random());
  engine::PrefsStore& prefs = r.world().prefs();
  prefs.setInt(keys::kDiscountOne, a);
  prefs.setInt(keys::kDiscountTwo, b);
  // The paid marks belong to the two slots, not to pack ids, so a mark kept from the old pair
  // would count for the new one.
  prefs.setInt(keys::kDiscountOnePay, 0);
  prefs.setInt(keys::kDiscountTwoPay, 0);
  discountOf(r).ShowDiscount();
}

// ---------------------------------------------------------------------------------------
// The special gift
// ---------------------------------------------------------------------------------------

void OffersPart::OpenSpecialOff() {
  GameRoot& r = root();
  // Bought once, never offered again.
  if (r.world().prefs().hasKey(keys::kSpecialGift)) return;
  // One panel at a time: one still waiting to be destroyed goes now.
  if (engine::Object* old = specialOffer_.get()) old->destroy();
  engine::Object& container = r.canvasAt(kSpecialContainer);
  engine::Object& panel = makePanel(r.world(), kSpecialTemplate, container, kSpecialContainer);
  specialOffer_ = &panel;
  auto& script = panel.require<SpecialOfferScript>();
  script.ShowSpecialOff(AppCache::isChinese(r.world()));
  script.OpenSpecialOff();
  // CloseSpecialOff turns the container off along with the panel, so each opening has to turn it
  // on again.
  container.setActive(true);
}

}  // namespace mp
