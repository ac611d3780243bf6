// The house's music and sound settings, and how the house's parts play through the audio
// controller.
#include "media/audio/audio_settings_part.h"

#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "engine/audio/audio_source.h"
#include "engine/core/fields.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "media/audio/audio_controller.h"
#include "media/audio/sound_ids.h"

namespace mp {

void AudioSettingsPart::configureAudio(const engine::Fields& f) {
  _GameMusicPath = f.get("_GameMusic", _GameMusicPath);
}

// Uses the path as it stands now, so configureAudio must run first for a scene's own path to
// count.
void AudioSettingsPart::bindAudioScene() { _GameMusic_ = root().namedObject(_GameMusicPath); }

// Loads both settings, then applies the music one. Sound needs no such step, because
// effectsSilenced asks for issound() at each play.
void AudioSettingsPart::Setting() {
  engine::PrefsStore& prefs = root().world().prefs();
  ismusic_ = prefs.getInt(keys::kSettingMusic);
  issound_ = prefs.getInt(keys::kSettingSound);
  SetMusic();
}

void AudioSettingsPart::SetMusic() {
  engine::World& w = root().world();
  if (!_GameMusic_) {
    w.reportError(root().describe() + ": no music object (\"_GameMusic\") to switch");
    return;
  }
  auto* source = _GameMusic_->get<engine::AudioSource>();
  if (!source) {
    w.reportError(root().describe() + ": \"" + _GameMusic_->path() + "\" has no AudioSource to switch");
    return;
  }
  // Here too 1 means off: ismusic_ at 1 disables the source, while 0 or another value enables it.
  source->setEnabled(ismusic_ != 1);
}

// Only for this visit of the house: the setting is not kept.
void AudioSettingsPart::SetSound() { issound_ = issound_ == 1 ? 0 : 1; }

void AudioSettingsPart::playSound(int id) { playGameSound(root().world(), id, sound::kStay, false); }

void AudioSettingsPart::playMusic(int musicid, float voice) {
  // inst is null before the controller's awake and after its end, so a call at such a time is
  // reported instead of followed.
  if (!AudioController::inst) {
    root().world().reportError(root().describe() + ": no audio controller to play music " + std::to_string(musicid));
    return;
  }
  AudioController::inst->PlayMusic(musicid, voice);
}

}  // namespace mp
