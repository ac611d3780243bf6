// The names of the toys' own operations called by name (delayed calls), declared once;
// those the kitten's animation events and contacts call are in cat/kitten_ops.h.
#pragma once

namespace mp::ops {

inline constexpr const char* kTestPlayToy = "testplaytoy";
inline constexpr const char* kEndPlayBall = "EndPlayBall";
inline constexpr const char* kBallEffectOpen = "BallEffectOpen";
inline constexpr const char* kBallEffectClose = "BallEffectClose";
inline constexpr const char* kEndSwing = "EndSwing";
inline constexpr const char* kEndCaiBall = "EndCaiBall";

}  // namespace mp::ops
