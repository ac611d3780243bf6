#include "core/saved_state/new_game.h"

namespace mp {

std::vector<NewGameValue> newGameValues(int catId) {
  // The order matters to nobody's reads, but it is the order the start screen has always
  // written them in; keep it.
  return {
      {"player_cat1", std::string("cat1")},
      {"player_cat1_catid", catId},
      {"cat1_newplay_step", 0},
      {"cat1_state_eat", 20},
      {"cat1_state_play", 20},
      {"cat1_state_sleep", 20},
      {"cat1_state_bathe", 20},
      {"cat1_state_shit", 20},
      {"cat1_coin_golds", 0},
      {"cat1_coin_money", 10},
      {"cat1_coin_magic", 0},
      {"cat1_setting_music", 0},
      {"cat1_setting_sound", 0},
      {"cat1_property_cid", 0},
      {"cat1_property_exp", 0},
      {"cat1_property_level", 1},
      {"cat1_prop_food", 0},
      {"cat1_prop_litter", 0},
      {"cat1_prop_flowerbath", 0},
      {"cat1_magic_count", 2},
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
