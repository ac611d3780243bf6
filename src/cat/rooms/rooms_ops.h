// The names of the rooms' operations that are called later by name (delayed calls,
// scene buttons, other features' components), declared once.
#pragma once

namespace mp::ops {

// GameRoot.
inline constexpr const char* kWaitGoToPlayRoom = "WaitGoToPlayRoom";
inline constexpr const char* kGoToPlayRoom = "GoToPlayRoom";
inline constexpr const char* kPlayEndToLive = "PlayEndToLive";
inline constexpr const char* kBatheToWC = "BatheToWC";
inline constexpr const char* kEndBatheToWC = "EndBatheToWC";
inline constexpr const char* kEndSpecialState = "EndSpecialState";
inline constexpr const char* kCloseHint = "CloseHint";
inline constexpr const char* kMoveTool = "moveTool";
inline constexpr const char* kHappyPlayEnd = "happyplayend";
inline constexpr const char* kGoToShit = "GoToShit";
inline constexpr const char* kCloseMainAll = "CloseMainAll";
inline constexpr const char* kManagerUI = "ManagerUI";

// CatController.
inline constexpr const char* kFinishWc = "finishwc";
inline constexpr const char* kToShitClose = "toshitclose";
inline constexpr const char* kToShitOpen = "toshitopen";
inline constexpr const char* kWaitAMoment = "waitamoment";
inline constexpr const char* kEffectSleep = "effect_sleep";
inline constexpr const char* kEffectSleepClose = "effect_sleep_close";
inline constexpr const char* kSleepBgClose = "SleepBgClose";
inline constexpr const char* kCatNotToStand = "CatNotToStand";
inline constexpr const char* kWakeUp = "WakeUp";
inline constexpr const char* kEndSleepNo = "endSleepNo";
inline constexpr const char* kEndSleepEnough = "endSleepEnough";
inline constexpr const char* kEndStateAnima = "endStateAnima";

// Components of features that live beside the rooms, reached by type name.
inline constexpr const char* kOpenLivingDoorOpen = "OpenDoor";
inline constexpr const char* kOpenLivingDoorReset = "RestDoor";
inline constexpr const char* kToolbarMove = "toolbarmove";
inline constexpr const char* kSetSpriteState = "SetSpriteState";
inline constexpr const char* kSetToolbarUp = "SetToolbarUp";

}  // namespace mp::ops
