// The names of the play-room rides' operations called by name (the play-room controls,
// the trampoline's buttons, the ride models' clip events), declared once.
#pragma once

namespace mp::ops {

// GameRoot's rides.
inline constexpr const char* kGoToSwing = "GoToSwing";
inline constexpr const char* kEndSwingBtn = "EndSwingBtn";
inline constexpr const char* kSwingReturn = "SwingReturn";
inline constexpr const char* kGoToSlider = "GoToSlider";
inline constexpr const char* kSliderReturn = "SliderReturn";
inline constexpr const char* kTrampolineShow = "TrampolineShow";
inline constexpr const char* kTrampolineReturn = "TrampolineReturn";
inline constexpr const char* kGoToCaiBall = "GoToCaiBall";
// "TrampolineAction2" to "TrampolineAction5" are this prefix and the bounce.
inline constexpr const char* kTrampolineAction = "TrampolineAction";

// The ride models' own components.
inline constexpr const char* kShowCaiQiu = "ShowCaiQiu";
inline constexpr const char* kRideGoToIdle = "GoToIdle";
inline constexpr const char* kChangeCat = "ChangeCat";
inline constexpr const char* kCameraUp = "EndSwing";
inline constexpr const char* kDownCamera = "DownCamera";
inline constexpr const char* kCameraEndToIdle = "EndToIdle";

}  // namespace mp::ops
