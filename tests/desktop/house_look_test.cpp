// The house as the window draws it (Xvfb in CI): every room at 1280 x 720 and at
// 1600 x 1200 fills the window, each room looks like itself, and the need icons and the
// wallet are drawn where the layout puts them; a tall window shows the house in a band
// and still takes clicks where its icons are; the furniture sheet draws every piece.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/object.h"
#include "engine/render/png_file.h"
#include "engine/ui/rect_layout.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;

const char* const kRooms[] = {"living", "kitchen", "bedroom", "bathroom", "bathtub", "play"};

// A returning player's house (today's sign-in taken at noon), dirty enough that the bath
// is the last stop, and every room in turn. The screenshots land in `dir` as ROOM.png.
std::string tourScript(const fs::path& dir) {
  auto shot = [&](const char* room) {
    return "screenshot \"" + (dir / (std::string(room) + ".png")).string() + "\"\n";
  };
  return "clock 2026-03-02 10:00:00\n"
         "set player_cat1 string cat1\nset player_cat1_catid int 2\nset cat1_newplay_step int 50\n"
         // The gift box was opened just now, so it does not come in the middle of the tour.
         "set cat1_rewards_time string 4102444800\n"
         "set cat1_property_level int 3\nset cat1_state_play int 60\nset cat1_state_eat int 80\n"
         "set cat1_state_sleep int 60\nset cat1_state_bathe int 30\nset cat1_state_shit int 90\n"
         "set cat1_signreward_got int 1\nset cat1_signreward_gottime string 1772452800\n"
         "scene playball\nframes 30\n" +
         shot("living") + "click Canvas/MainUI/eat\nframes 30\n" + shot("kitchen") +
         "click Canvas/MainUI/sleep\nframes 30\n" + shot("bedroom") + "click Canvas/MainUI/shit\nframes 30\n" +
         shot("bathroom") + "tap yupen\nframes 30\n" + shot("bathtub") +
         "click Canvas/batheroom/back\nwait 3.5\nclick Canvas/MainUI/play\nframes 10\ntap door\nwait 1.5\n" +
         shot("play");
}

class HouseLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    dir_ = fs::temp_directory_path() / ("mp_look_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  // Runs the game with these arguments; the exit status, with its output in `output`.
  int run(const std::string& arguments, const std::string& env = {}) {
    fs::path out = dir_ / "output.txt";
    std::string cmd = "SDL_AUDIODRIVER=dummy " + env + " '" + MP_BINARY_DIR + "/meadowpurrs' --data-dir '" +
                      (dir_ / "data").string() + "' " + arguments + " > '" + out.string() + "' 2>&1";
    int status = std::system(cmd.c_str());
    std::ifstream in(out);
    std::stringstream s;
    s << in.rdbuf();
    output = s.str();
    return status;
  }
  fs::path dir_;
  std::string output;
};

glm::u8vec4 pixel(const engine::PixelImage& img, glm::vec2 bottomUp) {
  int x = std::clamp(int(bottomUp.x), 0, img.width - 1),
      y = std::clamp(img.height - 1 - int(bottomUp.y), 0, img.height - 1);
  const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// The share of pixels that differ clearly between two pictures of one size.
float differentShare(const engine::PixelImage& a, const engine::PixelImage& b) {
  size_t n = 0, total = a.rgba.size() / 4;
  for (size_t i = 0; i < a.rgba.size(); i += 4)
    if (std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
            std::abs(a.rgba[i + 2] - b.rgba[i + 2]) >
        60)
      ++n;
  return float(n) / float(total);
}

// Where the layout puts a thing of the house's screen at this window size.
engine::ScreenRect layoutRect(glm::ivec2 screen, const std::string& path) {
  testing_support::TestWorldOptions o;
  o.screen = screen;
  testing_support::TestWorld tw(o);
  tw.prefs().setString("player_cat1", "cat1");
  tw.prefs().setInt("cat1_newplay_step", 50);
  tw.prefs().setInt("cat1_property_level", 1);
  tw.loadScene("playball");
  tw.frames(2);
  return engine::screenRect(tw.at(path));
}

TEST_F(HouseLookTest, EveryRoomFillsTheWindowAndLooksLikeItself) {
  for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1600, 1200)}) {
    std::ofstream(dir_ / "tour.txt") << tourScript(dir_);
    std::string shape = std::to_string(size.x) + "x" + std::to_string(size.y);
    ASSERT_EQ(run("--lang en --size " + shape + " --script '" + (dir_ / "tour.txt").string() + "' --screenshot '" +
                  (dir_ / "end.png").string() + "' --after 0"),
              0)
        << output;
    std::vector<engine::PixelImage> shots;
    for (const char* room : kRooms) {
      ASSERT_TRUE(fs::exists(dir_ / (std::string(room) + ".png"))) << shape << " " << room << "\n" << output;
      shots.push_back(engine::readPng(dir_ / (std::string(room) + ".png")));
      EXPECT_EQ(shots.back().width, size.x) << shape << " " << room;
      EXPECT_EQ(shots.back().height, size.y) << shape << " " << room;
    }
    // Each room is its own set: walls, floor, window and furniture all change. A 4:3
    // window shows the rooms taller, with more of the pale floors the bedroom and the
    // bathroom share in brightness, so a little less of the picture differs there.
    const float differs = size.x * 9 == size.y * 16 ? 0.15f : 0.13f;
    for (size_t i = 0; i + 1 < shots.size(); ++i)
      EXPECT_GT(differentShare(shots[i], shots[i + 1]), differs)
          << shape << ": " << kRooms[i] << " and " << kRooms[i + 1];
    // The need icons and the wallet are drawn where the layout says: the pale face of an
    // icon's disc above its picture, and the pale end of the gem pill beside its number.
    struct Probe {
      const char* path;
      glm::vec2 at;  // share of the rect's size from its centre
    };
    for (Probe probe : {Probe{"Canvas/MainUI/play", {0, 0.42f}}, Probe{"Canvas/MainUI/sleep", {0, 0.42f}},
                        Probe{"Canvas/MainUI/money", {0.42f, 0}}}) {
      engine::ScreenRect r = layoutRect(size, probe.path);
      glm::vec2 c = r.center() + probe.at * r.size();
      auto p = pixel(shots[0], c);
      EXPECT_GT(p.r + p.g + p.b, 3 * 215) << shape << ": " << probe.path << " at " << c.x << "," << c.y << " is "
                                          << int(p.r) << "," << int(p.g) << "," << int(p.b);
    }
  }
}

TEST_F(HouseLookTest, WhatTheWindowShowsIsTheFrameDrawnWhole) {
  // A house at rest draws again only round what moves (the kitten breathing, the gift box
  // bobbing), over its still picture, and the window is sent only those rectangles. After
  // a while of play the game reads back what the display shows and compares it with the
  // frame drawn whole from nothing; a tall window shows the house in a band among bars.
  std::ofstream(dir_ / "house.txt") << "clock 2026-03-02 10:00:00\n"
                                       "set player_cat1 string cat1\nset player_cat1_catid int 2\n"
                                       "set cat1_newplay_step int 50\nset cat1_property_level int 3\n"
                                       "set cat1_state_bathe int 30\n"
                                       "set cat1_signreward_got int 1\nset cat1_signreward_gottime string 1772452800\n"
                                       "scene playball\nframes 30\n";
  for (const char* size : {"1280x720", "640x1000"}) {
    ASSERT_EQ(run(std::string("--lang en --size ") + size + " --script '" + (dir_ / "house.txt").string() +
                      "' --screenshot '" + (dir_ / "end.png").string() + "' --after-frames 90",
                  "MEADOWPURRS_CHECK_FRAMES=1"),
              0)
        << output;
    EXPECT_EQ(output.find("error: frame check"), std::string::npos) << size << "\n" << output;
    EXPECT_NE(output.find("frame check: the window shows the frame drawn whole, drawn over the still picture"),
              std::string::npos)
        << size << "\n"
        << output;
    EXPECT_NE(output.find("the window shows only what changed"), std::string::npos)
        << "the software renderer sends the window only the rectangles that changed\n"
        << output;
  }
}

TEST_F(HouseLookTest, AWindowDraggedToManySizesKeepsShowingTheFrameWhole) {
  // A player dragging the window's edge, twice: a new size every few milliseconds, larger
  // and smaller on the way. The window keeps running, and once it rests it shows the frame
  // drawn whole at its last size.
  std::ofstream(dir_ / "house.txt") << "clock 2026-03-02 10:00:00\nset player_cat1 string cat1\n"
                                       "set cat1_newplay_step int 50\nset cat1_property_level int 1\n"
                                       "set cat1_signreward_got int 1\nset cat1_signreward_gottime string 1772452800\n"
                                       "scene playball\nframes 30\n";
  std::string events = "drag600x900@0.3;drag900x700@1.0";
  ASSERT_EQ(run("--lang en --size 1280x720 --script '" + (dir_ / "house.txt").string() + "' --screenshot '" +
                    (dir_ / "end.png").string() + "' --after 2.5",
                "MEADOWPURRS_CHECK_FRAMES=1 MEADOWPURRS_WINDOW_EVENTS='" + events + "'"),
            0)
      << output;
  engine::PixelImage end = engine::readPng(dir_ / "end.png");
  EXPECT_EQ(end.width, 900);
  EXPECT_EQ(end.height, 700);
  EXPECT_EQ(output.find("error: frame check"), std::string::npos) << output;
  EXPECT_NE(output.find("frame check: the window shows the frame drawn whole"), std::string::npos) << output;
}

TEST_F(HouseLookTest, ATallWindowShowsTheHouseInABandAndTakesClicksOnIt) {
  const glm::ivec2 window{600, 1000};
  // The band is as wide as the window and 4:3: 600 x 450, centred.
  const glm::ivec2 band{600, 450};
  const int below = (window.y - band.y) / 2;
  const std::string house =
      "clock 2026-03-02 10:00:00\nset player_cat1 string cat1\n"
      "set cat1_newplay_step int 50\nset cat1_property_level int 1\n"
      "set cat1_signreward_got int 1\nset cat1_signreward_gottime string 1772452800\n"
      "scene playball\nframes 30\n";
  glm::vec2 eat = layoutRect(band, "Canvas/MainUI/eat").center();
  std::ofstream(dir_ / "stay.txt") << house << "frames 153\n";
  std::ofstream(dir_ / "click.txt") << house << "mouse " << int(eat.x) << " " << window.y - below - int(eat.y)
                                    << "\nframes 150\n";
  for (const char* name : {"stay", "click"})
    ASSERT_EQ(run("--lang en --size 600x1000 --script '" + (dir_ / name).string() + ".txt' --after 0 --screenshot '" +
                  (dir_ / name).string() + ".png'"),
              0)
        << output;
  engine::PixelImage stay = engine::readPng(dir_ / "stay.png"), click = engine::readPng(dir_ / "click.png");
  ASSERT_EQ(stay.width, window.x);
  ASSERT_EQ(stay.height, window.y);
  // Calm dark bars above and below; the house between them.
  for (int y : {10, below - 10, window.y - 10, window.y - below + 10}) {
    auto p = pixel(stay, {window.x / 2.0f, float(y)});
    EXPECT_LT(p.r + p.g + p.b, 180) << "a bar at " << y;
  }
  auto room = pixel(stay, {window.x / 2.0f, below + band.y * 0.3f});
  EXPECT_GT(room.r + room.g + room.b, 300) << "the house in the band";
  // The click on the eat icon, where the band shows it, went to the kitchen.
  EXPECT_GT(differentShare(stay, click), 0.1f) << "the click on the band's eat icon changed nothing";
}

// F11 fills the screen with a whole frame, even under an X server without a window
// manager (the test's), and a second F11 brings the window back.
TEST_F(HouseLookTest, F11FillsTheScreenWithAWholeFrame) {
  std::ofstream(dir_ / "house.txt") << "clock 2026-03-02 10:00:00\nset player_cat1 string cat1\n"
                                       "set cat1_newplay_step int 50\nset cat1_property_level int 1\n"
                                       "set cat1_signreward_got int 1\nset cat1_signreward_gottime string 1772452800\n"
                                       "scene playball\nframes 30\n";
  std::string args = "--lang en --size 1280x720 --script '" + (dir_ / "house.txt").string() + "' --after 2.5 ";
  ASSERT_EQ(run(args + "--screenshot '" + (dir_ / "full.png").string() + "'", "MEADOWPURRS_WINDOW_EVENTS=f11@0.3"), 0)
      << output;
  engine::PixelImage full = engine::readPng(dir_ / "full.png");
  int screenW = 0, screenH = 0;
  {
    // The display's size, as the X server tells it.
    std::string cmd = "xdpyinfo 2>/dev/null | sed -n 's/.*dimensions: *\\([0-9]*\\)x\\([0-9]*\\).*/\\1 \\2/p' > '" +
                      (dir_ / "dims.txt").string() + "'";
    if (std::system(cmd.c_str()) == 0) std::ifstream(dir_ / "dims.txt") >> screenW >> screenH;
  }
  if (screenW > 0) {
    EXPECT_EQ(full.width, screenW);
    EXPECT_EQ(full.height, screenH);
  } else {
    EXPECT_GT(full.width, 1280);
  }
  // The whole frame: the head card at the top left and the wallet at the top right are
  // where the layout of the full screen puts them, and no corner is left undrawn.
  glm::ivec2 size(full.width, full.height);
  for (const char* path : {"Canvas/MainUI/head", "Canvas/MainUI/money"}) {
    engine::ScreenRect r = layoutRect(size, path);
    auto p = pixel(full, r.center() + glm::vec2(r.size().x * 0.42f, 0));
    EXPECT_GT(p.r + p.g + p.b, 3 * 215) << path;
  }
  for (glm::vec2 corner : {glm::vec2(2, 2), glm::vec2(size.x - 3, 2), glm::vec2(size.x - 3, size.y - 3)}) {
    auto p = pixel(full, corner);
    EXPECT_GT(p.r + p.g + p.b, 150) << "corner " << corner.x << "," << corner.y << " is undrawn";
  }
  ASSERT_EQ(
      run(args + "--screenshot '" + (dir_ / "back.png").string() + "'", "MEADOWPURRS_WINDOW_EVENTS='f11@0.3;f11@1.2'"),
      0)
      << output;
  engine::PixelImage back = engine::readPng(dir_ / "back.png");
  EXPECT_EQ(back.width, 1280);
  EXPECT_EQ(back.height, 720);
}

TEST_F(HouseLookTest, TheFurnitureSheetDrawsEveryPiece) {
  fs::path sheet = dir_ / "furniture.png";
  ASSERT_EQ(run("--furniture-sheet '" + sheet.string() + "'"), 0) << output;
  size_t pieces = 0;
  for (auto& e : fs::directory_iterator(fs::path(MP_SOURCE_DIR) / "content/prefabs/Furniture"))
    pieces += e.path().extension() == ".json";
  EXPECT_NE(output.find(std::to_string(pieces) + " pieces of furniture"), std::string::npos) << output;
  engine::PixelImage img = engine::readPng(sheet);
  const int cell = 320, label = 34, columns = 6;
  ASSERT_EQ(img.width, columns * cell);
  ASSERT_EQ(img.height, int((pieces + columns - 1) / columns) * (cell + label));
  // Every cell holds a drawing: its middle differs from the cream backdrop of its corner.
  for (size_t i = 0; i < pieces; ++i) {
    glm::vec2 topLeft(i % columns * cell, img.height - float(i / columns * (cell + label)));
    auto backdrop = pixel(img, topLeft + glm::vec2(10, -10));
    int drawn = 0;
    for (int dy = 60; dy < cell - 60; dy += 8)
      for (int dx = 60; dx < cell - 60; dx += 8) {
        auto p = pixel(img, topLeft + glm::vec2(dx, -dy));
        drawn += std::abs(p.r - backdrop.r) + std::abs(p.g - backdrop.g) + std::abs(p.b - backdrop.b) > 40;
      }
    EXPECT_GT(drawn, 20) << "piece " << i << " of the sheet is empty";
  }
}

}  // namespace
