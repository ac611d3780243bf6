// The photo and rating part of GameRoot: the rate prompt six minutes into a visit. The
// photo feature fills the empty operation (photos_part.cpp).
#pragma once
#include "engine/core/part.h"

namespace mp {

class GameRoot;

class PhotosPart : public engine::PartOf<GameRoot, PhotosPart> {
 public:
  // Photo and rating: the rate prompt.
  void ShowRate();
  // The frame's countdown to the prompt.
  void rateCountdown(float dt);
  bool FinishRateShow() const { return FinishRateShow_ == 1; }

 private:
  float ratetime = 360;
  int FinishRateShow_ = 0;
};

}  // namespace mp
