// The adverts' part of GameRoot: whether the banner advert shows, the step advert and the
// floating advert icons. The adverts feature fills the empty operations (adverts_part.cpp).
#pragma once
#include "engine/core/part.h"

namespace mp {

class GameRoot;

class AdvertsPart : public engine::PartOf<GameRoot, AdvertsPart> {
 public:
  // Adverts: the step advert and the floating advert icons.
  void GetStepAD();
  void SuspendOn();
  // The banner goes away (the bath, the play room, a popup) and comes back.
  void hideBanner();
  void showBanner();

  bool IsBannerAD() const { return IsBannerAD_; }
  void IsBannerAD(bool up) { IsBannerAD_ = up; }

 private:
  bool IsBannerAD_ = true;
};

}  // namespace mp
