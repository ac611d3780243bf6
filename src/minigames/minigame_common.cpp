// Payment, the way home and the clock text of the arcade games.
#include "minigames/minigame_common.h"

#include "core/start/app_cache.h"
#include "economy/wallet_store.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/graphic.h"

namespace mp::minigame {

void pay(engine::PrefsStore& prefs, int amount) {
  if (amount == 0) return;
  const int gold = prefs.hasKey(kGoldKey) ? prefs.getInt(kGoldKey) : 0;
  const int exp = prefs.hasKey(kExpKey) ? prefs.getInt(kExpKey) : 0;
  prefs.setInt(kExpKey, addClamped(exp, amount));
  prefs.setInt(kGoldKey, addClamped(gold, amount));
}

void leaveToHouse(engine::World& world) {
  world.time().timeScale = 1;
  AppCache::NextSceneName = scenes::kHouse;
  world.scenes().load(scenes::kLoadingMini);
}

std::string clockText(int minute, int second) {
  return "0" + std::to_string(minute) + ":" + (second < 10 ? "0" : "") + std::to_string(second);
}

void setSprite(engine::Object& imageObject, const std::string& sprite) {
  imageObject.require<engine::Image>().setSprite(sprite);
}

}  // namespace mp::minigame
