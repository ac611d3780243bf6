// The house's music and sound settings.
#include "core/game_root.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"

namespace mp {

void GameRoot::Setting() {
  ismusic = world().prefs().getInt("cat1_setting_music");
  issound = world().prefs().getInt("cat1_setting_sound");
  SetMusic();
}

void GameRoot::SetMusic() {
  if (!_GameMusic) {
    world().reportError(describe() + ": no music object (\"_GameMusic\") to switch");
    return;
  }
  auto* source = _GameMusic->get<engine::AudioSource>();
  if (!source) {
    world().reportError(describe() + ": \"" + _GameMusic->path() + "\" has no AudioSource to switch");
    return;
  }
  source->setEnabled(ismusic != 1);
}

// Only for this visit of the house: the setting is not kept.
void GameRoot::SetSound() { issound = issound == 1 ? 0 : 1; }

}  // namespace mp
