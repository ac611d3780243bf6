// The names of the meal's steps that are called later by name (delayed calls from the
// food bar and from the meal itself), declared once.
#pragma once

namespace mp::ops {

inline constexpr const char* kEattingState2 = "eattingState2";
inline constexpr const char* kEattingFood = "eattingfood";
inline constexpr const char* kEattingOther = "eattingother";
inline constexpr const char* kKillFood = "killfood";
inline constexpr const char* kKillFoodParent = "killfoodparent";
inline constexpr const char* kEattingEnd = "eattingend";
// The food bar's two later steps of a meal, with the item id served.
inline constexpr const char* kShowFoodEffect = "showfoodeffect";
inline constexpr const char* kCloseFoodEffect = "closeeffect";

}  // namespace mp::ops
