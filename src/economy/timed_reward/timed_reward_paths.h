// The scene paths and activity states of the gift boxes, the furniture rewards and the
// potions, declared once for the reward's files.
#pragma once

namespace mp::rewards {

// The kitten's activity while a gift box waits to be opened.
inline constexpr int kGiftBoxState = 11;
inline constexpr int kChristmasBoxState = 311;

// Below "MainGame".
inline constexpr const char* kGiftBox = "AllGameObject/GiftBoxEffect/liwuhe";
inline constexpr const char* kGiftBoxSparkle = "AllGameObject/GiftBoxEffect/liwuhe/Dummy001/GiftBox/liwuhe";
inline constexpr const char* kCoinParent = "AllGameObject/living_room/showgold";
inline constexpr const char* kFishTank = "AllGameObject/living_room/keting/Fish_Animation";
inline constexpr const char* kPlant = "AllGameObject/living_room/keting/lvflower";
inline constexpr const char* kAlarmClock = "AllGameObject/sleep_room/woshi/naozhong";

// Below "Canvas".
inline constexpr const char* kRewardIcon = "livingroom/reward";
inline constexpr const char* kRewardClock = "livingroom/reward/time/Text";
inline constexpr const char* kBatheGold = "batheroom/GotGold";
inline constexpr const char* kChristmasPanel = "GetChristmas";
inline constexpr const char* kHint = "Hint";

}  // namespace mp::rewards
