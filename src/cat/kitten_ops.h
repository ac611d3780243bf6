// The names of the kitten's operations that its animation events and touches call by
// name, declared once. Some belong to features that bind them on the kitten's controller
// as they land (the toys); calling one that is not bound is reported with its name.
#pragma once

namespace mp::ops {

// PetPlayer's own delayed calls.
inline constexpr const char* kCloseTv = "CloseTv";
inline constexpr const char* kCloseWeiBoLu = "CloseWeiBoLu";
inline constexpr const char* kCloseOtherCamera = "CloseOtherCamera";
inline constexpr const char* kContinueEffect = "ContinueEffect";
inline constexpr const char* kTouchBall = "touchball";

// The toys' operations on CatController.
inline constexpr const char* kCatToToyEnd = "cattotoyend";
inline constexpr const char* kSetCatPosition = "setCatPosition";
inline constexpr const char* kSetBallPosition = "setBallPosition";
inline constexpr const char* kBallPath = "ball_path";

// The toolbar's slide (its toolbarmove component).
inline constexpr const char* kToolbarMoveUp = "MoveUp";
inline constexpr const char* kToolbarMoveDown = "MoveDown";

// The fridge's door controller (openthedoor).
inline constexpr const char* kOpenIceDownDoor = "OpenIceDownDoor";
inline constexpr const char* kOpenIceUpDoor = "OpenIceUpDoor";
inline constexpr const char* kCloseIceUpDoor = "CloseIceUpDoor";
inline constexpr const char* kCloseIceDownDoor = "CloseIceDownDoor";
// The flower's clip tells its FlowerScript it was touched.
inline constexpr const char* kFlowerTouched = "Touched";

// The gift boxes and the Christmas panel.
inline constexpr const char* kCloseTimeEffect = "CloseTimeEffect";
inline constexpr const char* kCloseChirstmas = "CloseChirstmas";
inline constexpr const char* kTouchGiftBox = "TouchGiftBox";
inline constexpr const char* kShowTimeRewardEffect = "showtimerewardeffect";
inline constexpr const char* kShowTimeGotPropEffect = "showtimegotpropeffect";
inline constexpr const char* kShowChristmasUI = "ShowChristmasUI";
// The fish tank's splash.
inline constexpr const char* kFishDownWater = "fishdownwater";

}  // namespace mp::ops
