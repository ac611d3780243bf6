// The names of the advert operations the scene's buttons call by name, declared once.
#pragma once

namespace mp::ops {

inline constexpr const char* kPlayVideoBoxShow = "PlayVideoBoxShow";
inline constexpr const char* kPlayVideoBoxBtn = "PlayVideoBoxBtn";
inline constexpr const char* kCloseVideoBox = "CloseVideoBox";
inline constexpr const char* kSuspendBtn1 = "SuspendBtn1";
inline constexpr const char* kSuspendCanPlayVideo = "suspendCanPlayVideo";
inline constexpr const char* kSuspendBtn3 = "SuspendBtn3";

}  // namespace mp::ops
