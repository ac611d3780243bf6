// Sound sources: play, stop, pause and one-shots through the world's audio system.
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/fields.h"
#include "engine/core/world.h"

namespace engine {

// Keeps a source's settings and passes its playing on to the world's AudioSystem, which owns the
// voices and finds them by this object's address. Only the clip's own voice is remembered, in
// voice_, so that play can restart it; one-shots are reached through the calls that cover the
// whole source.
MP_REGISTER_COMPONENT(AudioSource)

void AudioSource::configure(const Fields& f) {
  clip_ = f.get("clip", clip_);
  loop_ = f.get("loop", loop_);
  volume_ = f.get("volume", volume_);
  // A scene value out of range is a fault here, whereas setVolume clamps.
  if (!std::isfinite(volume_) || volume_ < 0 || volume_ > 1) f.fail("volume", "must lie between 0 and 1");
  pitch_ = f.get("pitch", pitch_);
  if (!std::isfinite(pitch_)) f.fail("pitch", "must be a number");
  playOnAwake = f.get("playOnAwake", playOnAwake);
  mute_ = f.get("mute", mute_);
}

void AudioSource::onEnable() {
  if (playOnAwake && !clip_.empty()) play();
}

void AudioSource::onDisable() { world().audio().stopAll(*this); }

void AudioSource::onDestroy() { world().audio().stopAll(*this); }

void AudioSource::play() {
  // The game turns its music off by disabling the source and still asks it to play.
  if (!isActiveAndEnabled()) return;
  AudioSystem& audio = world().audio();
  // Ends only the clip's previous voice, so one-shots go on. An id whose voice is already gone is
  // ignored.
  if (voice_) audio.stop(voice_);
  // Gives 0 when the clip is empty or unknown, leaving no voice to stop.
  voice_ = audio.start(*this, clip_, loop_, volume_, 1.0f, pitch_, mute_, false);
}

void AudioSource::stop() {
  world().audio().stopAll(*this);
  voice_ = 0;
}

void AudioSource::pause() { world().audio().setPaused(*this, true); }

void AudioSource::unPause() {
  if (isActiveAndEnabled()) world().audio().setPaused(*this, false);
}

void AudioSource::playOneShot(const std::string& clip, float volumeScale) {
  if (!isActiveAndEnabled()) return;
  // The id is not kept, so a later play leaves the one-shot alone. A negative scale becomes 0; one
  // above 1 passes.
  world().audio().start(*this, clip, false, volume_, std::max(0.0f, volumeScale), pitch_, mute_, true);
}

bool AudioSource::isPlaying() const { return world().audio().anyPlaying(*this); }

void AudioSource::setVolume(float volume) {
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  // volume_ keeps its value while muted, so unmuting brings it back.
  world().audio().setVolume(*this, mute_ ? 0.0f : volume_);
}

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  world().audio().setVolume(*this, mute_ ? 0.0f : volume_);
}

}  // namespace engine
