// The names of the wallet's and the popup's operations that are called later by name
// (delayed calls, scene buttons), declared once so a typo fails to compile.
#pragma once

namespace mp::ops {

inline constexpr const char* kGotGoldSound = "GotGoldSound";
inline constexpr const char* kHideGoldEffect = "HideGoldEffect";
inline constexpr const char* kTouchGold = "TouchGold";
inline constexpr const char* kWaitCloseGotIt = "WaitCloseGotIt";
inline constexpr const char* kCloseEffect = "CloseEffect";
inline constexpr const char* kWaitSignShow = "WaitSignShow";
// The jigsaw's own close, reached by name since the jigsaw lives in its own area.
inline constexpr const char* kCloseJigsaw = "CloseJigsaw";
inline constexpr const char* kJigsawManager = "JigsawManager";
// The daily tasks: the main screen's task button, and closing a panel back to the house.
inline constexpr const char* kShowTaskBtn = "ShowTaskBtn";
inline constexpr const char* kCloseSignReward = "CloseSignReward";
// The seven-day sign-in: the main screen's sign-in button.
inline constexpr const char* kShowSignReward = "ShowSignReward";
// The magic lottery: the main screen's lottery button, the shade's end, the take and
// double buttons, and a card's delayed turn and animation events.
inline constexpr const char* kShow_Magic = "Show_Magic";
inline constexpr const char* kWaitCloseMagicShade = "WaitCloseMagicShade";
inline constexpr const char* kMagicOneReward = "MagicOneReward";
inline constexpr const char* kMagicDoubleReward = "MagicDoubleReward";
inline constexpr const char* kMagicCanPlayVideo = "magicCanPlayVideo";
inline constexpr const char* kGetIsShowReward = "GetIsShowReward";
inline constexpr const char* kShowRewardBG = "ShowRewardBG";
inline constexpr const char* kCloseIconTT = "CloseIconTT";

// The timed and furniture rewards, the potions and the Christmas gift box.
inline constexpr const char* kSyncCoins = "SyncCoins";
inline constexpr const char* kGotRewardTimeEffect = "GotRewardTimeEffect";
inline constexpr const char* kBatheGotGoldEffect = "BatheGotGoldEffect";
inline constexpr const char* kNaoZhongDing = "NaoZhongDing";
inline constexpr const char* kNengLiangPotion = "NengLiangPotion";
inline constexpr const char* kNengLiangPotion1 = "NengLiangPotion1";
inline constexpr const char* kFuYuanPotion = "FuYuanPotion";
inline constexpr const char* kGotChritmasCloth = "GotChritmasCloth";
inline constexpr const char* kGotSofaReward = "GotSofaReward";

}  // namespace mp::ops
