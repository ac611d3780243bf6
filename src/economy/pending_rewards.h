// The pending rewards: rewards drawn now and shown or paid later, kept as text entries
// "itemid&amount" ("1&30" is 30 gold) for as long as the game runs.
#pragma once
#include <string>
#include <vector>

namespace mp {

struct PendingReward {
  int itemid = 0;
  int count = 0;
};

using PendingList = std::vector<std::string>;

std::string pendingEntry(int itemid, int count);
// Splits an entry at "&". An entry that is not two decimal integers around one "&" is an
// engine::EngineError naming the entry: paying a made-up amount would be worse than stopping.
PendingReward parsePendingEntry(const std::string& entry);

}  // namespace mp
