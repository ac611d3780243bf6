#include "core/start/game_identity.h"

#include "core/config/res.h"
#include "engine/core/world.h"

namespace mp {

engine::GameIdentity gameIdentity() {
  engine::GameIdentity game;
  game.programName = "meadowpurrs";
  game.dataFolderName = "meadowpurrs";
  game.firstScene = "loading";
  // A broken configuration stops the game before anything runs, naming the file, list,
  // row and attribute, instead of letting the house run on half a table.
  game.loadGameData = [] { Res::LoadOnce(engine::defaultContentDir()); };
  return game;
}

}  // namespace mp
