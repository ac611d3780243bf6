// Where things stand in the house's scene, declared once for every area that reaches them.
// Paths are below the 3D root "MainGame" unless a block says otherwise.
#pragma once

namespace mp::paths {

inline constexpr const char* kMainGame = "MainGame";
// The house's objects, below the root; the scene field MainGameObject names them.
inline constexpr const char* kHouseObjects = "AllGameObject";
// From the world's root: the camera sits in its rig, whose frame gives the camera's
// places in the rooms and the tub.
inline constexpr const char* kMainCamera = "CameraRig/Main Camera";

// The five rooms' branches, by room index 0 to 4.
inline constexpr const char* kLivingRoom = "AllGameObject/living_room";
inline constexpr const char* kEatRoom = "AllGameObject/eat_room";
inline constexpr const char* kSleepRoom = "AllGameObject/sleep_room";
inline constexpr const char* kBathRoom = "AllGameObject/bath_room";
inline constexpr const char* kPlayRoom = "AllGameObject/play_room";
inline constexpr const char* kRooms[5] = {kLivingRoom, kEatRoom, kSleepRoom, kBathRoom, kPlayRoom};

// The kitten and what it carries.
inline constexpr const char* kCat = "AllGameObject/Cat";
inline constexpr const char* kCatModel = "AllGameObject/Cat/cat_model";
inline constexpr const char* kWishBubble = "AllGameObject/Cat/catwant";
inline constexpr const char* kFlies = "AllGameObject/Cat/cangying";
inline constexpr const char* kShakeOff = "AllGameObject/Cat/shuaishui";
inline constexpr const char* kBubbleParent = "AllGameObject/Cat/PaoPao";
inline constexpr const char* kBubbleParent1 = "AllGameObject/Cat/PaoPao1";
inline constexpr const char* kBathHead = "AllGameObject/Cat/bath_head";

// The living room.
inline constexpr const char* kLivingRoomFurniture = "AllGameObject/living_room/keting";
inline constexpr const char* kTelevision = "AllGameObject/living_room/keting/tv_keting";
inline constexpr const char* kSpeaker = "AllGameObject/living_room/keting/YinXiang";
inline constexpr const char* kPlant = "AllGameObject/living_room/keting/lvflower";
inline constexpr const char* kFishTank = "AllGameObject/living_room/keting/Fish_Animation";
inline constexpr const char* kUmbrella = "AllGameObject/living_room/keting/Yusan";
inline constexpr const char* kGameMachinesEffect = "AllGameObject/living_room/keting/game_machines/effect";
// The sofa's seat the kitten sits on and the paw prints that call it down; the coins of
// the furniture rewards rise there.
inline constexpr const char* kSofaSeat = "AllGameObject/living_room/keting/shafa/seat";
inline constexpr const char* kSofaJumpDown = "AllGameObject/living_room/keting/jumpdown";
inline constexpr const char* kCoinParent = "AllGameObject/living_room/showgold";
// Where the coins won in the house fly to.
inline constexpr const char* kCoinsEnd = "AllGameObject/living_room/end";

// The kitchen; its furniture's branch ends in a slash for the names below it.
inline constexpr const char* kKitchenFurniture = "AllGameObject/eat_room/chufang/";
inline constexpr const char* kKitchenWater = "AllGameObject/eat_room/chufang/Cylinder001";
inline constexpr const char* kMicrowaveLight = "AllGameObject/eat_room/chufang/weibolu/Object003";
inline constexpr const char* kJuicer = "AllGameObject/eat_room/chufang/zhazhiji";
inline constexpr const char* kIceCream = "AllGameObject/eat_room/chufang/bingjilinji";
inline constexpr const char* kFlyApple = "AllGameObject/eat_room/chufang/flyapple";
// What the open fridge shows inside.
inline constexpr const char* kFridgeInside = "AllGameObject/eat_room/chufang/Icebox";

// The bedroom, its animator on the room's furniture branch, and the alarm clock.
inline constexpr const char* kBedroom = "AllGameObject/sleep_room/woshi";
inline constexpr const char* kAlarmClock = "AllGameObject/sleep_room/woshi/naozhong";
inline constexpr const char* kPillow = "AllGameObject/sleep_room/woshi/Pollow";
inline constexpr const char* kBedroomFlower = "AllGameObject/sleep_room/woshi/woshiflower";
inline constexpr const char* kSleepEffect = "AllGameObject/sleep_room/woshi/effect_sleep";
inline constexpr const char* kBedSpot = "AllGameObject/sleep_room/woshi/bed_spot";
inline constexpr const char* kWardrobeHint = "AllGameObject/sleep_room/woshi/woshi_yigui01/yiguitt";

// The fitting room's stage, its kitten and the place its camera looks from.
inline constexpr const char* kFitStage = "Fit";
inline constexpr const char* kFitCat = "Fit/FitCat";
inline constexpr const char* kFitView = "Fit/FitView";

// The bathroom, from the house's root.
inline constexpr const char* kWcSpot = "AllGameObject/bath_room/weishengjian/wc_spot";
inline constexpr const char* kTubFoam = "AllGameObject/bath_room/weishengjian/yupen/paopao";
inline constexpr const char* kShowerWater = "AllGameObject/bath_room/weishengjian/huasa/huasa";

// The play room's riding kittens and the gift box's effect.
inline constexpr const char* kTrampolineCats = "AllGameObject/PlayCat/cat_qisi_56_bengchuagn_1_4";
// The play room's other rides and the swing toy.
inline constexpr const char* kSwingRide = "AllGameObject/PlayCat/cat_qisi/cat_qisi_74_qiuqian";
inline constexpr const char* kSlideRide = "AllGameObject/PlayCat/cat_qisi_57_huati";
inline constexpr const char* kBallRide = "AllGameObject/Cat/cat_qisi_73_qiu";
inline constexpr const char* kSwingToy = "AllGameObject/play_room/toys/ToyAnimator/qiuqian";
inline constexpr const char* kGiftBoxEffect = "AllGameObject/GiftBoxEffect/liwuhe";
inline constexpr const char* kGiftBoxModel = "AllGameObject/GiftBoxEffect/liwuhe/Dummy001/GiftBox/liwuhe";

// The frame the play room's spots are given in, and the ball game's ball in it.
inline constexpr const char* kPlayFrame = "AllGameObject/play_room/play_frame";
inline constexpr const char* kPlayBall = "AllGameObject/play_room/play_frame/ball";

// Below the house's objects (kHouseObjects, as the scene field MainGameObject names them):
// the play room's marker on the floor, which points at the toys until one is played; a
// tap on its spot starts the trampoline.
namespace objects {
inline constexpr const char* kPlayMarker = "play_room/Quillon_youlechang/MoveIndicator";
inline constexpr const char* kPlayMarkerSpot = "Indicator";
}  // namespace objects

// Below the bathroom's room branch.
namespace bathroom {
inline constexpr const char* kWcDoor = "weishengjian/wc_door";
inline constexpr const char* kWcDoorClose = "weishengjian/wc_door_close";
inline constexpr const char* kWcDoorOpen = "weishengjian/wc_door_open";
inline constexpr const char* kWater = "weishengjian/Cylinder001";
inline constexpr const char* kSponge = "weishengjian/zaojin";
inline constexpr const char* kShower = "weishengjian/huasa";
}  // namespace bathroom

}  // namespace mp::paths
