// The names of the fitting room's operations that scene buttons, the unlock and the
// kitten's animation events call, declared once so a typo fails to compile.
#pragma once

namespace mp::ops {

// The fitting room on "Canvas/Fitting Room".
inline constexpr const char* kShowFittingRoom = "ShowFittingRoom";
inline constexpr const char* kCloseFittingRoom = "CloseFittingRoom";
inline constexpr const char* kSelectType = "SelectType";
// Every entry shows its state again (after a gem unlock, say).
inline constexpr const char* kSyncCloth = "SyncCloth";
// A list entry's button, and a slot tab's button.
inline constexpr const char* kGetCloth = "GetCloth";
inline constexpr const char* kShowFitItem = "ShowFitItem";
// The clothes a kitten model wears.
inline constexpr const char* kOnLoadCloth = "OnLoadCloth";
inline constexpr const char* kShirtsCtr = "ShirtsCtr";
inline constexpr const char* kHatsCtr = "HatsCtr";
inline constexpr const char* kNecklacesCtr = "NecklacesCtr";
inline constexpr const char* kGlassesCtr = "GlassesCtr";
inline constexpr const char* kShoesCtr = "ShoesCtr";
// The kitten's clips take the hat off and put the worn one back.
inline constexpr const char* kAction381 = "Action381";
inline constexpr const char* kAction382 = "Action382";

}  // namespace mp::ops
