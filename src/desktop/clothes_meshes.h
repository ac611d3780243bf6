// Flat shapes with a thickness that the kitten's clothes and trimmings use: a five-point
// star and a heart, each 1 across and 1 high, 1 deep, its face toward -z.
#pragma once
#include "desktop/shape_meshes.h"

namespace desktop {

ShapeMesh starPrism(bool fine);
ShapeMesh heartPrism(bool fine);

}  // namespace desktop
