// The kitten's bath, which the bathing feature fills.
#include "cat/bathing/bathing_part.h"

#include "cat/cat_controller.h"

namespace mp {

void BathingPart::bindBathingOperations() {
  root().bind("ClearAllPaoPao", [this] { ClearAllPaoPao(); });
}

// Bathing: removes the foam bubbles.
void BathingPart::ClearAllPaoPao() {}
// Toys: the kitten walks to its play spot and plays with the toy.
void BathingPart::testplaytoy(int /*toyId*/) {}

}  // namespace mp
