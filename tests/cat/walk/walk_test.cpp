// The kitten walks to a tapped spot of the floor: it turns first, runs a fixed step a
// frame, stands exactly on the spot, and turns again toward it on any tap on the way.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "cat/rooms/rooms_fixture.h"
#include "engine/core/world.h"
#include "engine/physics/camera.h"

namespace {

using rooms_test::RoomHouse;

engine::Object& kitten(RoomHouse& h) { return h.tw.at("MainGame/AllGameObject/Cat"); }

// Presses the pointer on the screen point where a spot of the floor shows.
void tapFloor(RoomHouse& h, glm::vec3 spot) {
  engine::Camera* camera = engine::Camera::main(h.tw.world());
  ASSERT_NE(camera, nullptr);
  const glm::vec3 s = camera->worldToScreenPoint(spot);
  h.tw.world().input().pointerDown(glm::vec2(s.x, s.y));
  h.tw.frames(1);
  h.tw.world().input().pointerUp(glm::vec2(s.x, s.y));
  h.tw.frames(1);
}

TEST(Walking, TheKittenTurnsRunsAndStandsOnTheTappedSpot) {
  RoomHouse h;
  const glm::vec3 start = kitten(h).position();
  const glm::vec3 spot = start + glm::vec3(0.6f, 0.0f, 0.3f);
  tapFloor(h, spot);
  EXPECT_TRUE(h.cat().ismoving());
  EXPECT_TRUE(h.cat().cat_moving());
  // It turns on the spot before it runs.
  EXPECT_LT(glm::distance(kitten(h).position(), start), 1e-6f);
  int frames = 0;
  while (h.cat().cat_round() && frames < 400) {
    h.tw.frames(1);
    ++frames;
  }
  ASSERT_FALSE(h.cat().cat_round()) << "the kitten never faced the spot";
  EXPECT_EQ(h.catState(), "run 0");
  // A fixed step of 0.02 a frame.
  const glm::vec3 before = kitten(h).position();
  h.tw.frames(1);
  EXPECT_NEAR(glm::distance(kitten(h).position(), before), 0.02f, 1e-4f);
  h.tw.wait(2.0);
  const glm::vec3 target = h.cat().tarPosition();
  EXPECT_LT(glm::distance(glm::vec2(target.x, target.z), glm::vec2(spot.x, spot.z)), 0.05f);
  EXPECT_LT(glm::distance(glm::vec2(kitten(h).position().x, kitten(h).position().z), glm::vec2(target.x, target.z)),
            1e-6f);
  EXPECT_EQ(h.catState(), "idle0");
  EXPECT_FALSE(h.cat().ismoving());
  EXPECT_FALSE(h.cat().cat_moving());
  // It faces where it went (its face looks down its -z).
  const glm::vec3 way = glm::normalize(glm::vec3(spot.x - start.x, 0, spot.z - start.z));
  EXPECT_GT(glm::dot(-kitten(h).forward(), way), 0.9f);
}

TEST(Walking, AnyTapOnTheWayTurnsTheKittenTowardItsTargetAgain) {
  RoomHouse h;
  const glm::vec3 spot = kitten(h).position() + glm::vec3(-0.8f, 0.0f, 0.2f);
  tapFloor(h, spot);
  while (h.cat().cat_round()) h.tw.frames(1);
  h.tw.frames(5);
  ASSERT_TRUE(h.cat().ismoving());
  const glm::vec3 target = h.cat().tarPosition();
  // The umbrella only spins, yet the kitten spends the frame of the tap turning toward its
  // old target again: of the tap's two frames only the second takes a step.
  const glm::vec3 before = kitten(h).position();
  h.tw.tap("Quillon_keting_san_1");
  EXPECT_NEAR(glm::distance(kitten(h).position(), before), 0.02f, 1e-4f);
  EXPECT_EQ(h.cat().tarPosition(), target);
  h.tw.wait(3.0);
  EXPECT_FALSE(h.cat().ismoving());
  EXPECT_LT(glm::distance(kitten(h).position(), target), 1e-6f);
}

TEST(Walking, AKittenBusyWithAnAnimationDoesNotWalk) {
  RoomHouse h;
  h.anim().play("nottoeat");
  h.tw.frames(1);
  const glm::vec3 start = kitten(h).position();
  tapFloor(h, start + glm::vec3(0.5f, 0.0f, 0.0f));
  EXPECT_FALSE(h.cat().ismoving());
  h.tw.wait(1.0);
  EXPECT_LT(glm::distance(kitten(h).position(), start), 1e-6f);
}

}  // namespace
