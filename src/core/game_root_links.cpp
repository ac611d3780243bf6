// What the controller asks of the audio controller and of the host bridge, and what the
// bridge hands back to the controller.
#include "core/game_root.h"
#include "engine/core/world.h"
#include "host/audio/audio_controller.h"
#include "host/game_pay.h"

namespace mp {

void GameRoot::playSound(int id) { playGameSound(world(), id, 5.0f, false); }

void GameRoot::playMusic(int musicid, float voice) {
  if (!AudioController::inst) {
    world().reportError(describe() + ": no audio controller to play music " + std::to_string(musicid));
    return;
  }
  AudioController::inst->PlayMusic(musicid, voice);
}

void GameRoot::trackEvent(const std::string& flag) { GamePay::GetInstance(world()).trackEvent(flag); }

void GameRoot::queryPurchasesInApp() { GamePay::GetInstance(world()).queryPurchasesInApp(); }

// The bridge outlives the house, so its hooks reach the controller through `inst`.
void GameRoot::linkHostBridge() {
  GamePayHooks& hooks = GamePay::GetInstance(world()).hooks;
  hooks.isBannerAD = [] { return inst && inst->IsBannerAD; };
  hooks.setBannerAD = [](bool up) {
    if (inst) inst->IsBannerAD = up;
  };
  hooks.SyncAfterPurchase = [] {
    if (!inst) return;
    inst->SyncCoins();
    inst->SyncFoodItems();
    inst->SyncToyCount();
  };
}

void GameRoot::unlinkHostBridge() {
  engine::Object* bridge = world().findRoot("AndroidCallBack");
  GamePay* pay = bridge ? bridge->get<GamePay>() : nullptr;
  if (!pay) return;
  pay->hooks.isBannerAD = nullptr;
  pay->hooks.setBannerAD = nullptr;
  pay->hooks.SyncAfterPurchase = nullptr;
}

}  // namespace mp
