// The seven-day sign-in's part of GameRoot. The sign-in feature fills the empty operations
// (sign_in_part.cpp says which).
#pragma once
#include "engine/core/part.h"

namespace mp {

class GameRoot;

class SignInPart : public engine::PartOf<GameRoot, SignInPart> {
 public:
  // Seven-day sign-in: the panel's days, and closing it back to the main screen.
  void SyncSignRewards();
  void CloseSignReward();
  // Creation: the sign-in panel starts, when the scene has it.
  void StartSignIn();
};

}  // namespace mp
