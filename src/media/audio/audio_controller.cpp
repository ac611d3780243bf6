// Music, effects and the kitten's voice in the house.
#include "media/audio/audio_controller.h"

#include <charconv>

#include "core/game_root.h"
#include "engine/audio/audio_source.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "media/audio/game_sound.h"
#include "media/audio/sound_ids.h"

namespace mp {

namespace {

// Resource that PlayGameSound copies for each effect; the copy must carry a ShowSound, since
// require() asks for one.
constexpr const char* kEffectTemplate = "GameSound";
constexpr const char* kEffectParent = "GameMusic";

std::string argOf(const std::vector<std::string>& parts, size_t i) { return i < parts.size() ? parts[i] : ""; }

// Splits at commas and spaces and drops empty pieces, so "3, 2.5,true" gives "3", "2.5" and
// "true". A skipped argument does not hold its place: "3,,true" gives two pieces, and the
// PlayGameSound binding then rejects "true" as a staytime.
std::vector<std::string> splitArgs(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == ',' || c == ' ') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// Succeeds only when the whole text is one number: "12" passes, while empty text, "12a" or an
// overflowing value fails. After "12a" out already holds 12, so test the result before using it.
bool parseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

bool parseFloat(const std::string& text, float& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

// Set in awake and cleared when the controller goes, so callers must test it for null.
AudioController* AudioController::inst = nullptr;

// Exactly 1 means silenced; another value, or no GameRoot yet, leaves effects audible.
bool effectsSilenced() { return GameRoot::inst && GameRoot::inst->issound() == 1; }

AudioController::AudioController() {
  Musics.clips = sound::houseMusics();
  Sounds.clips = sound::houseSounds();
  // Animation events and scene buttons reach the desk by name: "id" or "id,staytime,loop".
  bindWithArgument("PlayGameSound", [this](const std::string& a) {
    auto p = splitArgs(a);
    int id = 0;
    float stay = sound::kStay;
    const std::string loop = argOf(p, 2);
    // A missing id reads as "" and fails here. "7" keeps kStay without looping, "7,2.5,true" loops
    // sound 7 for 2.5 seconds, and "7,2,yes" or a fourth piece is reported and plays nothing.
    if (p.size() > 3 || !parseInt(argOf(p, 0), id) || (p.size() > 1 && !parseFloat(p[1], stay)) ||
        (p.size() > 2 && loop != "true" && loop != "false")) {
      world().reportError(describe() + ": PlayGameSound takes \"id[,staytime[,true|false]]\", not \"" + a + "\"");
      return;
    }
    PlayGameSound(id, stay, loop == "true");
  });
  bindWithArgument("PlayCatSound", [this](const std::string& a) {
    int id = 0;
    if (!parseInt(a, id)) {
      world().reportError(describe() + ": PlayCatSound takes a voice id, not \"" + a + "\"");
      return;
    }
    PlayCatSound(id);
  });
  bind("SoundStop", [this] { SoundStop(); });
}

AudioController::~AudioController() {
  // Another controller may have taken inst since, and its pointer must survive this one's end.
  if (inst == this) inst = nullptr;
}

// A field the scene leaves out keeps its present value. The paths have to be in place before awake
// resolves them.
void AudioController::configure(const engine::Fields& f) {
  if (f.has("Musics")) Musics = engine::AudioClipList::read(f, "Musics");
  if (f.has("Sounds")) Sounds = engine::AudioClipList::read(f, "Sounds");
  musicPath_ = f.get("GameMusic", musicPath_);
  soundPath_ = f.get("GameSound", soundPath_);
  catPath_ = f.get("CatSound", catPath_);
}

// The playing methods use these three pointers without a null check, so nothing may play before
// this has run.
void AudioController::awake() {
  inst = this;
  GameMusic = &world().at(musicPath_).require<engine::AudioSource>();
  GameSound = &world().at(soundPath_).require<engine::AudioSource>();
  CatSound = &world().at(catPath_).require<mp::GameSound>();
}

void AudioController::onDestroy() {
  if (inst == this) inst = nullptr;
}

void AudioController::PlayMusic(int musicid, float voice) {
  const std::string* clip = Musics.find(musicid);
  if (!clip) {
    world().reportError(describe() + ": no music " + std::to_string(musicid) + " (the list has " +
                        std::to_string(Musics.size()) + ")");
    return;
  }
  // Music ignores effectsSilenced; its own switch enables or disables the source in
  // AudioSettingsPart::SetMusic.
  GameMusic->setPitch(1.0f);
  GameMusic->setVolume(voice);
  GameMusic->setClip(*clip);
  GameMusic->setLoop(true);
  GameMusic->play();
}

// These sounds share one source, so a new one takes it over from the last. PlayGameSound gives
// each effect its own object and lets them overlap.
void AudioController::PlaySound(int soundid, bool isloop) {
  if (effectsSilenced()) return;
  sound::playListed(*this, Sounds, *GameSound, soundid, isloop);
}

void AudioController::SoundStop() { GameSound->stop(); }

void AudioController::PlayGameSound(int id, float staytime, bool isloop) {
  if (effectsSilenced()) return;
  engine::Object* parent = world().findRoot(kEffectParent);
  if (!parent) {
    world().reportError(describe() + ": no root object \"GameMusic\" to play sound " + std::to_string(id) + " under");
    return;
  }
  engine::Object& effect = world().resources().instantiate(kEffectTemplate, parent);
  effect.require<ShowSound>().GameSoundController(id, staytime, isloop);
}

// A voice passes while isLockAction() returns true; a false answer or no GameRoot drops it without
// a report.
void AudioController::PlayCatSound(int id) {
  // The kitten keeps quiet while the game holds its actions (the fitting room, say).
  if (!GameRoot::inst || !GameRoot::inst->isLockAction()) return;
  if (effectsSilenced()) return;
  CatSound->PlayPlayerSound(id);
}

// Finds the controller through the given world, not through inst. desk stays null both when the
// object is missing and when it lacks the component, so one report covers both cases.
void playGameSound(engine::World& world, int id, float staytime, bool isloop) {
  AudioController* desk = nullptr;
  if (engine::Object* data = world.findRoot("GameData")) desk = data->get<AudioController>();
  if (!desk) {
    world.reportError("sound " + std::to_string(id) + ": no AudioController on \"GameData\" to play it");
    return;
  }
  desk->PlayGameSound(id, staytime, isloop);
}

}  // namespace mp

using mp::AudioController;
MP_REGISTER_COMPONENT(AudioController)
