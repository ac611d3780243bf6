// The real window under a display (Xvfb in CI): screenshots of the start screen in both
// languages and of the house, checked at the places the layout puts things, and a mouse
// click in the window that takes the kitten to the kitchen.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/saved_state/saved_keys.h"
#include "desktop/window_fixture.h"
#include "engine/core/object.h"
#include "engine/render/png_file.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_layout.h"
#include "support/test_world.h"

namespace {

using namespace window_testing;

// The house as a returning player sees it, past the tutorial, hungry for play.
const char* kHouseKeys =
    "set player_cat1 string cat1\n"
    // The gift box was opened just now, so it does not come in the middle of the walk.
    "set cat1_rewards_time string 4102444800\n"
    "set player_cat1_catid int 0\n"
    "set cat1_newplay_step int 18\n"
    "set cat1_property_level int 1\n"
    "set cat1_state_play int 10\n"
    "set cat1_state_eat int 80\n"
    "set cat1_state_sleep int 60\n"
    "set cat1_state_bathe int 70\n"
    "set cat1_state_shit int 90\n";
const std::string kHouseScript =
    std::string("clock 2026-03-02 10:00:00\n") + kHouseKeys + "scene playball\nframes 30\n";

// The same house in a test world, at the same time of day.
std::unique_ptr<testing_support::TestWorld> houseWorld(int frames) {
  testing_support::TestWorldOptions o;
  o.screen = {kW, kH};
  o.language = "English";
  auto tw = std::make_unique<testing_support::TestWorld>(o);
  for (auto [key, value] : {std::pair{mp::keys::kPlayerCatId, 0},
                            {mp::keys::kNewPlayStep, 18},
                            {mp::keys::kPropertyLevel, 1},
                            {mp::keys::kStatePlay, 10},
                            {mp::keys::kStateEat, 80},
                            {mp::keys::kStateSleep, 60},
                            {mp::keys::kStateBathe, 70},
                            {mp::keys::kStateShit, 90}})
    tw->prefs().setInt(key, value);
  tw->prefs().setString(mp::keys::kPlayerCat1, "cat1");
  tw->loadScene("playball");
  tw->frames(frames);
  return tw;
}

engine::ScreenRect rectOn(const std::string& language, const std::string& path) {
  testing_support::TestWorldOptions o;
  o.language = language;
  o.screen = {kW, kH};
  testing_support::TestWorld tw(o);
  tw.loadScene("loading");
  tw.frames(2);
  return engine::screenRect(tw.at(path));
}

TEST_F(WindowTest, StartScreenShowsTheTitleInEachLanguage) {
  engine::PixelImage en = shoot("en", "--lang en");
  engine::PixelImage zh = shoot("zh", "--lang zh");
  ASSERT_EQ(en.width, kW);
  ASSERT_EQ(zh.height, kH);
  engine::ScreenRect enTitle = rectOn("English", "Canvas - Loading/Start/Logo_e/title");
  engine::ScreenRect zhTitle = rectOn("Chinese", "Canvas - Loading/Start/Logo_c/title");
  EXPECT_GT(inkPixels(en, enTitle), 400) << "the English title is drawn";
  EXPECT_GT(inkPixels(zh, zhTitle), 400) << "the Chinese title is drawn";
  // Chinese glyphs, not the English word: the two titles differ where they are drawn.
  EXPECT_GT(differingPixels(en, zh, zhTitle), 400);
  // A warm backdrop, not a black or debug-blue window.
  auto corner = at(en, 8, kH / 2);
  EXPECT_GE(corner.r, corner.b);
  EXPECT_GT(corner.r + corner.g + corner.b, 450);
}

TEST_F(WindowTest, HouseShowsTheNeedBarsInTheirColours) {
  fs::path script = writeScript(kHouseScript);
  engine::PixelImage house = shoot("house", "--lang en --script '" + script.string() + "'");
  ASSERT_EQ(house.width, kW);
  auto world = houseWorld(30);
  testing_support::TestWorld& tw = *world;
  int red = 0, white = 0;
  for (const char* need : {"play", "eat", "shit", "bathe", "sleep"}) {
    engine::Object& bar = tw.at(std::string("Canvas/MainUI/") + need + "/" + need + "2");
    auto& img = bar.require<engine::Image>();
    engine::ScreenRect r = engine::screenRect(bar);
    float fill = img.type == engine::Image::Type::Filled ? img.fillAmount() : 1.0f;
    int x = static_cast<int>(r.min.x + std::max(3.0f, r.size().x * fill * 0.5f));
    int y = static_cast<int>(r.center().y);
    auto c = at(house, x, y);
    ASSERT_GT(fill, 0.05f) << need;
    (img.sprite() == "State/red" ? red : white)++;
    if (img.sprite() == "State/red")
      EXPECT_TRUE(c.r > 180 && c.g < 150) << need << " bar should be red, is " << int(c.r) << "," << int(c.g) << ","
                                          << int(c.b) << " at " << x << "," << y << " fill " << fill;
    else
      EXPECT_TRUE(c.r > 200 && c.g > 200 && c.b > 190)
          << need << " bar should be white, is " << int(c.r) << "," << int(c.g) << "," << int(c.b);
  }
  EXPECT_EQ(red, 1) << "only the play need is low";
  EXPECT_EQ(white, 4);
}

// An emptied need turns its round icon red, and the icon stays round.
TEST_F(WindowTest, AnEmptyNeedShowsARoundRedIcon) {
  fs::path script = writeScript(std::string("clock 2026-03-02 10:00:00\n") + kHouseKeys +
                                "set cat1_state_shit int 0\nscene playball\nframes 30\n");
  engine::PixelImage house = shoot("empty_need", "--lang en --script '" + script.string() + "'");
  ASSERT_EQ(house.width, kW);
  engine::ScreenRect r = engine::screenRect(houseWorld(2)->at("Canvas/MainUI/shit"));
  auto red = [](glm::u8vec4 c) { return c.r > 180 && c.g < 150 && c.b < 150; };
  auto inside = at(house, static_cast<int>(r.min.x + 0.12f * r.size().x), static_cast<int>(r.center().y));
  auto corner =
      at(house, static_cast<int>(r.min.x + 0.04f * r.size().x), static_cast<int>(r.min.y + 0.04f * r.size().y));
  EXPECT_TRUE(red(inside)) << "the rim of the icon is " << int(inside.r) << "," << int(inside.g) << ","
                           << int(inside.b);
  EXPECT_FALSE(red(corner)) << "the corner outside the round icon is red: a square tile";
}

// A mouse click on the eat icon in the window takes the kitten to the kitchen, exactly as
// the script's click does.
TEST_F(WindowTest, ClickingTheEatIconInTheWindowGoesToTheKitchen) {
  glm::vec2 icon = engine::screenRect(houseWorld(2)->at("Canvas/MainUI/eat")).center();
  // The window's own mouse, through its event queue: the pointer comes, the button goes
  // down and up, a frame after each.
  engine::PixelImage stay = shootScript("stay", kHouseScript + "frames 153\n");
  engine::PixelImage mouse = shootScript("mouse", kHouseScript + "mouse " + std::to_string(int(icon.x)) + " " +
                                                      std::to_string(kH - int(icon.y)) + "\nframes 150\n");
  engine::PixelImage script = shootScript("script", kHouseScript + "click Canvas/MainUI/eat\nframes 150\n");
  ASSERT_EQ(stay.width, kW);
  ASSERT_EQ(mouse.width, kW);
  ASSERT_EQ(script.width, kW);
  // The top bar, where the chosen need shows its ring and its value.
  engine::ScreenRect bar{{0, kH * 0.72f}, {float(kW), float(kH)}};
  int changed = differingPixels(stay, mouse, bar);
  EXPECT_GT(changed, 500) << "the click changed nothing";
  EXPECT_LT(differingPixels(mouse, script, bar), changed / 4) << "the mouse and the script disagree";
  // And the camera shows the kitchen now, not the living room.
  engine::ScreenRect view{{0, kH * 0.2f}, {float(kW), kH * 0.7f}};
  EXPECT_GT(differingPixels(stay, mouse, view), int(view.size().x * view.size().y / 5)) << "the room did not change";
}

// The player is told, in the window, when the saved game could not be read (it is kept
// aside) and when another copy holds the data folder.
TEST_F(WindowTest, StoreNoticesAreShownInTheWindow) {
  fs::path data = dir_ / "data_broken";
  fs::create_directories(data);
  std::ofstream(data / "prefs.sqlite") << "this is not a saved game, but it must not be lost";
  engine::PixelImage shot = shoot("broken", "--lang en");
  ASSERT_EQ(shot.width, kW);
  // The notice ribbon runs along the bottom with its words in ink, clear of the top bar.
  EXPECT_GT(inkPixels(shot, {{kW * 0.3f, 0}, {kW * 0.7f, kH * 0.14f}}), 300) << log("broken");
  bool keptAside = false;
  for (auto& e : fs::directory_iterator(data))
    if (e.path().filename() != "prefs.sqlite" && e.path().filename().string().rfind("prefs", 0) == 0) {
      std::ifstream in(e.path());
      std::string text((std::istreambuf_iterator<char>(in)), {});
      keptAside = keptAside || text.find("must not be lost") != std::string::npos;
    }
  EXPECT_TRUE(keptAside) << "the unreadable file is kept under another name";
}

TEST_F(WindowTest, ASecondCopyOnTheSameFolderSaysSoAndStops) {
  fs::path data = dir_ / "data_shared";
  // The first copy writes a picture from its script once it holds the folder and plays.
  fs::path ready = dir_ / "ready" / "first_ready.png";
  std::string first = "exec env SDL_AUDIODRIVER=dummy '" + std::string(MP_BINARY_DIR) + "/meadowpurrs' --data-dir '" +
                      data.string() + "' --size 640x360 --script '" +
                      writeScript("screenshot \"" + ready.string() + "\"\n").string() + "' --screenshot '" +
                      (dir_ / "first.png").string() + "' --after 20 > /dev/null 2>&1";
  pid_t firstCopy = startCommand(first);
  ASSERT_TRUE(waitForFile(ready, 60)) << "the first copy never started";
  fs::path png = dir_ / "second.png";
  std::string second = "SDL_AUDIODRIVER=dummy '" + std::string(MP_BINARY_DIR) + "/meadowpurrs' --data-dir '" +
                       data.string() + "' --lang en --size " + std::to_string(kW) + "x" + std::to_string(kH) +
                       " --screenshot '" + png.string() + "' --after 0 > '" + (dir_ / "second.log").string() + "' 2>&1";
  int status = std::system(second.c_str());
  kill(firstCopy, SIGTERM);  // the window closes as when the player closes it
  EXPECT_EQ(waitForExit(firstCopy), 0);
  EXPECT_NE(status, 0);
  EXPECT_NE(log("second").find("close it first"), std::string::npos) << log("second");
  ASSERT_TRUE(fs::exists(png));
  engine::PixelImage shot = engine::readPng(png);
  EXPECT_GT(inkPixels(shot, {{kW * 0.3f, kH * 0.3f}, {kW * 0.7f, kH * 0.7f}}), 500) << "the card with the message";
}

}  // namespace
