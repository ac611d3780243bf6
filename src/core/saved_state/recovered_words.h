// What the player is told after a damaged save was read back: the kitten and the gold
// are what a player cares about, in the game's language.
#pragma once
#include <map>
#include <string>

#include "engine/prefs/prefs_store.h"

namespace mp {

// "Your saved game was damaged, but your kitten and 1,250 gold were recovered." and the
// like; "" when nothing was recovered.
std::string recoveredWords(const std::map<std::string, engine::PrefsStore::Value>& recovered, bool chinese);

}  // namespace mp
