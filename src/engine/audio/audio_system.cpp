// The clip manifest, the voices that are sounding, and the log of what played.
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// Tracks voices by clock alone: start works out when a voice will end, and the queries compare
// that with the world's unscaled time, asking nothing of the backend. Voices that have run out
// stay in the list until the next start prunes them, so queries must test endsAt and not mere
// presence. The backend is optional, and calls to it mirror changes made here first. The manifest,
// read on construction, supplies lengths and decides which clip names are known.
constexpr float kDefaultLength = 1.0f;
// The log serves tests and the headless run; a long desktop session must not grow it
// without end, so the oldest entries go.
constexpr size_t kPlayedKept = 4096;
}  // namespace

const std::string* AudioClipList::find(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= clips.size()) return nullptr;
  return &clips[index];
}

const std::string& AudioClipList::at(int index) const {
  if (const std::string* c = find(index)) return *c;
  throw EngineError("clip " + std::to_string(index) + " is outside the clip list of " + std::to_string(clips.size()) +
                    " clip(s)");
}

int AudioClipList::indexOf(std::string_view name) const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i] == name) return static_cast<int>(i);
  return -1;
}

AudioClipList AudioClipList::read(const Fields& fields, std::string_view key) {
  return AudioClipList{fields.getStrings(key)};
}

AudioSystem::AudioSystem(World& world) : world_(world) { loadManifest(); }
AudioSystem::~AudioSystem() = default;

void AudioSystem::loadManifest() {
  manifestPath_ = world_.contentDir() / "audio" / "clips.json";
  std::error_code ec;
  // No manifest is not a fault: hasManifest_ stays false and knowsClip accepts any name.
  if (!std::filesystem::exists(manifestPath_, ec)) return;
  const std::string file = manifestPath_.string();
  std::ifstream in(manifestPath_);
  if (!in) throw EngineError(file + ": cannot open the clip manifest");
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) throw EngineError(file + ": not valid JSON");
  if (!doc.is_object()) throw EngineError(file + ": the clip manifest must map clip names to { \"length\": seconds }");
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const auto& entry = it.value();
    if (!entry.is_object()) throw EngineError(file + ": clip \"" + it.key() + "\" must be an object");
    float length = kDefaultLength;
    if (entry.contains("length")) {
      const auto& l = entry["length"];
      if (!l.is_number() || !std::isfinite(l.get<double>()) || l.get<double>() <= 0)
        throw EngineError(file + ": clip \"" + it.key() + "\": \"length\" must be a number of seconds above 0");
      length = l.get<float>();
    }
    lengths_[it.key()] = length;
  }
  // Set even when the manifest is an empty object, in which case no clip is known until
  // setClipLength adds one.
  hasManifest_ = true;
}

bool AudioSystem::knowsClip(std::string_view clip) const {
  return !hasManifest_ || lengths_.count(std::string(clip)) > 0;
}

float AudioSystem::clipLength(std::string_view clip) const {
  auto it = lengths_.find(std::string(clip));
  return it == lengths_.end() ? kDefaultLength : it->second;
}

void AudioSystem::setClipLength(const std::string& clip, float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0)
    throw EngineError("clip \"" + clip + "\": a length must be a number of seconds above 0");
  // Also makes the clip known when there is a manifest. Voices already started keep their end
  // time.
  lengths_[clip] = seconds;
}

double AudioSystem::now() const { return world_.time().unscaledTime; }

AudioSystem::Voice* AudioSystem::voice(uint32_t id) {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const AudioSystem::Voice* AudioSystem::voice(uint32_t id) const { return const_cast<AudioSystem*>(this)->voice(id); }

void AudioSystem::prune() {
  const double t = now();
  // A paused voice is kept whatever its endsAt says, because that time is out of date until
  // setPaused moves it on resume.
  std::erase_if(voices_, [t](const Voice& v) { return !v.paused && v.endsAt <= t; });
}

// Both refusals come before an id is used, so a failed start leaves no voice and no log entry.
uint32_t AudioSystem::start(AudioSource& owner, const std::string& clip, bool loop, float volume, float scale,
                            float pitch, bool muted, bool oneShot) {
  if (clip.empty()) {
    world_.reportError(owner.describe() + ": play without a clip");
    return 0;
  }
  if (!knowsClip(clip)) {
    world_.reportError(owner.describe() + ": clip \"" + clip + "\" is not in " + manifestPath_.string());
    return 0;
  }
  prune();
  const uint32_t id = nextVoice_++;
  if (nextVoice_ == 0) nextVoice_ = 1;  // 0 means "no voice"
  Voice v;
  v.id = id;
  v.owner = &owner;
  v.scale = scale;
  // A voice lasts the clip's length at its pitch; a pitch of 0 holds it for ever, like a
  // stalled tape.
  const double rate = std::abs(pitch);
  // A clip of 1.2 s at pitch 2 ends after 0.6 s, and so does pitch -2, as only the size of the
  // pitch counts. Below 0.001 the voice has no end, which also avoids dividing by zero.
  v.endsAt = loop || rate < 1e-3 ? std::numeric_limits<double>::infinity() : now() + clipLength(clip) / rate;
  voices_.push_back(v);

  const float heard = muted ? 0.0f : volume * scale;
  if (backend_) backend_->play(id, clip, loop, heard, pitch);
  // Logs the volume as if unmuted, with muted beside it: volume 0.5 at scale 0.5 is logged as 0.25
  // though the backend gets 0. Entries are made without a backend too.
  played_.push_back({owner.object().path(), clip, loop, volume * scale, pitch, muted, oneShot, now()});
  if (played_.size() > kPlayedKept) played_.pop_front();
  return id;
}

void AudioSystem::stop(uint32_t id) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  // An unknown or already pruned id does nothing, so callers may keep old ids.
  if (it == voices_.end()) return;
  voices_.erase(it);
  if (backend_) backend_->stop(id);
}

void AudioSystem::stopAll(const AudioSource& owner) {
  // Runs backwards because erasing shifts later voices down; going forwards would skip the one
  // after each erased voice.
  for (size_t i = voices_.size(); i-- > 0;) {
    if (voices_[i].owner != &owner) continue;
    uint32_t id = voices_[i].id;
    voices_.erase(voices_.begin() + static_cast<long>(i));
    if (backend_) backend_->stop(id);
  }
}

// Voices store their scale but not the volume, so without a backend there is nothing to update.
void AudioSystem::setVolume(const AudioSource& owner, float volume) {
  if (!backend_) return;
  for (const auto& v : voices_)
    if (v.owner == &owner) backend_->setVolume(v.id, volume * v.scale);
}

void AudioSystem::setPaused(const AudioSource& owner, bool paused) {
  const double t = now();
  for (auto& v : voices_) {
    // Voices already in the wanted state are passed over, so a second pause does not overwrite the
    // time left.
    if (v.owner != &owner || v.paused == paused) continue;
    if (paused) {
      if (v.endsAt <= t) continue;  // already over
      v.paused = true;
      // A voice due to end at 10.0 and paused at 8.5 keeps 1.5 s; resumed at 20.0, it ends at
      // 21.5. An endless voice stays endless, as infinity less t is still infinity.
      v.leftWhenPaused = v.endsAt - t;
    } else {
      v.paused = false;
      v.endsAt = t + v.leftWhenPaused;
    }
    if (backend_) backend_->setPaused(v.id, paused);
  }
}

bool AudioSystem::isPlaying(uint32_t id) const {
  const Voice* v = voice(id);
  // An id of 0 matches no voice and gives false.
  return v && !v->paused && v->endsAt > now();
}

bool AudioSystem::anyPlaying(const AudioSource& owner) const {
  const double t = now();
  for (const auto& v : voices_)
    if (v.owner == &owner && !v.paused && v.endsAt > t) return true;
  return false;
}

// Counts what is sounding now, so it can be lower than the number of voices held.
size_t AudioSystem::playingCount() const {
  const double t = now();
  return static_cast<size_t>(
      std::count_if(voices_.begin(), voices_.end(), [t](const Voice& v) { return !v.paused && v.endsAt > t; }));
}

}  // namespace engine
