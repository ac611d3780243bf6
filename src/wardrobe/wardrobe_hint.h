// The star over the wardrobe: it shows only until the fitting room is first opened.
#pragma once
#include "engine/core/component.h"

namespace mp {

class WardrobeHint : public engine::Component {
  MP_COMPONENT(WardrobeHint)

 public:
  // The bedroom shows it: gone for good once the room was opened in an earlier visit.
  void start() override;
};

}  // namespace mp
