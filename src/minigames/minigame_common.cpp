// Payment, the way home and the clock text of the arcade games.
#include "minigames/minigame_common.h"

#include "core/saved_state/saved_keys.h"
#include "core/start/app_cache.h"
#include "economy/wallet_store.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/graphic.h"

namespace mp::minigame {

// Reads and writes the player's stored totals and gives the arcade games their exit and clock
// text. pay counts a missing total as zero and adds the same amount to both through addClamped.
void pay(engine::PrefsStore& prefs, int amount) {
  if (amount == 0) return;
  const int gold = prefs.hasKey(keys::kCoinGolds) ? prefs.getInt(keys::kCoinGolds) : 0;
  const int exp = prefs.hasKey(keys::kPropertyExp) ? prefs.getInt(keys::kPropertyExp) : 0;
  prefs.setInt(keys::kPropertyExp, addClamped(exp, amount));
  prefs.setInt(keys::kCoinGolds, addClamped(gold, amount));
}

// A missing setting counts as music on.
bool musicOn(const engine::PrefsStore& prefs) {
  return !prefs.hasKey(keys::kSettingMusic) || prefs.getInt(keys::kSettingMusic) != 1;
}

void leaveToHouse(engine::World& world) {
  world.time().timeScale = 1;
  AppCache::NextSceneName = scenes::kHouse;
  world.scenes().load(scenes::kLoadingMini);
}

// The minute must stay within 0 to 9, because its leading zero is fixed: 1 and 5 give "01:05",
// while 12 would start with "012".
std::string clockText(int minute, int second) {
  return "0" + std::to_string(minute) + ":" + (second < 10 ? "0" : "") + std::to_string(second);
}

void setSprite(engine::Object& imageObject, const std::string& sprite) {
  imageObject.require<engine::Image>().setSprite(sprite);
}

}  // namespace mp::minigame
