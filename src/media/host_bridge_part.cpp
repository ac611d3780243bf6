// What the house asks of the host bridge, and what the bridge hands back to the house.
#include "media/host_bridge_part.h"

#include "core/game_root.h"
#include "engine/core/world.h"
#include "media/game_pay.h"
#include "media/host_protocol.h"

namespace mp {

// Passes the house's analytics events and purchase queries to the world's GamePay, and gives that
// bridge five hooks through which its answers reach the house. Each hook looks up GameRoot::inst
// when it runs, so one called while no house exists does nothing, or reports no banner. Unlinking
// clears the same five.
void HostBridgePart::trackEvent(const std::string& flag) { GamePay::GetInstance(root().world()).trackEvent(flag); }

void HostBridgePart::queryPurchasesInApp() { GamePay::GetInstance(root().world()).queryPurchasesInApp(); }

void HostBridgePart::linkHostBridge() {
  GamePayHooks& hooks = GamePay::GetInstance(root().world()).hooks;
  hooks.isBannerAD = [] { return GameRoot::inst && GameRoot::inst->IsBannerAD(); };
  hooks.setBannerAD = [](bool up) {
    if (GameRoot::inst) GameRoot::inst->IsBannerAD(up);
  };
  hooks.SyncAfterPurchase = [] {
    if (!GameRoot::inst) return;
    GameRoot::inst->SyncCoins();
    GameRoot::inst->SyncFoodItems();
    GameRoot::inst->SyncToyCount();
  };
  hooks.IsHaveVideoCallBack = [](const std::string& str) {
    if (GameRoot::inst) GameRoot::inst->IsHaveVideoCallBack(str);
  };
  hooks.PlayVideoCallBack = [] {
    if (GameRoot::inst) GameRoot::inst->PlayVideoCallBack();
  };
}

void HostBridgePart::unlinkHostBridge() {
  // Looked up by name, because GamePay::GetInstance would make a new bridge if none were left at
  // teardown.
  engine::Object* bridge = root().world().findRoot(host::kCallbackObject);
  GamePay* pay = bridge ? bridge->get<GamePay>() : nullptr;
  if (!pay) return;
  // PhotoShare clears its own hooks, so they stay untouched here.
  pay->hooks.isBannerAD = nullptr;
  pay->hooks.setBannerAD = nullptr;
  pay->hooks.SyncAfterPurchase = nullptr;
  pay->hooks.IsHaveVideoCallBack = nullptr;
  pay->hooks.PlayVideoCallBack = nullptr;
}

}  // namespace mp
