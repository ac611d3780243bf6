/*
 * Builds the sentence that tells the player what came back from a damaged save. It looks up the
 * kitten's key and the gold's key in the recovered map, words the gold through grouped, and picks
 * one of four phrases for the chosen language.
 */
#include "core/saved_state/recovered_words.h"

#include "core/saved_state/saved_keys.h"

namespace mp {

namespace {

// 1250 -> "1,250", as the wallet's players read numbers.
std::string grouped(int n) {
  // The sign is dropped in a wider type, as negating the lowest int would overflow.
  std::string digits = std::to_string(n < 0 ? -static_cast<long long>(n) : n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // Without i > 0, 123456 would begin with a comma, since six digits left is also a multiple of
    // three.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

}  // namespace

std::string recoveredWords(const std::map<std::string, engine::PrefsStore::Value>& recovered, bool chinese) {
  if (recovered.empty()) return "";
  bool kitten = recovered.count(keys::kPlayerCat1.name) > 0;
  auto gold = recovered.find(keys::kCoinGolds.name);
  // Gold stored as anything but an integer counts as not recovered, while a recovered 0 is still
  // reported.
  const int* goldValue = gold == recovered.end() ? nullptr : std::get_if<int>(&gold->second);
  std::string amount = goldValue ? grouped(*goldValue) : "";
  if (chinese) {
    std::string what = kitten && goldValue ? "小猫和" + amount + "金币都"
                       : kitten            ? "小猫"
                       : goldValue         ? amount + "金币"
                                           : "一部分进度";
    return "存档损坏了，不过" + what + "找回来了。";
  }
  std::string what = kitten && goldValue ? "your kitten and " + amount + " gold were"
                     : kitten            ? "your kitten was"
                     : goldValue         ? amount + " gold were"
                                         : "some of your progress was";
  return "Your saved game was damaged, but " + what + " recovered.";
}

}  // namespace mp
