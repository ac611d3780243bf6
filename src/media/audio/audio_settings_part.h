// The audio settings' part of GameRoot: music and sound on or off, and the way the house's
// parts play a sound or a music through the audio controller.
#pragma once
#include <string>

#include "engine/core/part.h"

namespace engine {
class Fields;
class Object;
}  // namespace engine

namespace mp {

class GameRoot;

class AudioSettingsPart : public engine::PartOf<GameRoot, AudioSettingsPart> {
 public:
  void Setting();
  void SetMusic();
  void SetSound();
  int ismusic() const { return ismusic_; }
  int issound() const { return issound_; }
  // The music object the scene field "_GameMusic" names.
  engine::Object* _GameMusic() const { return _GameMusic_; }
  void _GameMusic(engine::Object* music) { _GameMusic_ = music; }

  // Effect sound id, kept 5 s, not looping.
  void playSound(int id);
  void playMusic(int musicid, float voice);

 protected:
  void configureAudio(const engine::Fields& f);
  void bindAudioScene();

 private:
  int ismusic_ = 0;
  int issound_ = 0;
  engine::Object* _GameMusic_ = nullptr;
  std::string _GameMusicPath = "GameMusic";
};

}  // namespace mp
