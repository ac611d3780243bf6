// The seven-day sign-in; the panel's days come with the sign-in feature.
#include "economy/sign_in/sign_in_part.h"

#include "core/game_root.h"
#include "economy/economy_ops.h"
#include "engine/core/object.h"
#include "media/audio/sound_ids.h"

namespace mp {

namespace {
constexpr int kPlayRoom = 4;
}  // namespace

void SignInPart::bindSignInOperations() {
  root().bind(ops::kCloseSignReward, [this] { CloseSignReward(); });
}

void SignInPart::StartSignIn() {
  if (engine::Component* sign = root().object().component("SignReward")) sign->callOperation("StartSignReward");
}

// Seven-day sign-in: the panel's days.
void SignInPart::SyncSignRewards() {}
void SignInPart::CloseSignReward() {
  GameRoot& r = root();
  if (r.roomid() == kPlayRoom)
    r.canvasAt("Task").setActive(false);
  else
    r.ManagerUI(0);
  r.showBanner();
  r.isLockAction(true);
  r.playSound(sound::kPanelClose);
  r.DelMagicRewards();
}

// Seven-day sign-in: whether today's reward waits.
bool SignInPart::IsGetSign() const { return false; }

}  // namespace mp
