// What the room changes and the kitten's care steps share: the canvas's paths, the
// kitten's parts and the "she is tired" hint.
#pragma once
#include <string>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace mp {

class AnimationController;

namespace rooms {

// On the canvas (the 3D house's paths are in cat/house_paths.h).
inline constexpr const char* kSleepOverlay = "MainUI/SleepBG";
inline constexpr const char* kHint = "Hint";

// A need below this keeps the kitten from playing and makes it ask for care.
inline constexpr int kNeedLow = 20;

// The kitten's animator wrapper; an EngineError naming the caller when the house has none.
AnimationController& kittenAnimation(const std::string& caller);

// Shows "Hint" saying the chosen kitten is tired. The bed's refusal has its own English
// wording for two of the kittens.
void showTiredHint(engine::World& world, engine::Object& canvas, bool inBed);

}  // namespace rooms
}  // namespace mp
