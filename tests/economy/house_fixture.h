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
#include "support/test_house.h"

namespace economy_test {

class House : public ::testing::Test {
 protected:
  void open(const std::string& language = "Chinese", int guideStep = 50) {
    testing_support::SavedGame game;
    game.guideStep = guideStep;
    open(game, language);
  }
  void open(const testing_support::SavedGame& game, const std::string& language = "Chinese") {
    testing_support::TestWorldOptions o;
    o.language = language;
    house = std::make_unique<testing_support::TestHouse>(game, o, nullptr, true, [this](testing_support::TestHouse& h) {
      tw = &h.tw;
      if (giftBought) h.prefs().setInt(mp::keys::kSpecialGift, 1);
      addMissingPieces();
    });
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

  std::unique_ptr<testing_support::TestHouse> house;
  testing_support::TestWorld* tw = nullptr;  // the house's world
  // The special gift was bought long ago, so the shop opens without offering it.
  bool giftBought = false;
  std::string missing;
};

}  // namespace economy_test
