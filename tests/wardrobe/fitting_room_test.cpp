// The fitting room in the house: its lists and stage, what each entry offers, buying with
// gold and gems, putting clothes on and taking them off, and the house's kitten wearing
// them afterwards, also after a restart.
#include "wardrobe/fitting_room.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "economy/floating_labels.h"
#include "engine/physics/camera.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"
#include "support/test_house.h"
#include "wardrobe/cat_clothes.h"
#include "wardrobe/cloth_item.h"

namespace {

namespace fs = std::filesystem;
using testing_support::SavedGame;
using testing_support::TestHouse;

constexpr const char* kFitModel = "MainGame/Fit/FitCat/cat_model/";
constexpr const char* kHouseModel = "MainGame/AllGameObject/Cat/cat_model/";

class FittingRoomTest : public ::testing::Test {
 protected:
  void open(SavedGame game = {}, const TestHouse::Hook& beforeLoad = {}, engine::PrefsStore* store = nullptr,
            glm::ivec2 screen = {1920, 1080}) {
    house.reset();
    testing_support::TestWorldOptions o;
    o.prefs = store;
    o.screen = screen;
    house = std::make_unique<TestHouse>(game, o, beforeLoad);
  }
  engine::PrefsStore& prefs() { return house->prefs(); }
  mp::FittingRoom& room() { return house->tw.at("Canvas/Fitting Room").require<mp::FittingRoom>(); }
  void show() {
    room().ShowFittingRoom();
    house->tw.frames(1);
  }
  // Entry cid (from 1) of a slot's list.
  mp::ClothItem& entry(int type, int cid) {
    auto& list = type == 1   ? room().all_shirt
                 : type == 2 ? room().all_hat
                 : type == 3 ? room().all_necklace
                 : type == 4 ? room().all_glass
                             : room().all_shoe;
    return *list.at(static_cast<size_t>(cid - 1));
  }
  // The player picks the entry's tab, then the entry.
  void press(mp::ClothItem& e) {
    house->tw.click("Canvas/Fitting Room/card/tabs/tab" + std::to_string(e.type));
    house->tw.frames(1);
    e.object().require<engine::Button>().click();
    house->tw.frames(1);
  }
  bool active(const std::string& path) { return house->tw.at(path).activeInHierarchy(); }
  std::unique_ptr<TestHouse> house;
};

TEST_F(FittingRoomTest, OpeningShowsTheStageAndTheListsAndClosingGivesTheHouseBack) {
  open();
  engine::Object& camera = house->tw.at("CameraRig/Main Camera");
  const glm::vec3 houseView = camera.position();
  ASSERT_TRUE(house->tw.at("MainGame/AllGameObject/sleep_room/woshi/woshi_yigui01/yiguitt").activeSelf());
  show();
  for (int type = 1; type <= 5; ++type) EXPECT_NO_THROW(entry(type, 6)) << "slot " << type;
  EXPECT_TRUE(active("Canvas/Fitting Room"));
  EXPECT_TRUE(active("MainGame/Fit"));
  EXPECT_EQ(house->cat().CatStateAnima, 103);
  EXPECT_FALSE(house->root().isLockAction());
  EXPECT_TRUE(engine::sameRotation(camera.rotation(), house->tw.at("MainGame/Fit/FitView").rotation()));
  // The wardrobe's hint goes for good.
  EXPECT_FALSE(house->tw.at("MainGame/AllGameObject/sleep_room/woshi/woshi_yigui01/yiguitt").activeSelf());
  EXPECT_EQ(prefs().getInt("cat1_yigui_tt"), 1);
  // Tab 1 and its list, sliding in from above for about a second.
  EXPECT_TRUE(active("Canvas/Fitting Room/card/tabs/tab1/SelectY"));
  EXPECT_FALSE(active("Canvas/Fitting Room/card/tabs/tab2/SelectY"));
  EXPECT_TRUE(active("Canvas/Fitting Room/card/Lists/ClothMove/shirt"));
  EXPECT_FALSE(active("Canvas/Fitting Room/card/Lists/ClothMove/hat"));
  engine::Object& move = house->tw.at("Canvas/Fitting Room/card/Lists/ClothMove");
  EXPECT_GT(move.localPosition().y, 1000.0f);
  house->tw.wait(1.1);
  EXPECT_EQ(move.localPosition().y, 0.0f);
  // A long frame lands it in its place too, not past it.
  room().SelectType(2);
  house->tw.world().step(0.8);
  house->tw.world().step(0.8);
  EXPECT_EQ(move.localPosition().y, 0.0f);
  room().SelectType(1);
  room().FitItemId = 1;

  house->tw.click("Canvas/Fitting Room/card/tabs/tab4");
  house->tw.frames(1);
  EXPECT_EQ(room().FitItemId, 4);
  EXPECT_TRUE(active("Canvas/Fitting Room/card/Lists/ClothMove/glass"));
  EXPECT_FALSE(active("Canvas/Fitting Room/card/Lists/ClothMove/shirt"));

  house->tw.click("Canvas/Fitting Room/card/close");
  house->tw.frames(1);
  EXPECT_FALSE(active("Canvas/Fitting Room"));
  EXPECT_FALSE(active("MainGame/Fit"));
  EXPECT_EQ(house->cat().CatStateAnima, 0);
  EXPECT_TRUE(house->root().isLockAction());
  EXPECT_TRUE(engine::samePosition(camera.position(), houseView));
  // A second opening refreshes the same entries rather than adding more.
  show();
  EXPECT_EQ(room().all_hat.size(), 6u);
  EXPECT_EQ(house->tw.at("Canvas/Fitting Room/card/Lists/ClothMove/hat/Viewport/Content").childCount(), 6u);
}

// A list sliding in shows only in its own place on the card: nothing of it passes over the
// tabs, the title or the house above the card on its way down.
TEST_F(FittingRoomTest, ASlidingListShowsOnlyInItsPlace) {
  open();
  show();
  house->tw.wait(1.1);
  engine::Object& move = house->tw.at("Canvas/Fitting Room/card/Lists/ClothMove");
  const engine::ScreenRect place = engine::screenRect(move);
  house->tw.click("Canvas/Fitting Room/card/tabs/tab2");
  house->tw.wait(0.75);
  ASSERT_GT(move.localPosition().y, 0.0f) << "still sliding";
  int shown = 0;
  std::function<void(const engine::Object&)> check = [&](const engine::Object& o) {
    if (!o.activeInHierarchy()) return;
    if (o.hasRect() && o.get<engine::Graphic>()) {
      engine::ScreenRect r = engine::screenRect(o);
      if (const auto clip = engine::clipRect(o)) r = r.intersect(*clip);
      if (r.size().x > 0 && r.size().y > 0) {
        ++shown;
        EXPECT_TRUE(place.contains(r.min + 0.5f) && place.contains(r.max - 0.5f))
            << o.path() << " shows outside the list";
      }
    }
    for (const auto& c : o.children()) check(*c);
  };
  check(move);
  EXPECT_GT(shown, 0) << "the sliding list shows something already";
}

// The whole stage kitten shows beside the panel on every window shape: each of its parts
// lies in front of the camera, inside the window and left of the panel's card.
TEST_F(FittingRoomTest, TheStageKittenShowsWholeBesideThePanel) {
  for (glm::ivec2 screen : {glm::ivec2{1024, 768}, {1600, 1200}, {1680, 1050}, {1280, 720}, {2560, 1080}}) {
    open({}, {}, nullptr, screen);
    show();
    const std::string shape = std::to_string(screen.x) + "x" + std::to_string(screen.y);
    const engine::Camera* camera = engine::Camera::main(house->tw.world());
    ASSERT_NE(camera, nullptr);
    const float cardLeft = engine::screenRect(house->tw.at("Canvas/Fitting Room/card")).min.x;
    const float margin = screen.x * 0.02f;
    int parts = 0;
    std::function<void(const engine::Object&)> check = [&](const engine::Object& o) {
      if (!o.activeInHierarchy()) return;
      if (o.get<engine::MeshRenderer>()) {
        ++parts;
        const glm::vec3 p = camera->worldToScreenPoint(o.position(), glm::vec2(screen));
        EXPECT_GT(p.z, 0.0f) << shape << ": " << o.path() << " is behind the camera";
        EXPECT_GE(p.x, margin) << shape << ": " << o.path() << " is cut off on the left";
        EXPECT_LE(p.x, cardLeft - margin) << shape << ": " << o.path() << " stands under the panel";
        EXPECT_GE(p.y, margin) << shape << ": " << o.path() << " is cut off below";
        EXPECT_LE(p.y, screen.y - margin) << shape << ": " << o.path() << " is cut off above";
      }
      for (const auto& c : o.children()) check(*c);
    };
    check(house->tw.at("MainGame/Fit/FitCat"));
    EXPECT_GT(parts, 5) << shape;
    // The kitten stands a fifth of the way across, in the middle of the part the panel
    // leaves free, on a narrow window too.
    const glm::vec3 middle = house->tw.at("MainGame/Fit/FitCat").position() + glm::vec3(0.0f, 0.95f, 0.0f);
    EXPECT_NEAR(camera->worldToScreenPoint(middle, glm::vec2(screen)).x / screen.x, 0.21f, 0.01f) << shape;
  }
}

// A window resized while the room is open shows the stage as one opened at that size, and
// closing it still gives the house its own view back.
TEST_F(FittingRoomTest, AResizedWindowPlacesTheStageAsOneOpenedAtThatSize) {
  open({}, {}, nullptr, {1024, 768});
  show();
  const glm::vec3 opened = house->tw.at("CameraRig/Main Camera").position();
  open({}, {}, nullptr, {1280, 720});
  const glm::vec3 houseView = house->tw.at("CameraRig/Main Camera").position();
  show();
  house->tw.world().setScreenSize({1024, 768});
  house->tw.frames(1);
  const glm::vec3 resized = house->tw.at("CameraRig/Main Camera").position();
  EXPECT_LT(glm::distance(resized, opened), 1e-4f) << resized.x << " against " << opened.x;
  room().CloseFittingRoom();
  EXPECT_LT(glm::distance(house->tw.at("CameraRig/Main Camera").position(), houseView), 1e-4f);
}

TEST_F(FittingRoomTest, ABusyKittenKeepsTheRoomShut) {
  open();
  house->cat().CatStateAnima = 1;  // asleep, say
  show();
  EXPECT_FALSE(active("Canvas/Fitting Room"));
  EXPECT_FALSE(active("MainGame/Fit"));
  EXPECT_EQ(house->cat().CatStateAnima, 1);
  // The tooltip says why, in the words of every refused tap.
  EXPECT_EQ(mp::ToolTip::instance->mText->text(), "小猫正忙着呢，等一会儿再带它去吧");
  EXPECT_FLOAT_EQ(mp::ToolTip::instance->mCanvasGroup->alpha, 1.0f);
}

TEST_F(FittingRoomTest, EachEntryShowsWhatItTakesToWearIt) {
  // The skirts: free from level 1, 200 gold from 2, 400 gold from 5, 20 gems from 8, 800
  // gold from 12, 40 gems from 15. The kitten is at level 5, owns the sixth and wears the
  // second.
  SavedGame game;
  game.level = 5;
  open(game, [](TestHouse& h) {
    h.prefs().setInt("cat1_colth_1_6", 1);
    h.prefs().setInt("cat1_colth_1_2", 1);
    h.prefs().setInt("cat1_clothon_1", 1);
  });
  ASSERT_FALSE(prefs().hasKey("cat1_colth_1_1"));
  show();
  struct Case {
    int cid;
    mp::ClothItem::State state;
    const char* mark;  // the one state mark shown, or none
    const char* words;
  };
  const Case cases[] = {
      {1, mp::ClothItem::Owned, nullptr, nullptr},         {2, mp::ClothItem::Worn, "State_Select", nullptr},
      {3, mp::ClothItem::ForSale, "State_Gold", "400"},    {4, mp::ClothItem::Locked, "State_Locked", "LV.8"},
      {5, mp::ClothItem::Locked, "State_Locked", "LV.12"}, {6, mp::ClothItem::Owned, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    mp::ClothItem& e = entry(1, c.cid);
    EXPECT_EQ(e.state, c.state) << "skirt " << c.cid;
    for (const char* mark : {"State_Select", "State_Locked", "State_Gold", "State_Stone"})
      EXPECT_EQ(e.object().at(mark).activeSelf(), c.mark && std::string(c.mark) == mark)
          << "skirt " << c.cid << " " << mark;
    if (c.words) {
      const std::string text =
          std::string(c.mark) == "State_Gold" ? "State_Gold/Gold_Text" : "State_Locked/Locked_Text";
      EXPECT_EQ(e.object().at(text).require<engine::Text>().text(), c.words) << "skirt " << c.cid;
    }
  }
  // The free piece became the player's when it first showed; the others are noted unowned.
  EXPECT_EQ(prefs().getInt("cat1_colth_1_1"), 1);
  EXPECT_EQ(prefs().getInt("cat1_colth_1_3"), 0);
  EXPECT_TRUE(prefs().hasKey("cat1_colth_1_3"));
  EXPECT_EQ(entry(2, 4).object().at("State_Locked/Locked_Text").require<engine::Text>().text(), "LV.8");
}

TEST_F(FittingRoomTest, BuyingSpendsOnlyWhatTheBalanceCovers) {
  struct Case {
    const char* what;
    int type, cid, gold, gems;
    bool bought;
    int goldAfter, gemsAfter;
    const char* dialogRow;
  };
  const Case cases[] = {
      {"a knit cap, one coin short", 2, 2, 199, 10, false, 199, 10, "Canvas/TextHint/TextHint/BuyGold"},
      {"a knit cap, exactly paid", 2, 2, 200, 10, true, 0, 10, nullptr},
      {"heart glasses, one gem short", 4, 4, 500, 19, false, 500, 19, "Canvas/TextHint/TextHint/BuyStone"},
      {"heart glasses, exactly paid", 4, 4, 500, 20, true, 500, 0, nullptr},
  };
  for (const Case& c : cases) {
    SavedGame game;
    game.level = 10;
    game.gold = c.gold;
    game.gems = c.gems;
    open(game);
    show();
    mp::ClothItem& e = entry(c.type, c.cid);
    ASSERT_EQ(e.state, mp::ClothItem::ForSale) << c.what;
    press(e);
    EXPECT_EQ(prefs().getInt("cat1_coin_golds"), c.goldAfter) << c.what;
    EXPECT_EQ(prefs().getInt("cat1_coin_money"), c.gemsAfter) << c.what;
    const std::string owned = "cat1_colth_" + std::to_string(c.type) + "_" + std::to_string(c.cid);
    EXPECT_EQ(prefs().getInt(owned), c.bought ? 1 : 0) << c.what;
    EXPECT_EQ(e.state, c.bought ? mp::ClothItem::Owned : mp::ClothItem::ForSale) << c.what;
    if (c.dialogRow) {
      EXPECT_TRUE(active(c.dialogRow)) << c.what;
    }
    if (c.bought) {
      EXPECT_EQ(house->tw.at("Canvas/MainUI/gold/Text").require<engine::Text>().text(), std::to_string(c.goldAfter));
      // Buying does not dress: the piece goes on with the next press.
      EXPECT_EQ(prefs().getInt("cat1_clothon_" + std::to_string(c.type)), -1) << c.what;
    }
  }
}

TEST_F(FittingRoomTest, PressingPutsOnAndTakesOffAndTheHouseKittenWearsItAfterARestart) {
  std::string tmpl = (fs::temp_directory_path() / "mp-wardrobe-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const fs::path dir = tmpl;
  {
    engine::SqlitePrefsStore store(dir);
    open({}, {}, &store);
    EXPECT_EQ(prefs().getInt("cat1_clothon_2"), -1);  // the kitten came in wearing nothing
    show();
    mp::ClothItem& strawHat = entry(2, 1);
    ASSERT_EQ(strawHat.state, mp::ClothItem::Owned);
    press(strawHat);
    EXPECT_EQ(prefs().getInt("cat1_clothon_2"), 0);
    EXPECT_EQ(strawHat.state, mp::ClothItem::Worn);
    EXPECT_TRUE(active(std::string(kFitModel) + "Hats/hat_0"));
    press(strawHat);
    EXPECT_EQ(prefs().getInt("cat1_clothon_2"), -1);
    EXPECT_EQ(strawHat.state, mp::ClothItem::Owned);
    EXPECT_FALSE(active(std::string(kFitModel) + "Hats/hat_0"));
    // Round glasses and a bell collar on, and back to the house.
    press(entry(4, 1));
    press(entry(3, 1));
    EXPECT_TRUE(active(std::string(kFitModel) + "Necklaces/look_0"));
    EXPECT_EQ(house->tw.at(std::string(kFitModel) + "Necklaces/collar").require<engine::MeshRenderer>().texture,
              "FitRoom/png/Necklace_0");
    EXPECT_FALSE(active(std::string(kHouseModel) + "Glasses/glasses_0"));
    house->tw.click("Canvas/Fitting Room/card/close");
    house->tw.frames(1);
    EXPECT_TRUE(active(std::string(kHouseModel) + "Glasses/glasses_0"));
    EXPECT_TRUE(active(std::string(kHouseModel) + "Necklaces"));
    house.reset();
  }
  engine::SqlitePrefsStore again(dir);
  open({}, {}, &again);
  EXPECT_TRUE(active(std::string(kHouseModel) + "Glasses/glasses_0"));
  EXPECT_TRUE(active(std::string(kHouseModel) + "Necklaces/look_0"));
  EXPECT_FALSE(active(std::string(kHouseModel) + "Hats/hat_0"));
  // The wardrobe's star stays away in the bedroom of a later visit.
  house->root().GoToSleepRoom();
  house->tw.frames(2);
  EXPECT_FALSE(house->tw.at("MainGame/AllGameObject/sleep_room/woshi/woshi_yigui01/yiguitt").activeSelf());
  house.reset();
  fs::remove_all(dir);
}

TEST_F(FittingRoomTest, TheModelShowsOnlyPiecesItHas) {
  open();
  mp::CatClothes& cat = house->tw.at("MainGame/AllGameObject/Cat").require<mp::CatClothes>();
  const std::string model = kHouseModel;
  struct Case {
    int type, id;
    const char* shown;   // the piece that shows, or none
    const char* hidden;  // a piece that must not
  };
  const Case cases[] = {
      {2, 3, "Hats/hat_3", "Hats/hat_0"},
      {2, 6, nullptr, "Hats/hat_5"},
      {2, 20, nullptr, "Hats/hat_3"},
      {1, 4, "Shirts", nullptr},
      {1, 15, "Shirts", nullptr},
      {1, 16, nullptr, "Shirts"},
      {5, 2, "Shoes/look_2", "Shoes/look_1"},
      {5, 20, nullptr, "Shoes"},
      {4, 5, "Glasses/glasses_5", nullptr},
  };
  for (const Case& c : cases) {
    cat.dress(c.type, c.id);
    if (c.shown) {
      EXPECT_TRUE(active(model + c.shown)) << c.type << "/" << c.id;
    }
    if (c.hidden) {
      EXPECT_FALSE(active(model + c.hidden)) << c.type << "/" << c.id;
    }
  }
  // The skirt's texture follows the index; a monocle's both parts take its texture.
  cat.dress(1, 4);
  EXPECT_EQ(house->tw.at(model + "Shirts/skirt").require<engine::MeshRenderer>().texture, "FitRoom/png/Skirt_4");
  EXPECT_EQ(house->tw.at(model + "Glasses/glasses_5/Glasses_2").require<engine::MeshRenderer>().texture,
            "FitRoom/png/Glasses_5");
}

}  // namespace
