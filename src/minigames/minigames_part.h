// The mini-games' part of GameRoot: the way back from a mini-game into the house. The
// mini-games feature fills the empty operations (minigames_part.cpp says which).
#pragma once
#include "engine/core/part.h"

namespace mp {

class GameRoot;

class MiniGamesPart : public engine::PartOf<GameRoot, MiniGamesPart> {
 public:
  // Mini-game return: back from a mini-game, and the leave-the-game prompt.
  void GoToGameScence();
  void ShowLittleGameReturn();
};

}  // namespace mp
