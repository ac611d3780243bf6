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

// What the guide points at on the interface: the need icons, the shop's and the bars'
// first entries, and the ways back from the tub and the play room.
inline constexpr const char* kPlayIcon = "MainUI/play";
inline constexpr const char* kEatIcon = "MainUI/eat";
inline constexpr const char* kSleepIcon = "MainUI/sleep";
inline constexpr const char* kToiletIcon = "MainUI/shit";
inline constexpr const char* kToolbar = "toolbar";
inline constexpr const char* kFirstFoodSlot = "Shopping/Right/Food/food_1";
inline constexpr const char* kFirstFoodBuy = "Shopping/Right/Food/food_1/buy";
inline constexpr const char* kShopClose = "Shopping/Right/Close";
inline constexpr const char* kFirstFoodEntry = "toolbar/foods/Viewport/Content/food_item_(Clone)";
inline constexpr const char* kFirstToyEntry = "toolbar/plays/Viewport/Content/toy_item_(Clone)";
inline constexpr const char* kBathBack = "batheroom/back";
inline constexpr const char* kPlayBack = "playroom/back";
// Where the bedroom's sleep potion stands; the guide offers its own there.
inline constexpr const char* kSleepPotion = "sleeproom/potion1";

// What the guide points at in the house, below "MainGame". The litter box, the sponge
// and the shower are the bathroom's own (paths::bathroom).
inline constexpr const char* kKitten = "AllGameObject/Cat/cat_body";
inline constexpr const char* kTub = "AllGameObject/bath_room/weishengjian/yupen";
inline constexpr const char* kBed = "AllGameObject/sleep_room/woshi/woshi_chuang";
inline constexpr const char* kPlayRoomDoor = "AllGameObject/living_room/door";

}  // namespace mp::guide
