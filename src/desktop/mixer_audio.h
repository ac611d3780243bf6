// The engine's audio voices played through SDL_mixer with the synthesized clips. Several
// effects overlap on their own channels; without an audio device the game stays silent
// and says so once.
#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_system.h"

namespace desktop {

class MixerAudio : public engine::AudioBackend {
 public:
  MixerAudio();
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  bool available() const { return open_; }
  // Tells the engine how long each clip of its manifest really is.
  void reportLengths(engine::AudioSystem& audio, const std::vector<std::string>& clips);

  void play(uint32_t voiceId, const std::string& clip, bool loop, float volume, float pitch) override;
  void stop(uint32_t voiceId) override;
  void setVolume(uint32_t voiceId, float volume) override;
  void setPaused(uint32_t voiceId, bool paused) override;

 private:
  struct Chunk {
    std::vector<int16_t> samples;
    Mix_Chunk chunk{};
  };
  Chunk& chunkFor(const std::string& clip, float pitch);
  int channelOf(uint32_t voice) const;

  bool open_ = false;
  int rate_ = 44100;
  std::map<std::pair<std::string, int>, std::unique_ptr<Chunk>> chunks_;
  std::unordered_map<uint32_t, int> channels_;  // voice -> mixer channel
  std::vector<uint32_t> channelVoice_;          // mixer channel -> voice (0: free)
  float master_ = 0.7f;                         // quiet by default
};

}  // namespace desktop
