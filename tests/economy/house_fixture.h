// The house scene for the wallet and reward-popup tests, with the wallet's interface
// pieces in place and the controller reachable.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cat/cat_controller.h"
#include "core/config/res.h"
#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "economy/show_effect.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/core/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "support/test_world.h"

namespace economy_test {

// Keys of a game that has finished the tutorial, so the guide stays out of the way.
inline void seedFinishedGame(engine::PrefsStore& prefs) {
  prefs.setInt(mp::keys::kCoinGolds, 0);
  prefs.setInt(mp::keys::kCoinMoney, 10);
  prefs.setInt(mp::keys::kCoinMagic, 0);
  prefs.setInt(mp::keys::kNewPlayStep, 50);
  prefs.setInt(mp::keys::kPropertyLevel, 1);
  prefs.setInt(mp::keys::kPropertyExp, 0);
  for (const char* need : {"play", "eat", "sleep", "bathe", "shit"})
    prefs.setInt(std::string("cat1_state_") + need, 80);
}

class House : public ::testing::Test {
 protected:
  void open(const std::string& language = "Chinese", int guideStep = 50) {
    testing_support::TestWorldOptions o;
    o.language = language;
    tw = std::make_unique<testing_support::TestWorld>(o);
    seedFinishedGame(tw->prefs());
    tw->prefs().setInt(mp::keys::kNewPlayStep, guideStep);
    tw->loadScene("playball");
    addMissingPieces();
    tw->frames(1);
    EXPECT_TRUE(world().errors().empty()) << "the house did not start cleanly: " << world().errors().front();
  }

  // The wallet's pieces the scene does not carry yet, added the way the scene would, and
  // noted so one test can insist the scene itself has them.
  void addMissingPieces() {
    engine::Object& canvas = tw->at("Canvas");
    for (const char* piece : {"LevelUp", "BuyItemHint"}) {
      if (canvas.find(piece)) continue;
      missing += std::string(piece) + " ";
      world().resources().instantiate(std::string("Economy/") + piece, &canvas).setName(piece);
    }
    if (!tw->at("GameData").get<mp::ShowEffect>()) {
      missing += "ShowEffect ";
      tw->at("GameData").add<mp::ShowEffect>();
    }
    engine::Object& banner = tw->at("Canvas/GotShow");
    if (!banner.get<engine::CanvasGroup>()) {
      missing += "GotShow-CanvasGroup ";
      banner.add<engine::CanvasGroup>().alpha = 0;
    }
    engine::Object& counter = tw->at("Canvas/MainUI/gold/Image");
    if (!counter.get<engine::Animator>()) {
      missing += "gold-Animator ";
      counter.add<engine::Animator>().setController("gold_counter");
    }
  }
  engine::World& world() { return tw->world(); }
  engine::PrefsStore& prefs() { return tw->prefs(); }
  mp::GameRoot& root() { return *mp::GameRoot::inst; }
  mp::CatController& cat() { return tw->at("GameData").require<mp::CatController>(); }
  std::string text(const std::string& path) { return tw->at(path).require<engine::Text>().text(); }
  bool active(const std::string& path) { return tw->at(path).activeInHierarchy(); }
  int gold() { return prefs().getInt(mp::keys::kCoinGolds); }
  int gems() { return prefs().getInt(mp::keys::kCoinMoney); }

  // How often the clip has played since the world began.
  int played(const std::string& clip) {
    int n = 0;
    for (const auto& p : world().audio().played()) n += p.clip == clip;
    return n;
  }

  mp::ShowEffect& popup() { return tw->at("GameData").require<mp::ShowEffect>(); }

  std::unique_ptr<testing_support::TestWorld> tw;
  std::string missing;
};

}  // namespace economy_test
