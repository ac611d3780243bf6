// The small motion components: spins a fixed angle a frame, the boxed drag that lets go of
// an axis at the box's edge, the fitting-room turn under a drag and the trolley flight.
#include "cat/motion/motion_scripts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/physics/camera.h"
#include "engine/script/driver.h"

namespace {

class Motion : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WorldServices s;
    s.contentDir = std::filesystem::path(MP_SOURCE_DIR) / "tests/cat/motion/fixtures";
    world = std::make_unique<engine::World>(s);
    world->scenes().loadNow("motion");
    driver = std::make_unique<engine::Driver>(*world);
    driver->frames(1);
  }
  glm::vec2 screenOf(glm::vec3 p) {
    const glm::vec3 s = engine::Camera::main(*world)->worldToScreenPoint(p);
    return {s.x, s.y};
  }
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::Driver> driver;
};

TEST_F(Motion, SpinsTurnAFixedAngleEachFrame) {
  engine::Object& ball = world->at("MainGame/Ball");
  engine::Object& box = world->at("MainGame/Box");
  const glm::quat ball0 = ball.localRotation(), box0 = box.rotation();
  driver->frames(10);
  EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(ball0) * ball.localRotation())), 30.0f, 0.01f);
  EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(box0) * box.rotation())), 20.0f, 0.01f);
  // The box turns about the world's down axis: seen from above, clockwise.
  const glm::vec3 side = box.rotation() * glm::vec3(1, 0, 0);
  EXPECT_GT(side.z, 0.0f);
}

TEST_F(Motion, TheBoxedDragLetsGoOfAnAxisPastTheEdge) {
  engine::Object& ship = world->at("MainGame/Ship");
  auto& in = world->input();
  glm::vec2 p = screenOf(glm::vec3(0, 0, 0));
  in.pointerDown(p);
  driver->frames(1);
  // Toward x 9: the ship follows to the edge, then keeps its x while y still follows.
  for (int i = 1; i <= 9; ++i) {
    p = screenOf(glm::vec3(static_cast<float>(i), i * 0.3f, 0));
    in.pointerMove(p);
    driver->frames(2);
  }
  EXPECT_NEAR(ship.position().x, 8.0f, 1e-3f);
  EXPECT_NEAR(ship.position().y, 2.7f, 1e-3f);
  EXPECT_FLOAT_EQ(ship.position().z, 0.0f);
  in.pointerUp(p);
  driver->frames(1);
  in.pointerMove(screenOf(glm::vec3(1, 1, 0)));
  driver->frames(2);
  EXPECT_NEAR(ship.position().x, 8.0f, 1e-3f) << "a released drag moves nothing";
}

TEST_F(Motion, APressBesideTheShipDoesNotDragIt) {
  engine::Object& ship = world->at("MainGame/Ship");
  auto& in = world->input();
  in.pointerDown(screenOf(glm::vec3(3, 3, 0)));
  driver->frames(1);
  in.pointerMove(screenOf(glm::vec3(4, 3, 0)));
  driver->frames(2);
  EXPECT_FLOAT_EQ(ship.position().x, 0.0f);
}

TEST_F(Motion, TheTrolleyFlightArrivesInASecondAndStops) {
  engine::Object& bought = world->at("Canvas/Bought");
  auto& fly = bought.require<mp::flytocar>();
  fly.StartMove(glm::vec2(300, 100));
  driver->wait(0.5);
  EXPECT_NEAR(bought.localPosition().x, (300.0f - 846.0f) / 2, 15.0f);
  driver->wait(0.55);
  EXPECT_TRUE(engine::samePosition(bought.localPosition(), glm::vec3(-846, -268, 0)));
  const float flown = fly._timeCount;
  driver->wait(0.5);
  EXPECT_FLOAT_EQ(fly._timeCount, flown);
}

TEST_F(Motion, ADragTurnsTheFittingRoomKitten) {
  engine::Object& cat = world->at("MainGame/Fit/FitCat");
  driver->drag("Canvas/Turner", 200, 0, 0.25);
  const glm::vec3 side = cat.localRotation() * glm::vec3(1, 0, 0);
  // A drag to the right turns it the other way round its up axis.
  EXPECT_GT(side.z, 0.1f);
}

}  // namespace
