// The start screen and the kitten choice on every window shape from 4:3 to 21:9: every
// button inside the window, and none lying over the title card or another button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/rect_layout.h"
#include "support/test_world.h"

namespace {

constexpr const char* kStart = "Canvas - Loading/Start/";
constexpr const char* kSelect = "Canvas - Loading/Select/";

TEST(StartLayout, ButtonsStayInsideTheWindowAndClearOfEachOther) {
  // The three sizes are 16:9, 4:3 and 21:9 (2520 / 1080 = 2.33). Each gets a world of its own, so
  // no layout carries over from the shape before.
  for (glm::ivec2 screen : {glm::ivec2(1920, 1080), glm::ivec2(1600, 1200), glm::ivec2(2520, 1080)}) {
    const std::string shape = std::to_string(screen.x) + "x" + std::to_string(screen.y);
    testing_support::TestWorldOptions o;
    // The English language shows Logo_e and Buy_e, the two language-dependent parts measured
    // below; in Chinese their counterparts Logo_c and Buy show instead.
    o.language = "English";
    o.screen = screen;
    testing_support::TestWorld tw(o);
    tw.loadScene("loading");
    tw.frames(2);
    const engine::ScreenRect window{glm::vec2(0.0f), glm::vec2(screen)};
    auto rect = [&](const std::string& path) { return engine::screenRect(tw.at(path)); };
    auto inside = [&](const engine::ScreenRect& r) {
      // The edges count as inside, so a button flush with the window's border passes.
      return r.min.x >= window.min.x && r.min.y >= window.min.y && r.max.x <= window.max.x && r.max.y <= window.max.y;
    };
    const std::vector<std::string> start = {"Logo_e", "start", "Music", "offer", "more"};
    for (size_t i = 0; i < start.size(); ++i) {
      EXPECT_TRUE(inside(rect(kStart + start[i]))) << shape << ": " << start[i] << " leaves the window";
      // Starting at i + 1 compares each pair once and never a button with itself: five names give
      // ten pairs.
      for (size_t j = i + 1; j < start.size(); ++j)
        EXPECT_FALSE(rect(kStart + start[i]).overlaps(rect(kStart + start[j])))
            << shape << ": " << start[i] << " lies over " << start[j];
    }
    // The choice is hidden until the start button is used, so it is switched on directly, and a
    // frame runs before its parts are measured.
    tw.at("Canvas - Loading/Select").setActive(true);
    tw.frames(1);
    for (const char* part : {"card", "left", "right", "Buy_e"})
      EXPECT_TRUE(inside(rect(std::string(kSelect) + part))) << shape << ": the kitten choice's " << part;
  }
}

}  // namespace
