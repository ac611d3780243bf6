// Credits, counters and the 32-bit ceiling of the balances.
#include "economy/wallet_store.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/saved_state/saved_keys.h"
#include "engine/prefs/prefs_store.h"

namespace {

// Item 1 is gold and item 2 is gems. The balances start at 7 and 10 but the counters at nothing,
// so 7 + 50 = 57 stands beside a counter of 50.
TEST(WalletStore, GoldAndGemsRaiseBothTheCurrencyAndTheirCounter) {
  engine::MemoryPrefsStore prefs;
  prefs.setInt(mp::keys::kCoinGolds, 7);
  prefs.setInt(mp::keys::kCoinMoney, 10);
  mp::creditItem(prefs, 1, 50);
  mp::creditItem(prefs, 2, 3);
  EXPECT_EQ(prefs.getInt(mp::keys::kCoinGolds), 57);
  EXPECT_EQ(prefs.getInt("cat1_items_1"), 50);
  EXPECT_EQ(prefs.getInt(mp::keys::kCoinMoney), 13);
  EXPECT_EQ(prefs.getInt("cat1_items_2"), 3);
}

TEST(WalletStore, OtherItemsOnlyCountAndLeaveTheMoneyAlone) {
  engine::MemoryPrefsStore prefs;
  prefs.setInt(mp::keys::kCoinGolds, 5);
  mp::creditItem(prefs, 10, 2);
  mp::creditItem(prefs, 10, 3);
  EXPECT_EQ(prefs.getInt("cat1_items_10"), 5);
  EXPECT_EQ(prefs.getInt(mp::keys::kCoinGolds), 5);
  // Crediting another item must not even create the gem key.
  EXPECT_FALSE(prefs.hasKey(mp::keys::kCoinMoney));
}

// Reading is free of side effects: a missing counter gives 0 and stays missing.
TEST(WalletStore, CountOfAnItemNeverGrantedIsZeroWithoutCreatingIt) {
  engine::MemoryPrefsStore prefs;
  EXPECT_EQ(mp::itemCount(prefs, 53), 0);
  EXPECT_FALSE(prefs.hasKey("cat1_items_53"));
  prefs.setInt("cat1_items_53", 4);
  EXPECT_EQ(mp::itemCount(prefs, 53), 4);
}

TEST(WalletStore, AHugeGrantStopsAtTheTopInsteadOfWrappingToADebt) {
  engine::MemoryPrefsStore prefs;
  const int top = std::numeric_limits<int>::max();
  prefs.setInt(mp::keys::kCoinGolds, top - 10);
  // The plain sum would be 90 above the top and wrap to a negative balance.
  mp::creditItem(prefs, 1, 100);
  EXPECT_EQ(prefs.getInt(mp::keys::kCoinGolds), top);
  // The clamp works downwards too: min + 1 - 5 stops at min. Ordinary negative sums pass
  // unchanged, as -20 + 5 = -15 shows.
  EXPECT_EQ(mp::addClamped(std::numeric_limits<int>::min() + 1, -5), std::numeric_limits<int>::min());
  EXPECT_EQ(mp::addClamped(-20, 5), -15);
}

}  // namespace
