// The balances and the item counters as they live in the preference store. Nothing here
// keeps a copy: every read goes to the store and every change is written back at once.
#pragma once
#include <string>

namespace engine {
class PrefsStore;
}

namespace mp {

inline constexpr int kGoldItem = 1;
inline constexpr int kGemItem = 2;

// A balance plus a change, kept inside the 32-bit range: a huge grant stops at the top
// instead of wrapping round to a debt.
int addClamped(int balance, int change);

// Adds count to the counter of itemid (creating it), and to gold or gems for items 1 and 2.
void creditItem(engine::PrefsStore& prefs, int itemid, int count);
// The counter of itemid, 0 when it was never granted (the key is not created).
int itemCount(const engine::PrefsStore& prefs, int itemid);

}  // namespace mp
