// The furniture part of the kitten's controller: the kitten's use of the house's furniture
// and the timed gift box. The furniture feature fills the empty operation (furniture_part.cpp).
#pragma once
#include "engine/core/part.h"

namespace mp {

class CatController;

class FurniturePart : public engine::PartOf<CatController, FurniturePart> {
 public:
  // Furniture: closes the timed gift box and the kitten goes back to what it did.
  void CloseTimeEffect();
  // Furniture: the kitten plays on the bed; the kitten dances to the speaker.
  void ToBedPlay();
  void OnClickYinXiang();

 protected:
  void bindFurnitureOperations();
};

}  // namespace mp
