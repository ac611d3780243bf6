// The magic lottery's panel pieces; the draws come with the lottery feature.
#include "economy/lottery/lottery_part.h"

#include "core/game_root.h"

namespace mp {

void LotteryPart::bindLotteryScene() {
  GameRoot& r = root();
  magic_shade = &r.canvasAt("MagicCat/Shade");
  got_magic_btn = &r.canvasAt("MagicCat/Btn");
  magic_close = &r.canvasAt("MagicCat/Close");
}

// Magic lottery: the free draws of the day.
void LotteryPart::Start_Magic() {}
// Magic lottery: the drawn cards are dropped.
void LotteryPart::DelMagicRewards() {}
// Magic lottery: the icon shows whether a free draw waits.
void LotteryPart::SyncMagicPoint() {}

}  // namespace mp
