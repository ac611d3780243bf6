// The loading screen's caption and count, and the canvas fit of the house.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "core/start/app_cache.h"
#include "engine/core/scene_file.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "support/test_world.h"

namespace {

using testing_support::TestWorld;
using testing_support::TestWorldOptions;

// What one frame showed. The entry added after a switch has an empty text and a slider of 0,
// because the loading screen's objects are not read any more.
struct Shown {
  std::string text;
  float slider;
  std::string scene;
};

// Records one entry per frame until the scene changes, or 600 entries if it never does.
// NextSceneName is set before the load and put back to "playball" afterwards, since it is static
// and outlives this world.
std::vector<Shown> loadThrough(TestWorld& tw, const std::string& next) {
  mp::AppCache::NextSceneName = next;
  tw.loadScene("LoadingMini");
  std::vector<Shown> shown;
  for (int i = 0; i < 600; ++i) {
    tw.frames(1);
    // Checked before the caption is looked up, because after a switch the current scene is no
    // longer the one holding these paths.
    if (tw.world().scenes().current() != "LoadingMini") {
      shown.push_back({"", 0, tw.world().scenes().current()});
      break;
    }
    shown.push_back({tw.at("Canvas/Slider/LoadingText").require<engine::Text>().text(),
                     tw.at("Canvas/Slider").require<engine::Slider>().value(), "LoadingMini"});
    // The scene is read on its own thread: give it a moment of real time.
    if (i < 3) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  mp::AppCache::NextSceneName = "playball";
  return shown;
}

TEST(LoadingScreen, ShowsSeventyThenCountsOnePerFrameToAHundredAndSwitches) {
  TestWorld tw;
  auto shown = loadThrough(tw, "loading");
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().scene, "loading");
  size_t i = 0;
  // How many frames the reading takes depends on the thread, so any number of them may come before
  // 70%.
  while (i < shown.size() && shown[i].text != "70%") {
    // While reading, the real progress (below 90 %) shows.
    const int percent = std::stoi(shown[i].text);
    EXPECT_LT(percent, 90) << shown[i].text;
    ++i;
  }
  ASSERT_LT(i, shown.size()) << "70% never showed";
  EXPECT_FLOAT_EQ(shown[i].slider, 0.7f);
  // Thirty frames, 71 to 100, with no value skipped or repeated. Afterwards i is the entry for
  // 100%, and just the entry for the switch may follow it.
  for (int percent = 71; percent <= 100; ++percent) {
    ++i;
    ASSERT_LT(i, shown.size());
    EXPECT_EQ(shown[i].text, std::to_string(percent) + "%");
    EXPECT_FLOAT_EQ(shown[i].slider, percent / 100.0f);
  }
  // The frame after 100% the loaded scene replaces the loading screen.
  EXPECT_EQ(i + 2, shown.size());
  EXPECT_EQ(tw.world().scenes().current(), "loading");
}

TEST(LoadingScreen, CaptionFollowsTheLanguage) {
  for (auto [language, sprite] :
       {std::pair{"Chinese", "LoadWord/loading_word_c"}, {"English", "LoadWord/loading_word"}}) {
    TestWorldOptions o;
    o.language = language;
    TestWorld tw(o);
    mp::AppCache::NextSceneName = "loading";
    tw.loadScene("LoadingMini");
    tw.frames(1);
    EXPECT_EQ(tw.at("Canvas/LoadWord").require<engine::Image>().sprite(), sprite);
    mp::AppCache::NextSceneName = "playball";
  }
}

TEST(LoadingScreen, AMissingNextSceneIsReportedAndTheScreenStays) {
  TestWorld tw;
  auto shown = loadThrough(tw, "no_such_scene");
  EXPECT_EQ(tw.world().scenes().current(), "LoadingMini");
  bool reported = false;
  // Other errors may be recorded too, so one that names the scene is enough.
  for (auto& e : tw.world().errors()) reported |= e.find("no_such_scene") != std::string::npos;
  EXPECT_TRUE(reported);
}

TEST(CanvasFit, WideScreensWidenThePlayRoomAndMatchByHeight) {
  struct Case {
    glm::ivec2 screen;
    float playroomX, match;
  };
  // Widening and matching are independent: 2560x1600 (ratio 1.6) widens the room to 1.2 but keeps
  // match 0, while 1920x1080 (about 1.78) keeps width 1.0 and gets match 1.
  for (const Case& c : {Case{{1920, 1080}, 1.0f, 1.0f}, Case{{2400, 1080}, 1.2f, 1.0f}, Case{{1600, 1200}, 1.0f, 0.0f},
                        Case{{2560, 1600}, 1.2f, 0.0f}, Case{{1440, 1080}, 1.0f, 0.0f}}) {
    TestWorldOptions o;
    o.screen = c.screen;
    TestWorld tw(o);
    // A canvas with one child is enough here; the playroom path must name that child, whose scale
    // is checked below.
    auto doc = nlohmann::json::parse(R"({"name": "Canvas", "rect": {}, "components": [
        {"type": "CanvasScaler"}, {"type": "maincamerafit", "playroom": "Canvas/playroom"}],
        "children": [{"name": "playroom", "rect": {}}]})");
    tw.world().adopt(engine::buildObject(tw.world(), doc, "fit.json", ""));
    tw.frames(1);
    EXPECT_FLOAT_EQ(tw.at("Canvas/playroom").localScale().x, c.playroomX) << c.screen.x << "x" << c.screen.y;
    EXPECT_FLOAT_EQ(tw.at("Canvas/playroom").localScale().y, 1.0f);
    EXPECT_FLOAT_EQ(tw.at("Canvas").require<engine::CanvasScaler>().matchWidthOrHeight, c.match);
  }
}

}  // namespace
