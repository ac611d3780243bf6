// What the engine's start-up needs to know about this game: its name, its save folder,
// its first scene and how its configuration is read.
#pragma once
#include "engine/script/startup.h"

namespace mp {

engine::GameIdentity gameIdentity();

}  // namespace mp
