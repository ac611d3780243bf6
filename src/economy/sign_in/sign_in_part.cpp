// The seven-day sign-in; the panel's days come with the sign-in feature.
#include "economy/sign_in/sign_in_part.h"

#include "core/game_root.h"
#include "engine/core/object.h"

namespace mp {

void SignInPart::StartSignIn() {
  if (engine::Component* sign = root().object().component("SignReward")) sign->callOperation("StartSignReward");
}

// Seven-day sign-in: the panel's days.
void SignInPart::SyncSignRewards() {}
// Seven-day sign-in: closing the panel back to the main screen.
void SignInPart::CloseSignReward() {}

}  // namespace mp
