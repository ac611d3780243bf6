// Why the kitten refuses to go to the funfair or to the mini-games, or to follow a tap
// while it is busy, and what the tooltip says about it in each language.
#pragma once
#include <string_view>

namespace mp {

enum class RefuseType {
  NoEatFullToPlay = 0,
  NoBatheFullToPlay = 1,
  NoShitFullToPlay = 2,
  NoSleepFullToPlay = 3,
  NoEatFullToMiniGame = 4,
  NoBatheFullToMiniGame = 5,
  NoShitFullToMiniGame = 6,
  NoSleepFullToMiniGame = 7,
  // A tap while the kitten is busy, and while the gift box waits for it.
  KittenBusy = 8,
  GiftBoxWaits = 9,
};

// The tooltip text for a refusal; empty for a value outside the reasons, so the
// tooltip keeps whatever it said before.
std::string_view refuseText(RefuseType type, bool chinese);

}  // namespace mp
