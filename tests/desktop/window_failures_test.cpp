// What the window tells the player when something is wrong, and what it does meanwhile:
// our own card when the game cannot start (a folder where the save should be, a broken
// configuration, a font that cannot be read), the save-failure card over a house that is whole (a full and a
// read-only disk), the paused game saying so, and a hidden window drawing nothing.
#include <gtest/gtest.h>

#include <regex>

#include "desktop/window_fixture.h"
#include "support/small_disk.h"

namespace {

using namespace window_testing;

// The card's words sit in the middle of the window.
const engine::ScreenRect kCard{{kW * 0.3f, kH * 0.35f}, {kW * 0.7f, kH * 0.65f}};

class WindowFailuresTest : public WindowTest {
 protected:
  // Runs the program and returns its exit status; the screenshot lands in NAME.png.
  int run(const std::string& name, const std::string& extra, const std::string& env = {}) {
    std::ostringstream cmd;
    cmd << "SDL_AUDIODRIVER=dummy " << env << " '" << MP_BINARY_DIR << "/meadowpurrs' --size " << kW << "x" << kH
        << " --screenshot '" << (dir_ / (name + ".png")).string() << "' --after 0 " << extra << " > '"
        << (dir_ / (name + ".log")).string() << "' 2>&1";
    int status = std::system(cmd.str().c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  engine::PixelImage shot(const std::string& name) {
    fs::path png = dir_ / (name + ".png");
    return fs::exists(png) ? engine::readPng(png) : engine::PixelImage{};
  }
  // A headless run on the same data folder (to make a save, or to read it back).
  int headless(const fs::path& data, const std::string& script) {
    std::string cmd = "'" + std::string(MP_BINARY_DIR) + "/meadowpurrs' --headless --data-dir '" + data.string() +
                      "' --script '" + writeScript(script).string() + "' >> '" + (dir_ / "headless.log").string() +
                      "' 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(WindowFailuresTest, WhatStopsTheStartIsShownOnOurOwnCardUntilTheWindowCloses) {
  // A folder stands where the save should be.
  fs::create_directories(dir_ / "blocked" / "prefs.sqlite");
  EXPECT_EQ(run("blocked", "--lang en --data-dir '" + (dir_ / "blocked").string() + "'"), 2);
  // A configuration that does not read, in Chinese.
  fs::copy(fs::path(MP_SOURCE_DIR) / "content", dir_ / "content", fs::copy_options::recursive);
  {
    std::ifstream in(dir_ / "content" / "config.xml");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    text.replace(text.find("level=\"2\""), 9, "level=\"2x\"");
    std::ofstream(dir_ / "content" / "config.xml") << text;
  }
  EXPECT_EQ(run("config", "--lang zh --data-dir '" + (dir_ / "data").string() + "'",
                "MP_CONTENT='" + (dir_ / "content").string() + "'"),
            1);
  EXPECT_FALSE(fs::exists(dir_ / "data" / "prefs.sqlite")) << "nothing of the game ran";
  // A font that cannot be read: the card is written with the game's own font instead.
  EXPECT_EQ(run("font", "--lang en --data-dir '" + (dir_ / "font").string() + "'",
                "MEADOWPURRS_FONT='" + (dir_ / "no-such-font.ttf").string() + "'"),
            2);
  for (const char* name : {"blocked", "config", "font"}) {
    engine::PixelImage img = shot(name);
    ASSERT_EQ(img.width, kW) << name << "\n" << log(name);
    EXPECT_GT(inkPixels(img, kCard), 800) << name << ": the card's words";
  }
  // The details are for the log, not the screen.
  EXPECT_NE(log("blocked").find("prefs.sqlite"), std::string::npos) << log("blocked");
  EXPECT_NE(log("config").find("attribute \"level\""), std::string::npos) << log("config");
}

TEST_F(WindowFailuresTest, ASaveThatCannotBeWrittenShowsACardOverAWholeHouse) {
  testing_support::SmallDisk disk(dir_ / "disk", "2m");
  if (!disk.mounted) GTEST_SKIP() << "this machine does not let the test mount a small disk";
  fs::path data = disk.at / "data";
  ASSERT_EQ(headless(data,
                     "set player_cat1 string cat1\nset player_cat1_catid int 1\nset cat1_newplay_step int 18\n"
                     "set cat1_property_level int 3\nset cat1_coin_golds int 100\nframes 1\n"),
            0);
  struct Case {
    const char* name;
    bool readOnly;
  };
  for (Case c : {Case{"full", false}, Case{"readonly", true}}) {
    if (c.readOnly) {
      ASSERT_TRUE(disk.remount("ro"));
    } else {
      std::ofstream filler(disk.at / "filler", std::ios::binary);
      std::string block(4096, 'f');
      while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
      }
    }
    // The house starts from the save; the first change the game writes is refused.
    std::string script = "scene playball\nframes 20\nset cat1_note string " + std::string(3000, 'n') + "\n";
    EXPECT_EQ(
        run(c.name, "--lang en --data-dir '" + data.string() + "' --script '" + writeScript(script).string() + "'"), 0)
        << log(c.name);
    engine::PixelImage img = shot(c.name);
    ASSERT_EQ(img.width, kW) << log(c.name);
    EXPECT_GT(inkPixels(img, kCard), 800) << c.name << ": the card's words";
    EXPECT_NE(log(c.name).find(c.readOnly ? "read-only" : "full"), std::string::npos) << log(c.name);
    if (c.readOnly)
      ASSERT_TRUE(disk.remount("rw"));
    else
      fs::remove(disk.at / "filler");
  }
  // Nothing saved before was lost: the kitten, its level and its gold.
  EXPECT_EQ(headless(data,
                     "expect player_cat1 cat1\nexpect player_cat1_catid 1\nexpect cat1_property_level 3\n"
                     "expect cat1_coin_golds 100\n"),
            0)
      << [&] {
           std::ifstream in(dir_ / "headless.log");
           return std::string((std::istreambuf_iterator<char>(in)), {});
         }();
}

TEST_F(WindowFailuresTest, APausedGameSaysSoAndAHiddenOneDrawsNothing) {
  EXPECT_EQ(run("paused", "--lang en --data-dir '" + (dir_ / "p").string() + "' --script '" +
                              writeScript("window blur\nframes 2\n", "blur").string() + "'"),
            0);
  engine::PixelImage img = shot("paused");
  ASSERT_EQ(img.width, kW) << log("paused");
  EXPECT_GT(inkPixels(img, {{kW * 0.3f, kH * 0.42f}, {kW * 0.7f, kH * 0.58f}}), 500) << "the paused ribbon's words";

  // Hidden for three of its five seconds, the window draws only while shown, and the game
  // steps on meanwhile (ten times a second, drawing nothing).
  EXPECT_EQ(run("hidden", "--lang en --after 5.0 --stats --data-dir '" + (dir_ / "h").string() + "'",
                "MEADOWPURRS_WINDOW_EVENTS='hide@1;show@4'"),
            0);
  std::smatch m;
  std::string stats = log("hidden");
  ASSERT_TRUE(std::regex_search(stats, m, std::regex(R"((\d+) frames in [0-9.]+ s after it \((\d+) drawn\))")))
      << stats;
  int frames = std::stoi(m[1]), drawn = std::stoi(m[2]);
  EXPECT_LT(drawn, 200) << "about two seconds of frames at 60 a second, not five: " << stats;
  EXPECT_GE(frames - drawn, 15) << "the game stepped on while hidden: " << stats;
}

}  // namespace
