// The bathing part of the kitten's controller: the foam, the sponge and the shower. The
// bathing feature fills the empty operation (bathing_part.cpp).
#pragma once
#include "engine/core/part.h"

namespace mp {

class CatController;

class BathingPart : public engine::PartOf<CatController, BathingPart> {
 public:
  // Bathing: removes the foam bubbles.
  void ClearAllPaoPao();
  // Toys: the kitten plays with the toy of a toy record (its id) from the toy bar.
  void testplaytoy(int toyId);

 protected:
  void bindBathingOperations();
};

}  // namespace mp
