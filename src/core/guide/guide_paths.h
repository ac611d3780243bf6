// Where the guide's own objects and the things it reaches stand in the house's scene,
// declared once. Paths are below "Canvas" unless a block says otherwise.
#pragma once

namespace mp::guide {

// The guide layer and its pointers.
inline constexpr const char* kLayer = "Guides";
inline constexpr const char* kFinger = "Guides/Finger";
inline constexpr const char* kPoint = "Guides/Point";
inline constexpr const char* kPotion = "Guides/potion1";
// The dim backgrounds: the usual one, the scrub's and the two of the rinse.
inline constexpr const char* kBackgrounds[4] = {"Guides/BG", "Guides/BatheBg", "Guides/LinYuBg", "Guides/LinYuBg2"};
// The four strips of a background around the highlight's hole.
inline constexpr const char* kStrips[4] = {"top", "bottom", "left", "right"};

// The room panels the guide keeps out of the way.
inline constexpr const char* kLivingPanel = "livingroom";
inline constexpr const char* kSleepPanel = "sleeproom";

// The effects that wait for the guide's end: the settings' and the arcade's sparkle (the
// second below "MainGame").
inline constexpr const char* kSettingEffect = "MainUI/cointool/setting/effect";

// The shop's and the bars' entries the guide works on.
inline constexpr const char* kToolbar = "toolbar";
inline constexpr const char* kFirstFoodSlot = "Shopping/Right/Food/food_1";
inline constexpr const char* kFirstFoodEntry = "toolbar/foods/Viewport/Content/food_item_(Clone)";

// Below the scene field MainGameObject: the play room's marker.
inline constexpr const char* kPlayMarker = "play_room/Quillon_youlechang/MoveIndicator";

}  // namespace mp::guide
