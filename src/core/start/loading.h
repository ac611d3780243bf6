// The start screen: logo, music switch, more-games icon, and on the first run the choice
// of one of three kittens, which writes a new game. It hands over to the loading screen.
#pragma once
#include <string>

#include "engine/core/component.h"

namespace engine {
class Button;
class AudioSource;
}  // namespace engine

namespace mp {

class LoadAudioController;

class loading : public engine::Component {
  MP_COMPONENT(loading)
 public:
  loading();

  engine::Object* StartGame = nullptr;   // "Start"
  engine::Object* SelectGame = nullptr;  // "Select"
  engine::Button* select_cat_btn = nullptr;
  engine::Button* select_cat_btn_e = nullptr;
  int cat_id = 0;                      // set by the carousel
  engine::Object* MoreRect = nullptr;  // "Start/more"
  bool IsStart = false;
  bool IsSelect = false;
  bool loadgameend = false;
  // Held by the screen but unused.
  std::string _Name;
  bool _Async = false;
  float lashenheight = 0.0f;

  void start_game();
  void SetMusic();
  void MoreGame();
  void ShowOffer();
  void SelectCatBtn();
  void ShowOrCloseMore(const std::string& str);
  void QuitGame();

  void ShowMusic();
  void testLangu();
  void SetIconAD();
  void OpenIconAD(int x, int y, int w, int h);
  void TestNetShowIcon();
  void TestHasAD();
  void starttonext();
  void StartOldGame();
  void SelectNewCat();

  void configure(const engine::Fields& fields) override;
  void start() override;
  void update() override;

 private:
  void PlaySound(int id);
  void setActive(const char* path, bool active);
  engine::Object& child(const char* path);
  void hostCall(const char* method, std::vector<std::string> args = {});
  // The music source of this screen (on "GameMusic").
  engine::AudioSource* musicSource();
  LoadAudioController* audio_ = nullptr;
};

}  // namespace mp
