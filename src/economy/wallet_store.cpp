// Credits and counters on the preference store.
#include "economy/wallet_store.h"

#include <cstdint>
#include <limits>

#include "core/saved_state/saved_keys.h"
#include "engine/prefs/prefs_store.h"

namespace mp {

// Adds to the saved counters and balances, reading the old value and writing the new one back in
// the same call. The sum is made in 64 bits and then cut to the int range, so 2147483647 plus 1
// stays 2147483647.
int addClamped(int balance, int change) {
  int64_t sum = int64_t{balance} + int64_t{change};
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

void creditItem(engine::PrefsStore& prefs, int itemid, int count) {
  std::string key = keys::itemKey(itemid);
  prefs.setInt(key, prefs.hasKey(key) ? addClamped(prefs.getInt(key), count) : count);
  // Gold and gems are written twice, to their item counter above and to the balance here, which is
  // the value SyncCoins draws.
  if (itemid == kGoldItem) prefs.setInt(keys::kCoinGolds, addClamped(prefs.getInt(keys::kCoinGolds), count));
  if (itemid == kGemItem) prefs.setInt(keys::kCoinMoney, addClamped(prefs.getInt(keys::kCoinMoney), count));
}

int itemCount(const engine::PrefsStore& prefs, int itemid) {
  std::string key = keys::itemKey(itemid);
  return prefs.hasKey(key) ? prefs.getInt(key) : 0;
}

}  // namespace mp
