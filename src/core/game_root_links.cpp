// What the controller asks of the audio controller and of the host bridge.
#include "core/game_root.h"
#include "engine/core/world.h"
#include "host/audio/audio_controller.h"

namespace mp {

void GameRoot::playSound(int id) { playGameSound(world(), id, 5.0f, false); }

void GameRoot::playMusic(int musicid, float voice) {
  if (!AudioController::inst) {
    world().reportError(describe() + ": no audio controller to play music " + std::to_string(musicid));
    return;
  }
  AudioController::inst->PlayMusic(musicid, voice);
}

// The host bridge sends these once it is in the game.
void GameRoot::trackEvent(const std::string&) {}
void GameRoot::queryPurchasesInApp() {}

}  // namespace mp
