// The interface paths and the activity states of the gift boxes, the furniture rewards and
// the potions, declared once for the reward's files (the house's own paths are in
// cat/house_paths.h).
#pragma once

namespace mp::rewards {

// The kitten's activity while a gift box waits to be opened.
inline constexpr int kGiftBoxState = 11;
inline constexpr int kChristmasBoxState = 311;

// Below "Canvas".
inline constexpr const char* kRewardIcon = "livingroom/reward";
inline constexpr const char* kRewardClock = "livingroom/reward/time/Text";
inline constexpr const char* kBatheGold = "batheroom/GotGold";
inline constexpr const char* kChristmasPanel = "GetChristmas";
inline constexpr const char* kHint = "Hint";

}  // namespace mp::rewards
