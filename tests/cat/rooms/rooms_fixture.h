// The test house with the guide over, needs as the test asks and the chosen kitten, its
// decay still and the host's calls of the start forgotten.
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
#include "support/test_house.h"

namespace rooms_test {

// The analytics token of an interstitial shown (content/eventtokens.json).
inline constexpr const char* kInterstitialShown = "uvp0bv";

struct Needs {
  int play = 80, eat = 80, sleep = 80, bathe = 80, shit = 80;
};

class RoomHouse {
 public:
  explicit RoomHouse(Needs n = {}, int catId = 0, std::string language = "English")
      : house(savedGame(n, catId), options(std::move(language))), tw(house.tw) {
    house.stillRates();
    tw.host().takeCalls();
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
  // The rooms' own events; the interstitial that every second room button shows reports
  // its advert apart.
  std::vector<std::string> events() {
    std::vector<std::string> out;
    for (const auto& c : tw.host().takeCalls())
      if (c.method == "trackEvent" && c.args.at(0) != rooms_test::kInterstitialShown) out.push_back(c.args.at(0));
    return out;
  }
  std::string catState() { return anim().CatAnim->currentStateName(); }

  testing_support::TestHouse house;
  testing_support::TestWorld& tw;

 private:
  static testing_support::SavedGame savedGame(const Needs& n, int catId) {
    testing_support::SavedGame g;
    g.catId = catId;
    g.play = n.play;
    g.eat = n.eat;
    g.sleep = n.sleep;
    g.bathe = n.bathe;
    g.shit = n.shit;
    return g;
  }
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
