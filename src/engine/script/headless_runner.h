// `PROGRAM --headless --script FILE [--data-dir DIR] [--lang zh|en] [--seed N] [--screen WxH]`:
// the game without a window at a fixed frame time of 1/60 s.
#pragma once

#include "engine/script/startup.h"

namespace engine {

// Returns the process exit status: 0 when the script ran to its end, 1 when it failed or
// the game's data is broken, 2 for bad arguments or a game that could not start.
int runHeadless(int argc, char** argv, const GameIdentity& game);

}  // namespace engine
