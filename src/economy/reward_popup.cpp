// The controller's side of the reward popup: the gold popup of the host's rewards and
// the short "got it" banner.
#include <algorithm>

#include "core/game_root.h"
#include "economy/economy_links.h"
#include "economy/economy_ops.h"
#include "economy/show_effect.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace mp {

void GameRoot::ShowGotGoldBox(int count, int playcount) {
  object().require<ShowEffect>().ShowEffects(ShowEffect::kItem, 1, count, playcount);
}

void GameRoot::GotItFinish() {
  IsGotItemFinish = true;
  playEconomySound(world(), 74);
  invoke(ops::kWaitCloseGotIt, 4.0);
}

void GameRoot::WaitCloseGotIt() { IsGotItemFinish = false; }

void GameRoot::FadeGotItBanner(double dt) {
  if (!GotItGameObject)
    throw engine::EngineError("GameRoot.GotItGameObject is not bound: the scene needs \"Canvas/GotShow\"");
  auto& group = GotItGameObject->require<engine::CanvasGroup>();
  float change = static_cast<float>((IsGotItemFinish ? 3.0 : -1.0) * dt);
  group.alpha = std::clamp(group.alpha + change, 0.0f, 1.0f);
}

void GameRoot::bindWalletOperations() {
  bind("SyncCoins", [this] { SyncCoins(); });
  bind("GoldLess", [this] { GoldLess(); });
  bind("StoneLess", [this] { StoneLess(); });
  bind("PlayVideoLess", [this] { PlayVideoLess(); });
  bind("FristOpenHint", [this] { FristOpenHint(); });
  bind("CloseShopGolds", [this] { CloseShopGolds(); });
  bind("GotItFinish", [this] { GotItFinish(); });
  bind(ops::kWaitCloseGotIt, [this] { WaitCloseGotIt(); });
}

}  // namespace mp
