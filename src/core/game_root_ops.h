// The names of the controller's operations that are called by name (delayed calls,
// scene buttons), declared once so a typo fails to compile instead of failing quietly.
#pragma once

namespace mp::ops {

inline constexpr const char* kWaitClosePlay = "WaitClosePlay";
inline constexpr const char* kWaitCloseEat = "WaitCloseEat";
inline constexpr const char* kWaitCloseSleep = "WaitCloseSleep";
inline constexpr const char* kWaitCloseBathe = "WaitCloseBathe";
inline constexpr const char* kWaitCloseShit = "WaitCloseShit";
inline constexpr const char* kWaitCloseState = "WaitCloseState";
inline constexpr const char* kDelBatheEffect = "del_bathe_effect";
inline constexpr const char* kOnCompleteClose = "OnCompleteClose";
inline constexpr const char* kCatRest = "catrest";
// The tutorial guide: the tap on its highlight, and its delayed next step and sub-step.
inline constexpr const char* kGuideButten = "GuideButten";
inline constexpr const char* kGuideStepAdd = "GuideStepAdd";
inline constexpr const char* kGuideIntAdd = "GuideIntAdd";
// A task row's progress report.
inline constexpr const char* kIsFinish = "IsFinish";

}  // namespace mp::ops
