#include "core/saved_state/new_game.h"

#include "core/saved_state/saved_keys.h"

namespace mp {

std::vector<NewGameValue> newGameValues(int catId) {
  // The order matters to nobody's reads, but it is the order the start screen has always
  // written them in; keep it.
  return {
      {keys::kPlayerCat1, std::string("cat1")},
      {keys::kPlayerCatId, catId},
      {keys::kNewPlayStep, 0},
      {keys::kStateEat, 20},
      {keys::kStatePlay, 20},
      {keys::kStateSleep, 20},
      {keys::kStateBathe, 20},
      {keys::kStateShit, 20},
      {keys::kCoinGolds, 0},
      {keys::kCoinMoney, 10},
      {keys::kCoinMagic, 0},
      {keys::kSettingMusic, 0},
      {keys::kSettingSound, 0},
      {keys::kPropertyCid, 0},
      {keys::kPropertyExp, 0},
      {keys::kPropertyLevel, 1},
      {keys::kPropFood, 0},
      {keys::kPropLitter, 0},
      {keys::kPropFlowerBath, 0},
      {keys::kMagicCount, 2},
  };
}

void writeNewGame(engine::PrefsStore& prefs, int catId) {
  for (const auto& v : newGameValues(catId)) {
    if (auto* i = std::get_if<int>(&v.value))
      prefs.setInt(v.key, *i);
    else
      prefs.setString(v.key, std::get<std::string>(v.value));
  }
}

}  // namespace mp
