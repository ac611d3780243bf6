// A real mouse click in the window on the house's 3D furniture: the living-room door takes
// a rested kitten to the play room, exactly as the script's tap does.
#include <gtest/gtest.h>

#include "core/saved_state/saved_keys.h"
#include "desktop/window_fixture.h"
#include "engine/core/world.h"
#include "engine/physics/camera.h"
#include "engine/physics/physics.h"
#include "support/test_world.h"

namespace {

using namespace window_testing;

const std::string kRestedHouse =
    "clock 2026-03-02 10:00:00\n"
    "set player_cat1 string cat1\n"
    // The gift box was opened just now, so it does not come in the middle of the walk.
    "set cat1_rewards_time string 4102444800\n"
    "set player_cat1_catid int 0\n"
    "set cat1_newplay_step int 50\n"
    "set cat1_property_level int 1\n"
    "set cat1_state_play int 80\n"
    "set cat1_state_eat int 80\n"
    "set cat1_state_sleep int 60\n"
    "set cat1_state_bathe int 80\n"
    "set cat1_state_shit int 80\n"
    // Today's sign-in was taken at noon, so its panel stays shut.
    "set cat1_signreward_got int 1\n"
    "set cat1_signreward_gottime string 1772452800\n"
    "scene playball\nframes 30\n";

// Where the door shows in a window of the tests' size.
glm::vec2 doorOnScreen() {
  testing_support::TestWorldOptions o;
  o.screen = {kW, kH};
  o.language = "English";
  testing_support::TestWorld tw(o);
  tw.prefs().setInt(mp::keys::kPlayerCatId, 0);
  tw.prefs().setInt(mp::keys::kNewPlayStep, 50);
  tw.prefs().setInt(mp::keys::kPropertyLevel, 1);
  tw.prefs().setString(mp::keys::kPlayerCat1, "cat1");
  tw.loadScene("playball");
  tw.frames(2);
  engine::Collider* door = tw.world().physics().findCollider("door");
  if (!door) return {-1, -1};
  const glm::vec3 s = engine::Camera::main(tw.world())->worldToScreenPoint(door->worldCenter());
  return {s.x, s.y};
}

TEST_F(WindowTest, ClickingTheDoorInTheWindowTakesTheKittenToThePlayRoom) {
  const glm::vec2 door = doorOnScreen();
  ASSERT_GE(door.x, 0.0f) << "the house has no door to click";
  engine::PixelImage stay = shootScript("stay", kRestedHouse + "frames 133\n");
  engine::PixelImage mouse = shootScript("mouse", kRestedHouse + "mouse " + std::to_string(int(door.x)) + " " +
                                                      std::to_string(kH - int(door.y)) + "\nframes 130\n");
  engine::PixelImage script = shootScript("script", kRestedHouse + "tap door\nframes 130\n");
  ASSERT_EQ(stay.width, kW);
  ASSERT_EQ(mouse.width, kW);
  ASSERT_EQ(script.width, kW);
  // The room behind the top bar: the play room replaces the living room.
  engine::ScreenRect view{{0, kH * 0.1f}, {float(kW), kH * 0.7f}};
  const int changed = differingPixels(stay, mouse, view);
  EXPECT_GT(changed, int(view.size().x * view.size().y / 5)) << "the click did not open the play room";
  EXPECT_LT(differingPixels(mouse, script, view), changed / 4) << "the mouse and the script disagree";
}

}  // namespace
