// The controller's side of the reward popup: the gold popup of the host's rewards and
// the short "got it" banner.
#include <algorithm>

#include "core/game_root.h"
#include "economy/economy_links.h"
#include "economy/economy_ops.h"
#include "economy/show_effect.h"
#include "economy/wallet_part.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "media/audio/sound_ids.h"

namespace mp {

void WalletPart::ShowGotGoldBox(int count, int playcount) {
  // Item 1 is gold, the same id as in the pending entry "1&30".
  root().object().require<ShowEffect>().ShowEffects(ShowEffect::kItem, 1, count, playcount);
}

void WalletPart::GotItFinish() {
  // The flag only sets the direction of the fade; FadeGotItBanner moves the alpha frame by frame.
  // After four seconds WaitCloseGotIt drops the flag and the banner fades out.
  IsGotItemFinish_ = true;
  playEconomySound(root().world(), sound::kGotItFinish);
  root().invoke(ops::kWaitCloseGotIt, 4.0);
}

void WalletPart::WaitCloseGotIt() { IsGotItemFinish_ = false; }

void WalletPart::FadeGotItBanner(double dt) {
  if (!GotItGameObject)
    throw engine::EngineError("GameRoot.GotItGameObject is not bound: the scene needs \"Canvas/GotShow\"");
  auto& group = GotItGameObject->require<engine::CanvasGroup>();
  // The banner appears three times as fast as it goes: a dt of 0.1 adds 0.3 or takes away 0.1, so
  // it is full after a third of a second and gone after one. The clamp keeps the alpha from
  // running past either end.
  float change = static_cast<float>((IsGotItemFinish_ ? 3.0 : -1.0) * dt);
  group.alpha = std::clamp(group.alpha + change, 0.0f, 1.0f);
}

void WalletPart::bindWalletOperations() {
  GameRoot& r = root();
  r.bind("SyncCoins", [this] { SyncCoins(); });
  r.bind("GoldLess", [this] { GoldLess(); });
  r.bind("StoneLess", [this] { StoneLess(); });
  r.bind("PlayVideoLess", [this] { PlayVideoLess(); });
  r.bind("FristOpenHint", [this] { FristOpenHint(); });
  r.bind("CloseShopGolds", [this] { CloseShopGolds(); });
  r.bind("GotItFinish", [this] { GotItFinish(); });
  // GotItFinish invokes this operation by name, so both must use the same constant.
  r.bind(ops::kWaitCloseGotIt, [this] { WaitCloseGotIt(); });
}

}  // namespace mp
