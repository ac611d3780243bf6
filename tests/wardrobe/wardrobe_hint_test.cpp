// The star over the wardrobe is how a new player learns where the clothes are: on every
// window shape it shows in the bedroom's view, clear of the interface along the top and of
// the bedroom's own buttons.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_layout.h"
#include "support/test_house.h"

namespace {

constexpr const char* kStar = "MainGame/AllGameObject/sleep_room/woshi/woshi_yigui01/yiguitt";

// The star's box on the screen, with the room it sways up and down in.
engine::ScreenRect starOnScreen(testing_support::TestWorld& tw, glm::ivec2 screen) {
  const engine::Object& star = tw.at(kStar);
  const engine::Camera* camera = engine::Camera::main(tw.world());
  EXPECT_NE(camera, nullptr);
  const glm::vec3 half = star.lossyScale() * 0.5f;
  engine::ScreenRect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (float dx : {-half.x, half.x})
    for (float dy : {-half.y - 0.25f, half.y + 0.25f}) {
      const glm::vec3 p = camera->worldToScreenPoint(star.position() + glm::vec3(dx, dy, 0.0f), glm::vec2(screen));
      EXPECT_GT(p.z, 0.0f) << "the star is behind the camera";
      r.min = glm::min(r.min, glm::vec2(p));
      r.max = glm::max(r.max, glm::vec2(p));
    }
  return r;
}

TEST(WardrobeHint, TheStarShowsClearOfTheInterfaceOnEveryWindowShape) {
  for (glm::ivec2 screen : {glm::ivec2{1024, 768}, {1600, 1200}, {1680, 1050}, {1280, 720}, {2560, 1080}}) {
    const std::string shape = std::to_string(screen.x) + "x" + std::to_string(screen.y);
    testing_support::TestWorldOptions o;
    o.screen = screen;
    testing_support::TestHouse house({}, o);
    house.root().GoToSleepRoom();
    house.tw.wait(1.5);
    ASSERT_TRUE(house.tw.at(kStar).activeInHierarchy()) << shape;
    const engine::ScreenRect star = starOnScreen(house.tw, screen);
    EXPECT_TRUE(engine::ScreenRect({glm::vec2(0.0f), glm::vec2(screen)}).contains(star.min)) << shape;
    EXPECT_TRUE(engine::ScreenRect({glm::vec2(0.0f), glm::vec2(screen)}).contains(star.max)) << shape;
    std::function<void(const engine::Object&)> check = [&](const engine::Object& ui) {
      if (!ui.activeInHierarchy()) return;
      const auto* drawn = ui.get<engine::Graphic>();
      if (ui.hasRect() && drawn && drawn->enabled() && engine::screenRect(ui).overlaps(star))
        ADD_FAILURE() << shape << ": " << ui.path() << " lies over the wardrobe's star";
      for (const auto& c : ui.children()) check(*c);
    };
    check(house.tw.at("Canvas/MainUI"));
    check(house.tw.at("Canvas/sleeproom"));
  }
}

}  // namespace
