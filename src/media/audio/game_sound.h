// Sound players: the kitten's voice list on "CatSound" (GameSound), one effect on a
// short-lived object made from the template "GameSound" (ShowSound), the voices of the
// cat model by clip name (PlayerSound) and the start screen's sounds (LoadAudioController).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/component.h"

namespace engine {
class AudioSource;
}

namespace mp {

class GameSound : public engine::Component {
  MP_COMPONENT(GameSound)
 public:
  GameSound();
  engine::AudioClipList Sounds;
  engine::AudioSource* AS = nullptr;

  // The kitten's voice: cuts off the one before.
  void PlayPlayerSound(int id);
  void GameSoundController(int id, float staytime, bool isloop);
  // Ends what GameSoundController started once its keep time is over.
  void OnDestory();

  void configure(const engine::Fields& f) override;
  void awake() override;
};

class ShowSound : public engine::Component {
  MP_COMPONENT(ShowSound)
 public:
  ShowSound();
  engine::AudioSource* AS = nullptr;

  // Plays effect `id` of the list on "CatSound"; the object goes after `staytime` seconds.
  void GameSoundController(int id, float staytime, bool isloop);
  // Plays voice `id` once; the object goes when the clip ends.
  void CatSound(int id);
  void OnDestory();

  void awake() override;

 private:
  const std::string* clipOf(int id);
};

class PlayerSound : public engine::Component {
  MP_COMPONENT(PlayerSound)
 public:
  PlayerSound();
  std::vector<std::string> mAudioClips;
  std::map<std::string, std::string> mAudioDic;
  std::vector<engine::AudioSource*> mAudioSource;
  std::vector<engine::AudioSource*> mAudioList;
  std::string CurrentAudio;
  engine::AudioSource* CurrentAudioSource = nullptr;

  void PlayPlayerSound(const std::string& Name);
  void PlayPlayerSoundNoStop(const std::string& Name);
  void StopPlaySound();

  void configure(const engine::Fields& f) override;
  void awake() override;

 private:
  void play(const std::string& name, bool stopCurrent);
  int made_ = 0;
};

class LoadAudioController : public engine::Component {
  MP_COMPONENT(LoadAudioController)
 public:
  engine::AudioClipList Sounds;
  engine::AudioSource* GameMusic = nullptr;
  engine::AudioSource* GameSound = nullptr;

  void PlaySound(int soundid, bool isloop);
  void SoundStop();

  void configure(const engine::Fields& f) override;
  void awake() override;

 private:
  std::string musicPath_, soundPath_;
};

}  // namespace mp
