// A headless house for the controller's tests: a saved game at a chosen guide step and
// needs, the real content, and the house scene loaded and created.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "core/config/res.h"
#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "support/need_rates.h"
#include "support/test_world.h"

namespace house_test {

struct SavedGame {
  int guideStep = 50;
  int play = 80, eat = 80, sleep = 80, bathe = 80, shit = 80;
  int level = 1, exp = 0;
  bool rewardTaken = true;  // a timed reward was collected just now, so the gift box stays away
};

// The configuration tables are process-wide; tests that bend a row get them back afterwards.
class TablesGuard {
 public:
  TablesGuard() {
    mp::Res::LoadOnce(MP_SOURCE_DIR "/content");
    states_ = mp::Res::StateInfos;
    levels_ = mp::Res::PropertyInfos;
  }
  ~TablesGuard() {
    mp::Res::StateInfos = states_;
    mp::Res::PropertyInfos = levels_;
  }

 private:
  std::map<int, mp::StateInfo> states_;
  std::map<int, mp::PropertyInfo> levels_;
};

inline void writeSavedGame(engine::PrefsStore& p, const SavedGame& g, double now) {
  p.setString(mp::keys::kPlayerCat1, "cat1");
  p.setInt(mp::keys::kNewPlayStep, g.guideStep);
  p.setInt(mp::keys::kStatePlay, g.play);
  p.setInt(mp::keys::kStateEat, g.eat);
  p.setInt(mp::keys::kStateSleep, g.sleep);
  p.setInt(mp::keys::kStateBathe, g.bathe);
  p.setInt(mp::keys::kStateShit, g.shit);
  p.setInt(mp::keys::kPropertyLevel, g.level);
  p.setInt(mp::keys::kPropertyExp, g.exp);
  p.setInt(mp::keys::kCoinGolds, 0);
  p.setInt(mp::keys::kCoinMoney, 10);
  if (g.rewardTaken) p.setString(mp::keys::kRewardsTime, std::to_string(static_cast<long long>(now)));
}

class House {
 public:
  explicit House(SavedGame game = {}, testing_support::TestWorldOptions options = {},
                 const std::function<void(House&)>& beforeLoad = {}, bool cleanStart = true)
      : tw(options) {
    // Load the tables first so a test can bend them before the house starts.
    mp::Res::LoadOnce(tw.world().contentDir());
    writeSavedGame(tw.prefs(), game, tw.clock().now());
    if (beforeLoad) beforeLoad(*this);
    tw.loadScene("playball");
    tw.frames(1);  // the controller's creation runs with the first frame
    if (cleanStart)
      for (const std::string& e : tw.world().errors()) ADD_FAILURE() << "the house reported: " << e;
    if (!mp::GameRoot::inst) throw std::runtime_error("the house has no game controller");
  }
  mp::GameRoot& root() { return *mp::GameRoot::inst; }
  mp::CatController& cat() { return *mp::CatController::inst; }
  mp::AnimationController& anim() { return *mp::AnimationController::inst; }
  engine::PrefsStore& prefs() { return tw.prefs(); }
  // Freezes every decay rate except the ones a test sets.
  void stillRates() {
    auto& r = root();
    testing_support::stillRates(r);
  }
  testing_support::TestWorld tw;
};

}  // namespace house_test
