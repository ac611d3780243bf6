// What the room changes and the kitten's care steps share: scene paths, the kitten's
// parts and the "she is tired" hint.
#pragma once
#include <string>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace mp {

class AnimationController;

namespace rooms {

// Below "MainGame".
inline constexpr const char* kCatPath = "AllGameObject/Cat";
inline constexpr const char* kWishBubble = "AllGameObject/Cat/catwant";
inline constexpr const char* kFlies = "AllGameObject/Cat/cangying";
inline constexpr const char* kShakeOff = "AllGameObject/Cat/shuaishui";
inline constexpr const char* kSleepEffect = "AllGameObject/sleep_room/woshi/effect_sleep";
// Below the bathroom's room branch.
inline constexpr const char* kWcDoor = "weishengjian/wc_door";
inline constexpr const char* kWcDoorClose = "weishengjian/wc_door_close";
inline constexpr const char* kWcDoorOpen = "weishengjian/wc_door_open";
// On the canvas.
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
