// Particles: emitted at the rate while playing, moved on physics steps, and each one
// that crosses a collider reports one hit with the emitter's object and dies.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "contact_probe.h"
#include "engine/core/world.h"
#include "engine/physics/particle_emitter.h"
#include "engine/physics/physics.h"

using namespace engine;
using phystest::ContactProbe;

namespace {

class ParticleTest : public ::testing::Test {
 protected:
  ParticleTest() {
    Object& o = world.createObject("Particle System");
    emitter = &o.add<ParticleEmitter>();
    emitter->coneAngle = 0;
    emitter->speed = 10;
    emitter->rate = 10;
    emitter->lifetime = 3;
  }
  Object& target(const std::string& name, glm::vec3 pos, glm::vec3 size) {
    Object& o = world.createObject(name);
    o.localPosition() = pos;
    o.add<BoxCollider>().size = size;
    o.add<ContactProbe>().log = &log;
    return o;
  }
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) world.step(0.02);
  }
  long hits(const std::string& what) { return std::count(log.begin(), log.end(), what); }
  World world;
  ParticleEmitter* emitter = nullptr;
  std::vector<std::string> log;
};

TEST_F(ParticleTest, EveryParticleThatReachesAColliderHitsItOnce) {
  target("paopao", {0, 0, 2}, {1, 1, 1});
  EXPECT_TRUE(emitter->isEmitting());  // plays when it wakes
  run(1.0);
  EXPECT_NEAR(static_cast<double>(emitter->emittedCount()), 10.0, 1.0);
  emitter->stop();
  EXPECT_FALSE(emitter->isEmitting());
  run(0.5);  // those in flight arrive
  EXPECT_EQ(hits("paopao wet by Particle System"), static_cast<long>(emitter->emittedCount()));
  EXPECT_EQ(log.size(), emitter->emittedCount());
  EXPECT_TRUE(emitter->particles().empty());
}

TEST_F(ParticleTest, ParticlesFallAndExpire) {
  // Thrown level, the water falls onto the floor before the wall far ahead.
  emitter->gravity = 1.0f;
  target("floor", {0, -1, 0}, {100, 0.2f, 100});
  target("wall", {0, 0, 30}, {100, 100, 1});
  run(1.0);
  EXPECT_GT(hits("floor wet by Particle System"), 0);
  EXPECT_EQ(hits("wall wet by Particle System"), 0);

  // Without anything in the way particles last their lifetime.
  log.clear();
  world.at("floor").setActive(false);
  world.at("wall").setActive(false);
  emitter->gravity = 0;
  emitter->stop();
  emitter->clear();
  emitter->emit(3);
  run(2.9);
  EXPECT_EQ(emitter->particles().size(), 3u);
  run(0.2);
  EXPECT_TRUE(emitter->particles().empty());
  EXPECT_TRUE(log.empty());
}

TEST_F(ParticleTest, TheShowerHeadDoesNotWetItselfAndDirectionFollowsTheTurn) {
  // The emitter sits inside its own collider: particles start inside it and leave freely.
  emitter->object().add<BoxCollider>().size = glm::vec3(0.5f);
  emitter->object().add<ContactProbe>().log = &log;
  emitter->object().localRotation() = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  target("ahead", {0, 0, 3}, {1, 1, 1});
  target("right", {3, 0, 0}, {1, 1, 1});
  run(0.5);
  EXPECT_GT(hits("right wet by Particle System"), 0);
  EXPECT_EQ(hits("ahead wet by Particle System"), 0);
  EXPECT_EQ(hits("Particle System wet by Particle System"), 0);

  // Switched off, the emitter drops its particles and sends no more.
  emitter->object().setActive(false);
  EXPECT_TRUE(emitter->particles().empty());
  uint64_t sent = emitter->emittedCount();
  run(0.5);
  EXPECT_EQ(emitter->emittedCount(), sent);
}

}  // namespace
