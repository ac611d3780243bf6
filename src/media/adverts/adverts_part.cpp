// The banner advert's place; the step advert and the floating icons come with the adverts
// feature.
#include "media/adverts/adverts_part.h"

#include "core/game_root.h"
#include "media/game_pay.h"

namespace mp {

void AdvertsPart::hideBanner() {
  if (!IsBannerAD_) return;
  GamePay::GetInstance(root().world()).HideBannerAD();
  IsBannerAD_ = false;
}

void AdvertsPart::showBanner() {
  if (IsBannerAD_) return;
  GamePay::GetInstance(root().world()).MyShowToast();
  IsBannerAD_ = true;
}

// Adverts: the step advert.
void AdvertsPart::GetStepAD() {}
// Adverts: the floating advert icons.
void AdvertsPart::SuspendOn() {}

}  // namespace mp
