// The names of the shops' and the item bars' operations that are called by name (scene
// buttons, delayed calls, other features' components), and the component types the
// shop's templates carry, declared once.
#pragma once

namespace mp::ops {

// GameRoot.
inline constexpr const char* kGoToFoodShop = "GoToFoodShop";
inline constexpr const char* kGoToGoldShop = "GoToGoldShop";
inline constexpr const char* kGoToStoneShop = "GoToStoneShop";
inline constexpr const char* kGoToToyShop = "GoToToyShop";
inline constexpr const char* kCloseMagic = "Close_Magic";

// The toolbar's slides, on the canvas object "toolbar".
inline constexpr const char* kMoveUp = "MoveUp";
inline constexpr const char* kMoveDown = "MoveDown";

}  // namespace mp::ops
