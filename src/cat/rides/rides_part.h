// The rides' part of GameRoot: the swing, the slide, the trampoline and ball riding in the
// play room. The rides feature fills the empty operations (rides_part.cpp).
#pragma once
#include "engine/core/part.h"

namespace mp {

class GameRoot;

class RidesPart : public engine::PartOf<GameRoot, RidesPart> {
 public:
  // Rides: the trampoline starts from its marker; the swing lets go; the swing and the
  // slide bring the kitten back.
  void TrampolineShow();
  void EndSwingBtn();
  void SwingReturn();
  void SliderReturn();

 protected:
  void bindRidesOperations();
};

}  // namespace mp
