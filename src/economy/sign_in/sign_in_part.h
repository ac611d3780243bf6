// The seven-day sign-in's part of GameRoot. The sign-in feature fills the empty operations
// (sign_in_part.cpp says which).
#pragma once
#include "engine/core/part.h"

namespace mp {

class GameRoot;

class SignInPart : public engine::PartOf<GameRoot, SignInPart> {
 public:
  // Seven-day sign-in: the panel's days.
  void SyncSignRewards();
  // Closes the open panel back to the main screen (the task list in the play room); the
  // chooser, the jigsaw and the sign-in panel all close this way.
  void CloseSignReward();
  // Seven-day sign-in: whether today's reward waits to be taken.
  bool IsGetSign() const;
  // Creation: the sign-in panel starts, when the scene has it.
  void StartSignIn();

 protected:
  void bindSignInOperations();
};

}  // namespace mp
