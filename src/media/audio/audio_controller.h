// The house's sound desk on "GameData": the music, one sound source, overlapping effects
// on short-lived objects under "GameMusic", and the kitten's voice on "CatSound".
#pragma once
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/component.h"

namespace engine {
class AudioSource;
class World;
}  // namespace engine

namespace mp {

class GameSound;

class AudioController : public engine::Component {
  MP_COMPONENT(AudioController)
 public:
  AudioController();
  ~AudioController() override;
  static AudioController* inst;

  engine::AudioClipList Musics;
  engine::AudioClipList Sounds;
  engine::AudioSource* GameMusic = nullptr;
  engine::AudioSource* GameSound = nullptr;
  mp::GameSound* CatSound = nullptr;

  void PlayMusic(int musicid, float voice);
  void PlaySound(int soundid, bool isloop);
  void SoundStop();
  void PlayGameSound(int id, float staytime, bool isloop);
  void PlayCatSound(int id);

  void configure(const engine::Fields& f) override;
  void awake() override;
  void onDestroy() override;

 private:
  std::string musicPath_ = "GameMusic", soundPath_ = "GameData", catPath_ = "CatSound";
};

// Sound n of the house: PlayGameSound of the controller on "GameData", kept `staytime`
// seconds. A missing controller is reported, never a crash.
void playGameSound(engine::World& world, int id, float staytime = 5.0f, bool isloop = false);

// Whether the player switched effects off (the setting menu's sound toggle).
bool effectsSilenced();

}  // namespace mp
