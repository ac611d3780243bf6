// The mini-games' part of GameRoot: the chooser at the arcade machines, the way into the
// two arcade scenes and back into the house, and the panel that asks before leaving.
#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/core/part.h"

namespace engine {
class Object;
}

namespace mp {

class GameRoot;

class MiniGamesPart : public engine::PartOf<GameRoot, MiniGamesPart> {
 public:
  // Arrival in the house: the living room, its bars, its music and the kitten in place.
  void GoToGameScence();
  // The back key in the house: the leave-the-game prompt, made on first use.
  void ShowLittleGameReturn();
  // The chooser's buttons: the space shooter, whack-a-mouse, and closing it.
  void GoToMiNiGame();
  void GoToHitMouseGame();
  void CloseLittleGame();
  // A touch on the arcade machines in the living room opens the chooser.
  void OpenLittleGame();
  // A touch on "GoToJigsaw" opens the jigsaw.
  void OpenJigsaw();

  // The host's answer whether a native advert is ready, for the return panel's layout.
  void nativeAdvertAnswer(const std::string& ready);

  bool fristGameReturn() const { return fristGameReturn_; }
  engine::Object* GameReturn() const { return GameReturn_.get(); }

 protected:
  void bindMiniGamesOperations();
  void bindMiniGamesScene();

 private:
  void goToScene(const char* scene);
  bool fristGameReturn_ = false;
  engine::Handle<engine::Object> GameReturn_;
};

}  // namespace mp
