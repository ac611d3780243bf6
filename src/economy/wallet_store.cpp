// Credits and counters on the preference store.
#include "economy/wallet_store.h"

#include <cstdint>
#include <limits>

#include "engine/prefs/prefs_store.h"

namespace mp {

std::string itemKey(int itemid) { return "cat1_items_" + std::to_string(itemid); }

int addClamped(int balance, int change) {
  int64_t sum = int64_t{balance} + int64_t{change};
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

void creditItem(engine::PrefsStore& prefs, int itemid, int count) {
  std::string key = itemKey(itemid);
  prefs.setInt(key, prefs.hasKey(key) ? addClamped(prefs.getInt(key), count) : count);
  if (itemid == kGoldItem) prefs.setInt(kGoldKey, addClamped(prefs.getInt(kGoldKey), count));
  if (itemid == kGemItem) prefs.setInt(kGemKey, addClamped(prefs.getInt(kGemKey), count));
}

int itemCount(const engine::PrefsStore& prefs, int itemid) {
  std::string key = itemKey(itemid);
  return prefs.hasKey(key) ? prefs.getInt(key) : 0;
}

}  // namespace mp
