// The language test and the next scene's name.
#include "core/start/app_cache.h"

#include "engine/core/platform.h"
#include "engine/core/world.h"

namespace mp {

bool AppCache::isChinese(const engine::Platform& platform) { return platform.systemLanguage().starts_with("Chinese"); }

bool AppCache::isChinese(engine::World& world) { return isChinese(world.platform()); }

}  // namespace mp
