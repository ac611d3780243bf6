// A new game in the house with the guide over: needs as the test asks, the chosen
// kitten, and an animator that knows the care clips the rooms play.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "core/game_root.h"
#include "core/saved_state/new_game.h"
#include "core/saved_state/saved_keys.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "support/need_rates.h"
#include "support/test_world.h"

namespace rooms_test {

struct Needs {
  int play = 80, eat = 80, sleep = 80, bathe = 80, shit = 80;
};

class RoomHouse {
 public:
  explicit RoomHouse(Needs n = {}, int catId = 0, std::string language = "English") : tw(options(std::move(language))) {
    engine::PrefsStore& p = tw.prefs();
    mp::writeNewGame(p, catId);
    p.setInt(mp::keys::kNewPlayStep, 50);
    p.setInt(mp::keys::kStatePlay, n.play);
    p.setInt(mp::keys::kStateEat, n.eat);
    p.setInt(mp::keys::kStateSleep, n.sleep);
    p.setInt(mp::keys::kStateBathe, n.bathe);
    p.setInt(mp::keys::kStateShit, n.shit);
    // A timed reward taken just now keeps the gift box away.
    p.setString(mp::keys::kRewardsTime, std::to_string(static_cast<long long>(tw.clock().now())));
    tw.loadScene("playball");
    tw.frames(1);
    if (!mp::GameRoot::inst) throw std::runtime_error("the house has no game controller");
    testing_support::stillRates(root());
    tw.host().takeCalls();
    for (const std::string& e : tw.world().errors()) ADD_FAILURE() << "the house reported: " << e;
  }

  mp::GameRoot& root() { return *mp::GameRoot::inst; }
  mp::CatController& cat() { return *mp::CatController::inst; }
  mp::AnimationController& anim() { return *mp::AnimationController::inst; }
  bool shown(const std::string& path) { return tw.at(path).activeSelf(); }
  std::string text(const std::string& path) { return tw.at(path).require<engine::Text>().text(); }
  // The room branches now shown, as indexes of the controller's rooms.
  std::vector<int> roomsShown() {
    std::vector<int> out;
    for (int i = 0; i < 5; ++i)
      if (root().Rooms(i).activeSelf()) out.push_back(i);
    return out;
  }
  // Analytics tokens sent since the last look.
  std::vector<std::string> events() {
    std::vector<std::string> out;
    for (const auto& c : tw.host().takeCalls())
      if (c.method == "trackEvent") out.push_back(c.args.at(0));
    return out;
  }
  std::string catState() { return anim().CatAnim->currentStateName(); }

  testing_support::TestWorld tw;

 private:
  static testing_support::TestWorldOptions options(std::string language) {
    testing_support::TestWorldOptions o;
    o.language = std::move(language);
    return o;
  }
};

// Analytics tokens of the room events in content/eventtokens.json.
inline constexpr const char* kLivingRoomEnter = "e97ykd";
inline constexpr const char* kLoadSuccess = "mj8hnr";
inline constexpr const char* kKitchenEnter = "37ix9b";
inline constexpr const char* kBathtubEnter = "ed28ni";
inline constexpr const char* kBedroomEnter = "xv5z3g";
inline constexpr const char* kPlayRoomEnter = "ssdft0";

}  // namespace rooms_test
