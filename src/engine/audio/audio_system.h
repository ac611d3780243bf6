// Audio: sources play named clips; headless the system records what played, the desktop
// hands it to its mixer through an AudioBackend. Clip lengths come from the manifest
// content/audio/clips.json ({ "46_WenZi": { "length": 1.2 }, ... }, other keys per clip are
// left to the desktop); without a manifest every clip is known and lasts one second.
#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class World;
class AudioSource;
class Fields;

// What the desktop's mixer does with a voice. A voice is one playing of one clip.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void play(uint32_t voiceId, const std::string& clip, bool loop, float volume, float pitch) = 0;
  virtual void stop(uint32_t voiceId) = 0;
  virtual void setVolume(uint32_t voiceId, float volume) = 0;
  // A mixer that can hold a voice overrides this; the plain form keeps a paused voice
  // silent by stopping it, so it does not come back on resume.
  virtual void setPaused(uint32_t voiceId, bool paused) {
    if (paused) stop(voiceId);
  }
};

// One entry of the log of what played.
struct PlayedSound {
  std::string source;  // path of the object whose source played it
  std::string clip;
  bool loop = false;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool muted = false;
  bool oneShot = false;
  double at = 0;  // real seconds since the world began
};

// A list of clip names chosen by index (the game's sound and music lists) or by name.
struct AudioClipList {
  std::vector<std::string> clips;

  size_t size() const { return clips.size(); }
  bool empty() const { return clips.empty(); }
  // nullptr when the index is outside the list.
  const std::string* find(int index) const;
  // Like find, but outside the list is an EngineError naming the index and the size.
  const std::string& at(int index) const;
  // -1 when the list has no clip of that name.
  int indexOf(std::string_view name) const;
  bool contains(std::string_view name) const { return indexOf(name) >= 0; }
  // A scene field holding a list of clip names ([] when absent).
  static AudioClipList read(const Fields& fields, std::string_view key);
};

class AudioSystem {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The desktop's mixer; nullptr (headless) only records.
  void setBackend(AudioBackend* backend) { backend_ = backend; }
  AudioBackend* backend() const { return backend_; }

  // Clips.
  bool hasManifest() const { return hasManifest_; }
  const std::filesystem::path& manifestPath() const { return manifestPath_; }
  // Without a manifest every name is taken on trust.
  bool knowsClip(std::string_view clip) const;
  float clipLength(std::string_view clip) const;  // seconds; 1 when not listed
  // The desktop, which makes its sounds, may tell their real lengths.
  void setClipLength(const std::string& clip, float seconds);

  // Voices, for sources. start gives 0 and reports a world error when the clip is unknown.
  // volume is the source's; scale is a one-shot's share of it (1 for the source's own clip).
  uint32_t start(AudioSource& owner, const std::string& clip, bool loop, float volume, float scale, float pitch,
                 bool muted, bool oneShot);
  void stop(uint32_t voice);
  void stopAll(const AudioSource& owner);
  // The source's volume changed: every voice of it follows (one-shots keep their scale).
  void setVolume(const AudioSource& owner, float volume);
  void setPaused(const AudioSource& owner, bool paused);
  bool isPlaying(uint32_t voice) const;
  bool anyPlaying(const AudioSource& owner) const;
  size_t playingCount() const;

  // What played, oldest first (the newest few thousand are kept).
  const std::deque<PlayedSound>& played() const { return played_; }
  void clearPlayed() { played_.clear(); }

 private:
  struct Voice {
    uint32_t id = 0;
    const AudioSource* owner = nullptr;
    double endsAt = 0;  // real time; infinite for loops
    float scale = 1.0f;
    bool paused = false;
    double leftWhenPaused = 0;
  };
  double now() const;
  void loadManifest();
  void prune();
  Voice* voice(uint32_t id);
  const Voice* voice(uint32_t id) const;

  World& world_;
  AudioBackend* backend_ = nullptr;
  std::filesystem::path manifestPath_;
  bool hasManifest_ = false;
  std::unordered_map<std::string, float> lengths_;
  std::vector<Voice> voices_;
  uint32_t nextVoice_ = 1;
  std::deque<PlayedSound> played_;
};

}  // namespace engine
