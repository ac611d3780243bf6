// The names of the bath's operations that are called by name (delayed calls, the rooms'
// and the guide's steps), declared once.
#pragma once

namespace mp::ops {

inline constexpr const char* kClearAllPaoPao = "ClearAllPaoPao";
inline constexpr const char* kClearHeadPaoPao = "ClearHeadPaoPao";

}  // namespace mp::ops
