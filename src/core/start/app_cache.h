// What outlives a scene change: the scene the loading screen loads next, and the
// language test every Chinese-or-English choice of the game uses.
#pragma once
#include <string>

namespace engine {
class Platform;
class World;
}  // namespace engine

namespace mp {

struct AppCache {
  // The scene "LoadingMini" loads in the background; the house unless a caller says otherwise.
  static inline std::string NextSceneName = "playball";
  static constexpr const char* kFirstScene = "playball";

  // True when the system language's name begins with "Chinese" (simplified and traditional alike).
  static bool isChinese(const engine::Platform& platform);
  static bool isChinese(engine::World& world);
};

// The scenes the game moves between.
namespace scenes {
inline constexpr const char* kStart = "loading";
inline constexpr const char* kLoadingMini = "LoadingMini";
inline constexpr const char* kHouse = "playball";
inline constexpr const char* kShooter = "DFJ";
inline constexpr const char* kHitMouse = "HitMouse";
}  // namespace scenes

}  // namespace mp
