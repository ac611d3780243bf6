// The text entries of the pending-reward list.
#include "economy/pending_rewards.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

// The item id stands before the ampersand and the amount after it; a minus sign survives the round
// trip, so (2, -4) reads back as -4.
TEST(PendingRewards, EntryIsItemAmpersandAmountAndReadsBack) {
  EXPECT_EQ(mp::pendingEntry(1, 30), "1&30");
  EXPECT_EQ(mp::pendingEntry(10, 1), "10&1");
  auto r = mp::parsePendingEntry("17&3");
  EXPECT_EQ(r.itemid, 17);
  EXPECT_EQ(r.count, 3);
  auto negative = mp::parsePendingEntry(mp::pendingEntry(2, -4));
  EXPECT_EQ(negative.count, -4);
}

TEST(PendingRewards, MalformedEntriesAreRefusedByName) {
  for (const char* bad : {"", "1", "1&", "&30", "1&30&2", "x&3", "1 & 3", "1&3.5", "99999999999&1"}) {
    try {
      mp::parsePendingEntry(bad);
      // Reached only when the parser threw nothing.
      ADD_FAILURE() << "accepted \"" << bad << "\"";
    } catch (const engine::EngineError& e) {
      // The message must quote the refused text, so the empty entry needs a bare pair of quotes.
      EXPECT_NE(std::string(e.what()).find(std::string("\"") + bad + "\""), std::string::npos) << e.what();
    }
  }
}

}  // namespace
