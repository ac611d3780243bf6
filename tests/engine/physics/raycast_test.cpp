// Rays against boxes and spheres, and the camera's mapping between the screen and the
// world.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "engine/physics/camera.h"
#include "engine/physics/physics.h"

using namespace engine;

namespace {

// Each test places named boxes in its own world and compares the names that come back, so the
// names within a test have to differ.
class RaycastTest : public ::testing::Test {
 protected:
  // Position goes to the object and size to the collider, so an object's scale still multiplies
  // the size.
  BoxCollider& box(const std::string& name, glm::vec3 pos, glm::vec3 size = glm::vec3(1.0f)) {
    Object& o = world.createObject(name);
    o.localPosition() = pos;
    BoxCollider& b = o.add<BoxCollider>();
    b.size = size;
    return b;
  }
  std::vector<std::string> names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.object->name());
    return out;
  }
  Physics& physics() { return world.physics(); }
  World world;
  const Ray forward{{0, 0, 0}, {0, 0, 1}};
};

TEST_F(RaycastTest, TheNearestColliderAlongTheRayIsHit) {
  box("far", {0, 0, 10});
  box("near", {0, 0, 5});
  box("aside", {3, 0, 2});
  auto hit = physics().raycast(forward);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "near");
  // The box is 1 deep and centred at 5, so its front face is at 4.5. The normal points back toward
  // the ray's origin.
  EXPECT_FLOAT_EQ(hit->distance, 4.5f);
  EXPECT_EQ(hit->point, glm::vec3(0, 0, 4.5f));
  EXPECT_EQ(hit->normal, glm::vec3(0, 0, -1));
  // The hits are ordered by distance, not by creation: "far" was made first and comes last.
  EXPECT_EQ(names(physics().raycastAll(forward)), (std::vector<std::string>{"near", "far"}));
  // A limit of 4 ends the ray before the face at 4.5.
  EXPECT_FALSE(physics().raycast(forward, 4.0f));
  EXPECT_FALSE(physics().raycast({{0, 0, 0}, {0, 0, -1}}));
}

TEST_F(RaycastTest, LayersTriggersAndInactiveCollidersCanBeLeftOut) {
  BoxCollider& near = box("near", {0, 0, 5});
  box("far", {0, 0, 10});
  near.object().layer = 3;
  // The mask has every bit set except bit 3, the layer of the near box, so the ray passes through
  // it.
  EXPECT_EQ(physics().raycast(forward, kUnlimited, ~(1u << 3))->object->name(), "far");
  near.isTrigger = true;
  EXPECT_EQ(physics().raycast(forward)->object->name(), "near");
  // The last argument false leaves triggers out; by default, as the line above shows, they are
  // hit.
  EXPECT_EQ(physics().raycast(forward, kUnlimited, kAllLayers, false)->object->name(), "far");
  near.setEnabled(false);
  EXPECT_EQ(physics().raycast(forward)->object->name(), "far");
  // Enabled again first, so that the next check depends on the object's activity alone.
  near.setEnabled(true);
  near.object().setActive(false);
  EXPECT_EQ(physics().raycast(forward)->object->name(), "far");
  near.object().setActive(true);
  near.object().destroy();
  // A step of zero length carries out the destruction without moving time, after which the
  // collider is gone from the list as well.
  world.step(0.0);
  EXPECT_EQ(physics().raycast(forward)->object->name(), "far");
  EXPECT_EQ(physics().colliders().size(), 1u);
}

TEST_F(RaycastTest, BoxesTurnAndScaleWithTheirObjects) {
  Object& parent = world.createObject("parent");
  // The parent's scale doubles the child's box to 2 units a side, and its position puts the centre
  // at 10.
  parent.localScale() = glm::vec3(2.0f);
  parent.localPosition() = glm::vec3(0, 0, 10);
  Object& child = world.createObject("wall", &parent);
  child.localRotation() = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
  BoxCollider& b = child.add<BoxCollider>();
  b.center = glm::vec3(0, 0, 0);
  // A 2 x 2 box turned 45 degrees: its near corner lies sqrt(2) in front of the centre.
  auto hit = physics().raycast(forward);
  ASSERT_TRUE(hit);
  // The near corner is at about 10 - 1.414 = 8.586.
  EXPECT_NEAR(hit->distance, 10.0f - std::sqrt(2.0f), 1e-4f);
  // Off the corner's diagonal the ray misses.
  EXPECT_FALSE(physics().raycast({{1.5f, 0, 0}, {0, 0, 1}}));
  // The box now spans 0 to 2 in height, so a ray at -0.5 passes below it and one at 1.9 still
  // hits.
  b.center = glm::vec3(0, 0.5f, 0);  // local units: 1 world unit up
  EXPECT_FALSE(physics().raycast({{0, -0.5f, 0}, {0, 0, 1}}));
  EXPECT_TRUE(physics().raycast({{0, 1.9f, 0}, {0, 0, 1}}));
}

TEST_F(RaycastTest, SpheresAndRaysThatStartInside) {
  Object& ball = world.createObject("ball");
  ball.localPosition() = glm::vec3(0, 0, 6);
  ball.localScale() = glm::vec3(1, 3, 1);
  ball.add<SphereCollider>().radius = 1.0f;  // the largest scale counts: radius 3
  auto hit = physics().raycast(forward);
  ASSERT_TRUE(hit);
  // The centre is at 6 and the radius is 3, so the surface is met at 3.
  EXPECT_NEAR(hit->distance, 3.0f, 1e-5f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-5f);
  // A ray that starts inside a collider does not hit it, so the same ray goes on to the crate
  // below.
  EXPECT_FALSE(physics().raycast({{0, 0, 6}, {0, 0, 1}}));
  box("crate", {0, 0, 20});
  EXPECT_EQ(physics().raycast({{0, 0, 6}, {0, 0, 1}})->object->name(), "crate");
}

class CameraTest : public RaycastTest {
 protected:
  // The default rotation is the identity with w first, so an unturned camera looks along +z.
  Camera& camera(const std::string& name, glm::vec3 pos = {}, glm::quat rot = {1, 0, 0, 0}) {
    Object& o = world.createObject(name);
    o.localPosition() = pos;
    o.localRotation() = rot;
    return o.add<Camera>();
  }
  static void expectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
  }
};

// A camera that keeps a 16:9 width shows a 4:3 screen the same width and taller, and the
// tap ray and the drawing agree on it; wider screens see as a plain camera does.
TEST_F(CameraTest, AKeptWidthHoldsOnNarrowerScreens) {
  Camera& cam = camera("Main Camera", {0, 1, -10});
  cam.fieldOfView = 90.0f;
  cam.fitAspect = 16.0f / 9.0f;
  // With 90 degrees of vertical view, half the height at depth 5 is 5, and half the width is 5 *
  // 16/9, about 8.9.
  const glm::vec3 edge{5 * 16.0f / 9.0f, 1, -5};  // the right edge of the 16:9 view, 5 ahead
  // The third value of a screen point is the distance ahead of the camera, here from -10 to -5.
  expectNear(cam.worldToScreenPoint(edge, {1920, 1080}), {1920, 540, 5});
  expectNear(cam.worldToScreenPoint(edge, {1440, 1080}), {1440, 540, 5});
  expectNear(cam.screenPointToRay({1440, 540}, {1440, 1080}).direction,
             cam.screenPointToRay({1920, 540}, {1920, 1080}).direction);
  EXPECT_NEAR(cam.verticalFieldOfView(16.0f / 9.0f), 90.0f, 1e-4f);
  // Keeping the width on 4:3 multiplies the half height by (16/9) / (4/3) = 1.33, which opens the
  // angle to about 106 degrees.
  EXPECT_GT(cam.verticalFieldOfView(4.0f / 3.0f), 90.0f);
  EXPECT_NEAR(cam.verticalFieldOfView(21.0f / 9.0f), 90.0f, 1e-4f);
  // The drawing's projection puts the edge on the screen's edge too.
  glm::vec4 clip = cam.projectionMatrix(4.0f / 3.0f) * cam.viewMatrix() * glm::vec4(edge, 1.0f);
  // After division by w the right edge of the view is at 1.
  EXPECT_NEAR(clip.x / clip.w, 1.0f, 1e-3f);
}

TEST_F(CameraTest, ScreenPointsAndWorldPointsMapBothWays) {
  Camera& cam = camera("Main Camera", {0, 1, -10});
  cam.fieldOfView = 90.0f;
  glm::vec2 screen(1920, 1080);
  Ray centre = cam.screenPointToRay({960, 540}, screen);
  expectNear(centre.direction, {0, 0, 1});
  // The ray starts on the near plane and not at the camera itself, so distances along it are
  // measured from there.
  expectNear(centre.origin, {0, 1, -10 + cam.nearClipPlane});
  // At 90 degrees the top edge of the screen is as high as the point is far.
  expectNear(cam.worldToScreenPoint({0, 1 + 5, -5}, screen), {960, 1080, 5});
  expectNear(cam.worldToScreenPoint({5 * 1920.0f / 1080.0f, 1, -5}, screen), {1920, 540, 5});
  Ray corner = cam.screenPointToRay({0, 0}, screen);
  glm::vec3 p = corner.at(10.0f);
  // Pixel to ray to world point and back must return to the same corner, whatever distance along
  // the ray is chosen.
  glm::vec3 back = cam.worldToScreenPoint(p, screen);
  EXPECT_NEAR(back.x, 0.0f, 1e-2f);
  EXPECT_NEAR(back.y, 0.0f, 1e-2f);
  expectNear(cam.worldToScreenPoint(cam.screenToWorldPoint({300, 200, 7}, screen), screen), {300, 200, 7});

  // A camera turned to look along +x sees +z on its left.
  Camera& side = camera("side", {}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  expectNear(side.screenPointToRay({960, 540}, screen).direction, {1, 0, 0});
  // Screen x grows to the right, so a value under 960 is in the left half.
  EXPECT_LT(side.worldToScreenPoint({10, 0, 3}, screen).x, 960.0f);

  cam.orthographic = true;
  cam.orthographicSize = 5.0f;
  Ray r = cam.screenPointToRay({960, 1080}, screen);
  expectNear(r.direction, {0, 0, 1});
  // The orthographic size is half the height: the camera at y 1 sees up to 1 + 5 = 6.
  EXPECT_NEAR(r.origin.y, 6.0f, 1e-4f);
  // Without perspective the depth of 110 does not shift the point on the screen.
  expectNear(cam.worldToScreenPoint({0, 6, 100}, screen), {960, 1080, 110});
}

TEST_F(CameraTest, TheMainCameraIsTaggedOrNamed) {
  EXPECT_EQ(Camera::main(world), nullptr);
  Camera& named = camera("Main Camera");
  Camera& other = camera("photocamera");
  EXPECT_EQ(Camera::main(world), &named);
  other.object().tag = "MainCamera";
  // The tag wins over the name, even though the named camera was made first. Once the tagged one
  // is inactive the name counts again, and a disabled component is not chosen either.
  EXPECT_EQ(Camera::main(world), &other);
  other.object().setActive(false);
  EXPECT_EQ(Camera::main(world), &named);
  named.setEnabled(false);
  EXPECT_EQ(Camera::main(world), nullptr);
}

TEST_F(CameraTest, ATapThroughTheCameraHitsTheNearBox) {
  camera("Main Camera", {0, 0, -10}).fieldOfView = 60;
  box("bed", {0, 0, 5}, {2, 2, 2});
  box("tv", {0, 0, 0}, {2, 2, 2});
  Ray ray = Camera::main(world)->screenPointToRay({960, 540});
  // The front of "tv" is at z -1 and that of "bed" at z 4, so the tap from z -10 meets "tv" first
  // although "bed" was made before it.
  EXPECT_EQ(physics().raycast(ray)->object->name(), "tv");
  EXPECT_EQ(physics().findCollider("bed")->object().name(), "bed");
  // The search goes by the object's name and gives null when no collider has it.
  EXPECT_EQ(physics().findCollider("lamp"), nullptr);
}

}  // namespace
