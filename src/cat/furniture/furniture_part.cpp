// The kitten and the house's furniture, which the furniture feature fills.
#include "cat/furniture/furniture_part.h"

#include "cat/cat_controller.h"

namespace mp {

void FurniturePart::bindFurnitureOperations() {
  root().bind("CloseTimeEffect", [this] { CloseTimeEffect(); });
}

// Furniture: closes the timed gift box.
void FurniturePart::CloseTimeEffect() {}

// Furniture: the kitten plays on the bed, one of its two games in turn.
void FurniturePart::ToBedPlay() {}

// Furniture: the kitten dances to the speaker, one of its two dances in turn.
void FurniturePart::OnClickYinXiang() {}

}  // namespace mp
