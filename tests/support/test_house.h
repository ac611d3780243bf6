// The one headless house of the game's tests: a saved game written by the new-game writer
// and then bent the way a test asks, the real content, and the house scene loaded and made.
// Header only: the engine's tests link tests/support/ without the game.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "core/config/res.h"
#include "core/game_root.h"
#include "core/saved_state/new_game.h"
#include "core/saved_state/saved_keys.h"
#include "support/need_rates.h"
#include "support/test_world.h"

namespace testing_support {

// What a test's saved game differs in from a new game: the guide over, the needs at 80.
struct SavedGame {
  int catId = 0;
  int guideStep = 50;
  int play = 80, eat = 80, sleep = 80, bathe = 80, shit = 80;
  int level = 1, exp = 0;
  int gold = 0, gems = 10;
  bool rewardTaken = true;  // a timed reward was collected just now, so the gift box stays away
  bool signedIn = true;     // today's sign-in was taken just now, so its panel stays shut
};

inline void writeSavedGame(engine::PrefsStore& p, const SavedGame& g, double now) {
  mp::writeNewGame(p, g.catId);
  p.setInt(mp::keys::kNewPlayStep, g.guideStep);
  p.setInt(mp::keys::kStatePlay, g.play);
  p.setInt(mp::keys::kStateEat, g.eat);
  p.setInt(mp::keys::kStateSleep, g.sleep);
  p.setInt(mp::keys::kStateBathe, g.bathe);
  p.setInt(mp::keys::kStateShit, g.shit);
  p.setInt(mp::keys::kPropertyLevel, g.level);
  p.setInt(mp::keys::kPropertyExp, g.exp);
  p.setInt(mp::keys::kCoinGolds, g.gold);
  p.setInt(mp::keys::kCoinMoney, g.gems);
  if (g.rewardTaken) p.setString(mp::keys::kRewardsTime, std::to_string(static_cast<long long>(now)));
  if (g.signedIn) {
    p.setString(mp::keys::kSignRewardGotTime, std::to_string(static_cast<long long>(now)));
    p.setInt(mp::keys::kSignRewardGot, 1);
  }
}

class TestHouse {
 public:
  using Hook = std::function<void(TestHouse&)>;

  // beforeLoad runs once the saved game is written, beforeStart once the scene is loaded
  // and before the first frame, in which the controller is made. A clean start fails the
  // test on any error the start reports.
  explicit TestHouse(SavedGame game = {}, TestWorldOptions options = {}, const Hook& beforeLoad = {},
                     bool cleanStart = true, const Hook& beforeStart = {})
      : tw(options) {
    // The tables first, so a test can bend them before the house starts.
    mp::Res::LoadOnce(tw.world().contentDir());
    writeSavedGame(tw.prefs(), game, tw.clock().now());
    if (beforeLoad) beforeLoad(*this);
    tw.loadScene("playball");
    if (beforeStart) beforeStart(*this);
    tw.frames(1);
    if (cleanStart)
      for (const std::string& e : tw.world().errors()) ADD_FAILURE() << "the house reported: " << e;
    if (!mp::GameRoot::inst) throw std::runtime_error("the house has no game controller");
  }

  mp::GameRoot& root() { return *mp::GameRoot::inst; }
  mp::CatController& cat() { return *mp::CatController::inst; }
  mp::AnimationController& anim() { return *mp::AnimationController::inst; }
  engine::PrefsStore& prefs() { return tw.prefs(); }
  // Freezes every decay rate except the ones a test sets.
  void stillRates() { testing_support::stillRates(root()); }

  TestWorld tw;
};

}  // namespace testing_support
