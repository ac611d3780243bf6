// The values a new game starts with, written when the player picks a kitten. Keys of an
// earlier game that are not listed here (stock, tasks, sign-in, wardrobe, ...) keep their
// values.
#pragma once
#include <string>
#include <variant>
#include <vector>

#include "core/saved_state/saved_keys.h"
#include "engine/prefs/prefs_store.h"

namespace mp {

struct NewGameValue {
  keys::SavedKey key;
  std::variant<int, std::string> value;
};

// The keys in the order they are written; keys::kPlayerCatId holds the chosen kitten.
std::vector<NewGameValue> newGameValues(int catId);

// Writes them all, in that order.
void writeNewGame(engine::PrefsStore& prefs, int catId);

}  // namespace mp
