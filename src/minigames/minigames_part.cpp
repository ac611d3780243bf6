// The way back from the mini-games, which the mini-games feature fills.
#include "minigames/minigames_part.h"

namespace mp {

// Mini-game return: back from a mini-game.
void MiniGamesPart::GoToGameScence() {}
// Mini-game return: the leave-the-game prompt.
void MiniGamesPart::ShowLittleGameReturn() {}

}  // namespace mp
