// The names of the mini-games' operations that scene buttons call on "GameData".
#pragma once

namespace mp::ops {

inline constexpr const char* kGoToMiNiGame = "GoToMiNiGame";
inline constexpr const char* kGoToHitMouseGame = "GoToHitMouseGame";
inline constexpr const char* kCloseLittleGame = "CloseLittleGame";
inline constexpr const char* kShowLittleGameReturn = "ShowLittleGameReturn";

}  // namespace mp::ops
