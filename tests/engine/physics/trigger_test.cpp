// Trigger contacts over fixed steps: enter, stay and exit on both sides, in 3D and for
// 2D rectangles; switched-off, deactivated and destroyed colliders end their contacts.
#include <gtest/gtest.h>

#include "contact_probe.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/ui/canvas.h"

using namespace engine;
using phystest::ContactProbe;

namespace {

class TriggerTest : public ::testing::Test {
 protected:
  Object& thing(const std::string& name, glm::vec3 pos) {
    Object& o = world.createObject(name);
    o.localPosition() = pos;
    o.add<ContactProbe>().log = &log;
    return o;
  }
  // Exactly one physics step per call.
  void step() { world.step(world.time().fixedDeltaTime); }
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }
  World world;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(TriggerTest, EnterStayAndExitFollowTheOverlap) {
  Object& cat = thing("cat", {0, 0, 0});
  cat.add<BoxCollider>().isTrigger = true;
  Object& ball = thing("ball", {5, 0, 0});
  ball.add<SphereCollider>().radius = 0.5f;
  step();
  EXPECT_TRUE(take().empty());

  ball.localPosition() = glm::vec3(0.9f, 0, 0);
  step();
  EXPECT_EQ(take(), (Log{"cat enter ball", "ball enter cat"}));
  step();
  step();
  EXPECT_EQ(take(), (Log{"cat stay ball", "ball stay cat", "cat stay ball", "ball stay cat"}));
  ball.localPosition() = glm::vec3(1.1f, 0, 0);
  step();
  EXPECT_EQ(take(), (Log{"cat exit ball", "ball exit cat"}));
  step();
  EXPECT_TRUE(take().empty());

  // Two solid colliders are no trigger contact.
  cat.get<BoxCollider>()->isTrigger = false;
  ball.localPosition() = glm::vec3(0, 0, 0);
  step();
  EXPECT_TRUE(take().empty());
}

TEST_F(TriggerTest, ContactsAreCheckedOncePerFixedStep) {
  thing("zone", {0, 0, 0}).add<BoxCollider>().isTrigger = true;
  thing("toy", {0, 0, 0}).add<BoxCollider>();
  world.step(0.01);
  EXPECT_TRUE(take().empty());  // no physics step yet
  world.step(0.04);             // two steps in one frame
  EXPECT_EQ(take(), (Log{"zone enter toy", "toy enter zone", "zone stay toy", "toy stay zone"}));
  world.time().timeScale = 0;  // paused games step no physics
  world.step(0.1);
  EXPECT_TRUE(take().empty());
}

TEST_F(TriggerTest, SwitchingOffDeactivatingOrDestroyingEndsTheContact) {
  Object& piece = thing("piece", {0, 0, 0});
  BoxCollider& c = piece.add<BoxCollider>();
  Object& slot = thing("slot", {0.5f, 0, 0});
  slot.add<BoxCollider>().isTrigger = true;
  step();
  take();

  // The jigsaw drops a piece by switching its collider back on over a slot.
  c.setEnabled(false);
  step();
  EXPECT_EQ(take(), (Log{"piece exit slot", "slot exit piece"}));
  c.setEnabled(true);
  step();
  EXPECT_EQ(take(), (Log{"piece enter slot", "slot enter piece"}));

  // An inactive object hears nothing; its partner hears the exit.
  piece.setActive(false);
  step();
  EXPECT_EQ(take(), (Log{"slot exit piece"}));
  piece.setActive(true);
  step();
  take();

  // An object marked for destruction is out of the next step.
  piece.destroy();
  step();
  EXPECT_EQ(take(), (Log{"slot exit piece"}));
  step();
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(world.physics().contactCount(), 0u);

  // Destroyed after the frame's physics (from an update): the exit comes as it goes.
  Object& other = thing("other", {0.5f, 0, 0});
  other.add<BoxCollider>();
  step();
  EXPECT_EQ(take(), (Log{"slot enter other", "other enter slot"}));
  other.destroy();
  world.step(0.001);
  EXPECT_EQ(take(), (Log{"slot exit other"}));
}

TEST_F(TriggerTest, RectanglesTouchOnTheScreenOrInThePlane) {
  Object& canvas = world.createObject("Canvas");
  canvas.add<Canvas>();
  auto rectThing = [&](const std::string& name, glm::vec2 pos) -> Object& {
    Object& o = world.createObject(name, &canvas);
    o.makeRect();
    o.rect().anchoredPosition = pos;
    o.rect().sizeDelta = glm::vec2(100, 100);
    o.add<ContactProbe>().log = &log;
    return o;
  };
  Object& lane = rectThing("lane", {0, 0});
  lane.add<BoxCollider2D>().isTrigger = true;
  Object& mouse = rectThing("mouse", {300, 0});
  mouse.add<BoxCollider2D>();
  // A world-space rectangle at the same numbers is elsewhere.
  Object& rock = thing("rock", {0, 0, 0});
  rock.add<BoxCollider2D>().size = glm::vec2(5000, 5000);
  step();
  EXPECT_TRUE(take().empty());

  mouse.rect().anchoredPosition.x = 90;
  step();
  step();
  mouse.rect().anchoredPosition.x = 110;
  step();
  EXPECT_EQ(take(), (Log{"lane enter2D mouse", "mouse enter2D lane", "lane stay2D mouse", "mouse stay2D lane",
                         "lane exit2D mouse", "mouse exit2D lane"}));

  // An offset and a size of its own move the box off the rect.
  mouse.get<BoxCollider2D>()->offset = glm::vec2(-60, 0);
  mouse.get<BoxCollider2D>()->size = glm::vec2(20, 20);
  step();
  EXPECT_EQ(take(), (Log{"lane enter2D mouse", "mouse enter2D lane"}));

  Object& pebble = thing("pebble", {2400, 0, 0});
  pebble.add<BoxCollider2D>().isTrigger = true;
  step();
  EXPECT_EQ(take(), (Log{"lane stay2D mouse", "mouse stay2D lane", "rock enter2D pebble", "pebble enter2D rock"}));
}

// The space shooter's ships and shots are interface pictures with box colliders: they
// meet where the rect layout puts them, in pixels, whatever their transforms say.
TEST_F(TriggerTest, CollidersOnInterfaceObjectsMeetOnTheScreen) {
  world.setScreenSize({3840, 2160});  // canvas units are two pixels
  Object& canvas = world.createObject("Canvas");
  canvas.add<Canvas>();
  canvas.add<CanvasScaler>();
  auto sprite = [&](const std::string& name, glm::vec2 pos) -> BoxCollider& {
    Object& o = world.createObject(name, &canvas);
    o.makeRect();
    o.rect().anchoredPosition = pos;
    o.add<ContactProbe>().log = &log;
    BoxCollider& b = o.add<BoxCollider>();
    b.size = glm::vec3(100, 40, 1);
    return b;
  };
  BoxCollider& ship = sprite("Player", {-500, 0});
  ship.isTrigger = true;
  BoxCollider& enemy = sprite("enemy", {0, 0});
  // A room box where the shapes would be if the layout were left out.
  thing("crate", {0, 0, 0}).add<BoxCollider>().size = glm::vec3(10000);
  step();
  EXPECT_TRUE(take().empty());

  enemy.object().rect().anchoredPosition.x = -401;  // 99 canvas units apart: touching
  step();
  EXPECT_EQ(take(), (Log{"Player enter enemy", "enemy enter Player"}));
  enemy.object().localScale() = glm::vec3(0.5f);  // half as wide: they must now be within 75
  step();
  EXPECT_EQ(take(), (Log{"Player exit enemy", "enemy exit Player"}));

  // Rays from a camera pass interface colliders by, and taps look only in the rooms.
  EXPECT_EQ(world.physics().raycast({{0, 0, -100000}, {0, 0, 1}})->object->name(), "crate");
  EXPECT_EQ(world.physics().findCollider("Player"), nullptr);
  EXPECT_TRUE(ship.worldShape().onScreen);
  EXPECT_EQ(glm::vec2(ship.worldCenter()), glm::vec2(1920 - 1000, 1080));
}

}  // namespace
