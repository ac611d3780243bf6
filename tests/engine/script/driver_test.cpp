// Playing like a player: clicks reach the interface first, taps reach the 3D ray, and a
// tap on the interface never also reaches the room behind it.
#include "engine/script/driver.h"

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/script/ui_probe.h"
#include "engine/ui/button.h"

namespace {

// Reads taps the way the kitten's controller does: on pointer down, unless the interface took it.
class TapRecorder : public engine::Component {
  MP_COMPONENT(TapRecorder)
 public:
  // A held pointer adds no second entry, because pointerWentDown is about the press and not the
  // hold. The interface check comes before the ray, so a press that landed on a button leaves taps
  // unchanged even if a collider lies behind it.
  void update() override {
    auto& in = world().input();
    if (!in.pointerWentDown() || in.pointerOverInterface()) return;
    auto* cam = engine::Camera::main(world());
    if (auto hit = world().physics().raycast(cam->screenPointToRay(in.pointerPosition())))
      taps.push_back(hit->object->name());
  }
  std::vector<std::string> taps;
};

// Loads the taps scene from the fixtures folder, puts a recorder on MainGame and drives the world
// through a Driver. The single frame in SetUp runs before a test acts, so the first click or tap
// meets a world that has already been stepped.
class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WorldServices s;
    s.contentDir = std::filesystem::path(MP_SOURCE_DIR) / "tests/engine/script/fixtures";
    world = std::make_unique<engine::World>(s);
    world->scenes().loadNow("taps");
    recorder = &world->at("MainGame").add<TapRecorder>();
    driver = std::make_unique<engine::Driver>(*world);
    driver->frames(1);
  }
  std::unique_ptr<engine::World> world;
  // Declared after world, so it is destroyed first, while the world it was built on still exists.
  std::unique_ptr<engine::Driver> driver;
  // Points at a component that belongs to the MainGame object; the world owns it, so the fixture
  // must not delete it.
  TapRecorder* recorder = nullptr;
};

TEST_F(DriverTest, TapHitsTheFirstColliderAlongTheRay) {
  driver->tap("Near");
  EXPECT_EQ(recorder->taps, std::vector<std::string>{"Near"});
  // A tap on a hidden target has to throw rather than hit whatever is in front. The message must
  // give the full path of the blocker, MainGame/Near, so a script author can see what is in the
  // way.
  try {
    driver->tap("Far");
    FAIL() << "Far sits behind Near";
  } catch (const engine::EngineError& e) {
    EXPECT_NE(std::string(e.what()).find("MainGame/Near"), std::string::npos) << e.what();
  }
}

TEST_F(DriverTest, AClickOnAButtonDoesNotReachTheRoom) {
  int clicks = 0;
  world->at("Canvas/Play").require<engine::Button>().onClick.add([&] { ++clicks; });
  // The click aims at the label, a child of the button, and still counts as a click on Play.
  driver->click("Canvas/Play/Label");
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(recorder->taps.empty());
  EXPECT_EQ(engine::textOf(world->at("Canvas/Play/Label")), "Play");
}

TEST_F(DriverTest, CoveredObjectsCannotBeClickedOrTapped) {
  // Pairs an action that must throw with a piece of text its message must contain.
  struct Case {
    std::function<void()> act;
    const char* says;
  };
  const Case cases[] = {
      {[&] { driver->click("Canvas/Hidden"); }, "covered by \"Canvas/Cover\""},
      {[&] { driver->tap("Under"); }, "Canvas/Shade"},
      {[&] { driver->click("Canvas/Nothing"); }, "Canvas/Nothing"},
      {[&] { driver->tap("Nobody"); }, "no active collider"},
  };
  for (const auto& c : cases) {
    try {
      c.act();
      ADD_FAILURE() << "no error for " << c.says;
    } catch (const engine::EngineError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  // The refused taps must not leave a partial effect: the recorder saw no press from them.
  EXPECT_TRUE(recorder->taps.empty());
}

}  // namespace

MP_REGISTER_COMPONENT(TapRecorder)
