// The physics components read from scene files, and the errors for bad fields.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"
#include "engine/physics/camera.h"
#include "engine/physics/particle_emitter.h"
#include "engine/physics/physics.h"

using namespace engine;

namespace {

// Builds one object tree from JSON text, then reads the values back through the typed components,
// so a field that is dropped or misread shows up as a wrong number. A second pass feeds
// single-component entries with one bad field each to the same builder and expects an EngineError.
// Both passes share one world, and the collider count is taken before the bad entries are built.
TEST(PhysicsSceneFields, ComponentsReadTheirFields) {
  World world;
  nlohmann::json entry = R"({ "name": "MainGame", "children": [
      { "name": "Main Camera", "position": [0, 1, -5], "components": [
          { "type": "Camera", "fieldOfView": 29, "nearClipPlane": 0.1, "farClipPlane": 50,
            "backgroundColor": "#102030" } ] },
      { "name": "cat_head", "components": [
          { "type": "SphereCollider", "radius": 0.2, "center": [0, 0.5, 0], "isTrigger": true } ] },
      { "name": "sofa", "components": [ { "type": "BoxCollider", "size": [2, 1, 1] } ] },
      { "name": "lane", "components": [ { "type": "BoxCollider2D", "size": [1, 8], "offset": [0, 2] } ] },
      { "name": "Particle System", "components": [
          { "type": "ParticleEmitter", "rate": 40, "speed": 3, "coneAngle": 10, "gravity": 1,
            "direction": [0, -1, 0], "playOnAwake": false, "collisionMask": 1 } ] } ] })"_json;
  Object& root = world.adopt(buildObject(world, entry, "house.json", ""));
  Camera* cam = Camera::main(world);
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->fieldOfView, 29.0f);
  // The last hex pair, 0x30 = 48, is the blue channel, about 0.188 once divided by 255.
  EXPECT_NEAR(cam->backgroundColor.b, 0x30 / 255.0f, 1e-6f);
  auto& head = *root.at("cat_head").get<SphereCollider>();
  EXPECT_TRUE(head.isTrigger);
  EXPECT_EQ(head.worldCenter(), glm::vec3(0, 0.5f, 0));
  EXPECT_EQ(root.at("sofa").get<BoxCollider>()->size, glm::vec3(2, 1, 1));
  bool onScreen = true;
  // Starting from true shows that area() itself clears the flag. With no position given, the
  // rectangle centres on the offset: 0 - 1/2 = -0.5 and 2 - 8/2 = -2.
  ScreenRect lane = root.at("lane").get<BoxCollider2D>()->area(onScreen);
  EXPECT_FALSE(onScreen);
  EXPECT_EQ(lane.min, glm::vec2(-0.5f, -2));
  auto& water = *root.at("Particle System").get<ParticleEmitter>();
  EXPECT_FALSE(water.isEmitting());
  EXPECT_EQ(water.collisionMask, 1u);
  // The sphere and the 3D box count; the BoxCollider2D on the lane does not.
  EXPECT_EQ(world.physics().colliders().size(), 2u);

  struct Bad {
    const char* component;
    // Text the error message must contain; for clip planes 5 and 1 it is the far one.
    const char* field;
  } bad[] = {
      {R"({ "type": "Camera", "fieldOfView": 0 })", "fieldOfView"},
      {R"({ "type": "Camera", "nearClipPlane": 5, "farClipPlane": 1 })", "farClipPlane"},
      {R"({ "type": "Camera", "fitAspect": -1.5 })", "fitAspect"},
      {R"({ "type": "BoxCollider", "size": [1, 1] })", "size"},
      {R"({ "type": "SphereCollider", "radius": -1 })", "radius"},
      {R"({ "type": "BoxCollider", "istrigger": true })", "istrigger"},
      {R"({ "type": "ParticleEmitter", "lifetime": 0 })", "lifetime"},
      {R"({ "type": "ParticleEmitter", "direction": [0, 0, 0] })", "direction"},
  };
  for (const Bad& b : bad) {
    nlohmann::json e = {{"name", "x"}, {"components", nlohmann::json::array({nlohmann::json::parse(b.component)})}};
    try {
      buildObject(world, e, "house.json", "MainGame");
      // ADD_FAILURE neither throws nor returns, so the remaining rows still run.
      ADD_FAILURE() << b.component << " was accepted";
    } catch (const EngineError& err) {
      EXPECT_NE(std::string(err.what()).find(b.field), std::string::npos) << err.what();
      // The path joins the parent passed to buildObject with the entry's own name.
      EXPECT_NE(std::string(err.what()).find("MainGame/x"), std::string::npos) << err.what();
    }
  }
}

}  // namespace
