// Writing and reading the entries of the pending-reward list.
#include "economy/pending_rewards.h"

#include <charconv>

#include "engine/core/log.h"

namespace mp {
namespace {

bool parseInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The number must fill the whole text: "30x" reads as 30 but stops before the end and is
  // refused, as is a number too large for an int.
  return ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

std::string pendingEntry(int itemid, int count) { return std::to_string(itemid) + "&" + std::to_string(count); }

PendingReward parsePendingEntry(const std::string& entry) {
  auto amp = entry.find('&');
  PendingReward r;
  std::string_view text(entry);
  // The split is at the first "&", so "1&2&3" leaves "2&3" as the amount, which fails. A negative
  // amount passes.
  if (amp == std::string::npos || !parseInt(text.substr(0, amp), r.itemid) || !parseInt(text.substr(amp + 1), r.count))
    throw engine::EngineError("pending reward \"" + entry +
                              "\" is not an item id and an amount joined by \"&\" (for example \"1&30\")");
  return r;
}

}  // namespace mp
