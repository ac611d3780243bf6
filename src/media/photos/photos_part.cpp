// The rate prompt's countdown; the prompt itself comes with the photo feature.
#include "media/photos/photos_part.h"

namespace mp {

void PhotosPart::rateCountdown(float dt) {
  if (ratetime <= 0) return;
  ratetime -= dt;
  if (ratetime <= 0) FinishRateShow_ = 1;
}

// Photo and rating: the rate prompt.
void PhotosPart::ShowRate() {}

}  // namespace mp
