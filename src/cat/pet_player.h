// The receiver of the kitten's animation events on the kitten object. For now it knows
// the events that end the idle walks and the level-up; the kitten's voice, effects and
// toy hand-overs come with the kitten's animation feature.
#pragma once
#include "engine/core/component.h"

namespace mp {

class PetPlayer : public engine::Component {
  MP_COMPONENT(PetPlayer)

 public:
  PetPlayer();
  // The kitten is free again: idle pose, activity state 0, no wish shown.
  void PlayIdle1();
  // End of the level-up dance: the kitten is freed and the level's gold popup opens.
  void Action41a();
};

}  // namespace mp
