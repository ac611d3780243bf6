// The kitten's voice list, one-off effect objects, the cat model's voices by name and
// the start screen's sounds.
#include "media/audio/game_sound.h"

#include <charconv>

#include "core/game_root.h"
#include "engine/audio/audio_source.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "media/audio/audio_controller.h"
#include "media/audio/sound_ids.h"

namespace mp {

namespace {

constexpr const char* kCatSoundObject = "CatSound";
// bind registers the method under this text and invoke calls it back by the same text, so the
// spelling has to match in both places.
constexpr const char* kOnDestory = "OnDestory";

// A voice id from an animation event; -1 (reported) when the text is not one.
int intArg(engine::Component& c, const std::string& a) {
  int id = -1;
  auto [ptr, ec] = std::from_chars(a.data(), a.data() + a.size(), id);
  // from_chars also succeeds on "12a", stopping at the "a", so the end position is checked along
  // with the error code.
  if (a.empty() || ec != std::errc() || ptr != a.data() + a.size()) {
    c.world().reportError(c.describe() + ": sound id \"" + a + "\" is not a number");
    return -1;
  }
  return id;
}

// Throws while the component wakes, so a missing source shows up at once and not as a null AS at
// the first sound.
engine::AudioSource& sourceOn(engine::Component& c) {
  auto* s = c.object().get<engine::AudioSource>();
  if (!s) throw engine::EngineError(c.describe() + ": needs an AudioSource on the same object; add one");
  return *s;
}

}  // namespace

// --- GameSound ---------------------------------------------------------------------

GameSound::GameSound() {
  Sounds.clips = sound::houseSounds();
  bindWithArgument("PlayPlayerSound", [this](const std::string& a) {
    // Ids start at 0. Unreadable text comes back as -1 after its report; a written "-3" is dropped
    // here without one.
    if (const int id = intArg(*this, a); id >= 0) PlayPlayerSound(id);
  });
  bind(kOnDestory, [this] { OnDestory(); });
}

void GameSound::configure(const engine::Fields& f) {
  if (f.has("Sounds")) Sounds = engine::AudioClipList::read(f, "Sounds");
}

void GameSound::awake() { AS = &sourceOn(*this); }

// The list is checked before the source is touched, so an unknown id leaves the current voice
// playing.
void GameSound::PlayPlayerSound(int id) {
  const std::string* clip = Sounds.find(id);
  if (!clip || clip->empty()) {
    world().reportError(describe() + ": no voice " + std::to_string(id) + " in its list");
    return;
  }
  AS->stop();
  AS->setClip(*clip);
  AS->setLoop(false);
  AS->play();
}

void GameSound::GameSoundController(int id, float staytime, bool isloop) {
  const std::string* clip = Sounds.find(id);
  if (!clip || clip->empty()) {
    world().reportError(describe() + ": no sound " + std::to_string(id) + " in its list");
    return;
  }
  AS->setClip(*clip);
  AS->setLoop(isloop);
  AS->play();
  // With a staytime of 0 or less no stop is scheduled: the sound runs to its own end, or keeps
  // looping until something else stops the source.
  if (staytime > 0) invoke(kOnDestory, staytime);
}

// The object is the scene's "CatSound": it stays; only its sound ends.
void GameSound::OnDestory() { AS->stop(); }

// --- ShowSound ---------------------------------------------------------------------

ShowSound::ShowSound() {
  bind(kOnDestory, [this] { OnDestory(); });
}

void ShowSound::awake() { AS = &sourceOn(*this); }

// The short-lived object has no list of its own: ids are looked up in the GameSound on the root
// "CatSound", so that object must exist before an effect can play. The returned string belongs to
// that list, so use it at once and do not keep the pointer.
const std::string* ShowSound::clipOf(int id) {
  engine::Object* holder = world().findRoot(kCatSoundObject);
  GameSound* list = holder ? holder->get<GameSound>() : nullptr;
  if (!list) {
    world().reportError(describe() + ": no GameSound on a root \"CatSound\" to take sound " + std::to_string(id) +
                        " from");
    return nullptr;
  }
  const std::string* clip = list->Sounds.find(id);
  if (!clip || clip->empty()) {
    world().reportError(describe() + ": no sound " + std::to_string(id) + " in the list of \"CatSound\"");
    return nullptr;
  }
  return clip;
}

void ShowSound::GameSoundController(int id, float staytime, bool isloop) {
  const std::string* clip = clipOf(id);
  if (!clip) {
    // No removal has been scheduled yet at this point, so without this the silent object would
    // stay in the scene.
    OnDestory();
    return;
  }
  AS->setClip(*clip);
  AS->setLoop(isloop);
  AS->play();
  // A clip longer than staytime is cut off: kept 5 seconds, an 8-second clip loses its last 3. At
  // 0 or less no removal is scheduled and the object stays.
  if (staytime > 0) invoke(kOnDestory, staytime);
}

void ShowSound::CatSound(int id) {
  const std::string* clip = clipOf(id);
  if (!clip) {
    OnDestory();
    return;
  }
  AS->setClip(*clip);
  AS->setLoop(false);
  AS->play();
  // The keep time comes from the clip itself, so no caller has to know how long a voice lasts.
  invoke(kOnDestory, world().audio().clipLength(*clip));
}

void ShowSound::OnDestory() { object().destroy(); }

// --- PlayerSound -------------------------------------------------------------------

PlayerSound::PlayerSound() {
  bindWithArgument("PlayPlayerSound", [this](const std::string& n) { PlayPlayerSound(n); });
  bindWithArgument("PlayPlayerSoundNoStop", [this](const std::string& n) { PlayPlayerSoundNoStop(n); });
  bind("StopPlaySound", [this] { StopPlaySound(); });
}

void PlayerSound::configure(const engine::Fields& f) { mAudioClips = f.getStrings("mAudioClips"); }

// mAudioList starts as a copy of the sources found here and grows in play(), while mAudioSource
// keeps just the found ones. Everything is cleared or overwritten first, so a second awake does
// not pile up entries.
void PlayerSound::awake() {
  mAudioSource.clear();
  object().getAllInChildren(mAudioSource, true);
  mAudioList = mAudioSource;
  mAudioDic.clear();
  // Key and value are the same clip name, so the map works as a set of allowed names and
  // duplicates fall together.
  for (const auto& clip : mAudioClips) mAudioDic[clip] = clip;
}

void PlayerSound::PlayPlayerSound(const std::string& Name) { play(Name, true); }
void PlayerSound::PlayPlayerSoundNoStop(const std::string& Name) { play(Name, false); }

// Plays a clip on the first idle source of mAudioList. A name outside mAudioClips, a false
// isLockAction() or silenced effects end the call without a report and before the current voice is
// stopped.
void PlayerSound::play(const std::string& name, bool stopCurrent) {
  if (!GameRoot::inst || !GameRoot::inst->isLockAction()) return;
  auto known = mAudioDic.find(name);
  if (known == mAudioDic.end()) return;
  if (effectsSilenced()) return;
  // Stopping comes before the search, so the source just stopped can be found idle and used again.
  if (stopCurrent && CurrentAudioSource) CurrentAudioSource->stop();
  engine::AudioSource* free = nullptr;
  for (auto* s : mAudioList)
    if (!s->isPlaying()) {
      free = s;
      break;
    }
  // When each source is busy, a child object with a new one is made and joins the list for later
  // voices. The list thus grows with the number of overlapping voices; the made objects are named
  // voice_0, voice_1 and so on.
  if (!free) {
    engine::Object& holder = world().createObject("voice_" + std::to_string(made_++), &object());
    free = &holder.add<engine::AudioSource>();
    // The new source has no clip yet; it is to start with the play() call below.
    free->playOnAwake = false;
    mAudioList.push_back(free);
  }
  free->setClip(known->second);
  free->setLoop(false);
  free->play();
  CurrentAudio = known->second;
  CurrentAudioSource = free;
}

// Stops the latest voice; earlier ones still sounding after PlayPlayerSoundNoStop play on.
void PlayerSound::StopPlaySound() {
  if (CurrentAudioSource) CurrentAudioSource->stop();
}

// --- LoadAudioController -----------------------------------------------------------

void LoadAudioController::configure(const engine::Fields& f) {
  // Both paths are required here, while AudioController falls back on default ones.
  Sounds = f.has("Sounds") ? engine::AudioClipList::read(f, "Sounds") : engine::AudioClipList{sound::startSounds()};
  musicPath_ = f.require("GameMusic").get<std::string>();
  soundPath_ = f.require("GameSound").get<std::string>();
}

void LoadAudioController::awake() {
  // Also covers a scene that names "Sounds" but leaves the list empty.
  if (Sounds.empty()) Sounds.clips = sound::startSounds();
  GameMusic = &world().at(musicPath_).require<engine::AudioSource>();
  GameSound = &world().at(soundPath_).require<engine::AudioSource>();
}

// Does not ask effectsSilenced, so the setting held by GameRoot has no say over these sounds.
void LoadAudioController::PlaySound(int soundid, bool isloop) {
  sound::playListed(*this, Sounds, *GameSound, soundid, isloop);
}

void LoadAudioController::SoundStop() { GameSound->stop(); }

}  // namespace mp

using mp::GameSound;
using mp::LoadAudioController;
using mp::PlayerSound;
using mp::ShowSound;
MP_REGISTER_COMPONENT(GameSound)
MP_REGISTER_COMPONENT(ShowSound)
MP_REGISTER_COMPONENT(PlayerSound)
MP_REGISTER_COMPONENT(LoadAudioController)
