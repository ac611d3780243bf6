/*
 * Plays numbered voices on a fixed set of mixer channels. play() drops voices whose channels have
 * ended, gets the samples from chunkFor(), which synthesizes each clip and pitch step once and
 * keeps it, and starts them on a free channel. Two tables, channels_ and channelVoice_, tie voice
 * and channel together in both directions, and stop(), setVolume() and setPaused() act when both
 * agree. If the constructor fails, open_ stays false, play() does nothing, and the other calls
 * find no voice.
 */
#include "desktop/mixer_audio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "desktop/sound_synth.h"
#include "engine/core/log.h"

namespace desktop {

namespace {
constexpr int kChannels = 32;
}

MixerAudio::MixerAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    engine::logWarning(std::string("no audio device (") + SDL_GetError() + "): the game runs silently");
    return;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  // The device may run at another rate than the one asked for. Clips are synthesized at the real
  // rate and handed over raw, so the sample format must match exactly.
  Mix_QuerySpec(&freq, &format, &channels);
  if (format != AUDIO_S16SYS || channels != 2) {
    engine::logWarning("the audio device gives no 16-bit stereo: the game runs silently");
    Mix_CloseAudio();
    return;
  }
  rate_ = freq;
  Mix_AllocateChannels(kChannels);
  channelVoice_.assign(kChannels, 0);
  // Text that is no number reads as 0 and mutes the game.
  if (const char* v = std::getenv("MEADOWPURRS_VOLUME"))
    master_ = std::clamp(static_cast<float>(std::atof(v)), 0.0f, 1.0f);
  open_ = true;
}

MixerAudio::~MixerAudio() {
  // Channels read the samples in chunks_ directly; that map is destroyed after this body, when
  // playback has ended.
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
}

MixerAudio::Chunk& MixerAudio::chunkFor(const std::string& clip, float pitch) {
  // Nearby pitches share one chunk: 1.02 * 20 = 20.4 rounds to 20, the same key as 1.0.
  int cents = static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 20.0f));  // steps of 0.05
  auto key = std::make_pair(clip, cents);
  auto it = chunks_.find(key);
  if (it != chunks_.end()) return *it->second;
  auto c = std::make_unique<Chunk>();
  SynthClip s = synthesize(clip, rate_);
  float p = cents / 20.0f;
  if (std::abs(p - 1.0f) < 1e-3f) {
    c->samples = std::move(s.samples);
  } else {
    // A higher pitch plays the clip faster, as a tape would.
    size_t frames = s.samples.size() / 2, out = static_cast<size_t>(frames / p);
    c->samples.resize(out * 2);
    for (size_t i = 0; i < out; ++i) {
      // Output frame i blends the two source frames around i * p: at pitch 1.5, frame 3 reads 4.5,
      // half of frame 4 and half of 5.
      float src = i * p;
      size_t a = std::min(frames - 1, static_cast<size_t>(src)), b = std::min(frames - 1, a + 1);
      float f = src - a;
      for (int ch = 0; ch < 2; ++ch)
        c->samples[2 * i + ch] = static_cast<int16_t>(s.samples[2 * a + ch] * (1 - f) + s.samples[2 * b + ch] * f);
    }
  }
  // The mixer does not own these bytes: abuf points into the vector, which must not be resized
  // from here on.
  c->chunk.allocated = 0;
  c->chunk.abuf = reinterpret_cast<Uint8*>(c->samples.data());
  c->chunk.alen = static_cast<Uint32>(c->samples.size() * sizeof(int16_t));
  c->chunk.volume = MIX_MAX_VOLUME;
  return *chunks_.emplace(key, std::move(c)).first->second;
}

void MixerAudio::reportLengths(engine::AudioSystem& audio, const std::vector<std::string>& clips) {
  for (const auto& name : clips) {
    SoundKind k = soundKindFor(name);
    // Music loops are long; their real length matters only for clips that do not loop.
    audio.setClipLength(name, synthesize(k, 0, 8000).seconds());
  }
}

int MixerAudio::channelOf(uint32_t voice) const {
  auto it = channels_.find(voice);
  return it == channels_.end() ? -1 : it->second;
}

void MixerAudio::play(uint32_t voice, const std::string& clip, bool loop, float volume, float pitch) {
  if (!open_) return;
  // A voice holds at most one channel, so its earlier sound ends first.
  stop(voice);
  // Forget channels that finished by themselves.
  for (int ch = 0; ch < kChannels; ++ch)
    if (channelVoice_[ch] && !Mix_Playing(ch)) {
      channels_.erase(channelVoice_[ch]);
      channelVoice_[ch] = 0;
    }
  Chunk& c = chunkFor(clip, pitch);
  int ch = Mix_PlayChannel(-1, &c.chunk, loop ? -1 : 0);
  if (ch < 0) return;  // every channel busy: this effect is skipped, the others go on
  Mix_Volume(ch, static_cast<int>(std::clamp(volume * master_, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  channels_[voice] = ch;
  // 0 marks a free channel, so no voice may use it as its id.
  channelVoice_[ch] = voice;
}

void MixerAudio::stop(uint32_t voice) {
  int ch = channelOf(voice);
  if (ch < 0) return;
  // A channel can end after play() has swept and be given to a new voice at once; the old voice's
  // entry must not halt it.
  if (channelVoice_[ch] == voice) {
    Mix_HaltChannel(ch);
    channelVoice_[ch] = 0;
  }
  channels_.erase(voice);
}

void MixerAudio::setVolume(uint32_t voice, float volume) {
  int ch = channelOf(voice);
  if (ch >= 0 && channelVoice_[ch] == voice)
    Mix_Volume(ch, static_cast<int>(std::clamp(volume * master_, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void MixerAudio::setPaused(uint32_t voice, bool paused) {
  int ch = channelOf(voice);
  if (ch < 0 || channelVoice_[ch] != voice) return;
  if (paused)
    Mix_Pause(ch);
  else
    Mix_Resume(ch);
}

}  // namespace desktop
