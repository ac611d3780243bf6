// The seven-day sign-in's part of GameRoot: one reward per calendar day along a cycle of
// seven days, each day's reward drawn from the sign-in records of that day; after the
// seventh claim a new cycle with new rewards starts on the next day.
#pragma once
#include "engine/core/part.h"

namespace mp {

class GameRoot;
class SignReward;

class SignInPart : public engine::PartOf<GameRoot, SignInPart> {
 public:
  // At start: a claim waits when the last one was on an earlier calendar day (or never);
  // a finished cycle is drawn anew first. Then the panel is drawn.
  void SyncSignRewards();
  // The first cycle: the first record of each day, in the table's order.
  void SignReward();
  // A new cycle: one record of each day drawn at random.
  void RestSignRewards();
  // The claim button: pays today's day of the cycle, once.
  void GetSignBtn();
  // The main screen's sign-in button.
  void ShowSignReward();
  // Closes the open panel back to the main screen (the task list in the play room); the
  // chooser, the jigsaw and the sign-in panel all close this way.
  void CloseSignReward();
  // Whether today's reward waits to be taken.
  bool IsGetSign() const { return IsGetSign_; }
  // Creation: the sign-in panel binds its days and its claim buttons.
  void StartSignIn();

 protected:
  void bindSignInOperations();

 private:
  // The panel's component on "GameData"; an error names it when the scene has none.
  mp::SignReward& signRewardPanel();
  bool IsGetSign_ = false;
};

}  // namespace mp
