// The bath: the sponge raises foam bubbles on the kitten, the shower's water washes them
// off, a quick double tap shakes the head's bubbles off, and every bubble counts toward
// the bathe need until the fiftieth of a bath pays the reward instead.
#include <gtest/gtest.h>

#include "cat/bathing/bath_tools.h"
#include "cat/bathing/bathepaomo.h"
#include "cat/rooms/rooms_fixture.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/particle_emitter.h"

namespace {

using rooms_test::RoomHouse;

constexpr const char* kCat = "MainGame/AllGameObject/Cat";
constexpr const char* kBath = "MainGame/AllGameObject/bath_room/weishengjian";

// A kitten sitting in the tub, its bathe need low and still.
struct Bath {
  Bath() : h({.bathe = 10}) {
    h.tw.click("Canvas/MainUI/bathe");
    h.tw.frames(1);
    testing_support::setRate(h.root(), &mp::NeedRates::bathe, 0);
    EXPECT_EQ(h.cat().CatStateAnima, 30);
  }
  mp::bathepaomo& group(const std::string& name) {
    for (const char* parent : {"/PaoPao/", "/PaoPao1/"})
      if (engine::Object* o = h.tw.find(std::string(kCat) + parent + name)) return o->require<mp::bathepaomo>();
    throw std::runtime_error("no bubble group " + name);
  }
  engine::Object& tool(const char* name) { return h.tw.at(std::string(kBath) + "/" + name); }
  // A stroke of the sponge through the group, as the physics reports it.
  void sponge(mp::bathepaomo& g) { g.onTriggerEnter(tool("zaojin").require<engine::Collider>()); }
  void water(mp::bathepaomo& g) { g.onParticleHit(tool("huasa/huasa/Particle System")); }
  int count() { return h.root().PaoPaoCount(); }
  int head() { return h.root().PaoPaoHead(); }
  int bathe() { return h.root().Cat_Bathe_Value(); }
  glm::vec2 screenOf(engine::Object& o) {
    return glm::vec2(engine::Camera::main(h.tw.world())->worldToScreenPoint(o.position()));
  }
  // Presses on the object, moves the pointer by `by` over the frames and keeps holding.
  void pressAndMove(engine::Object& o, glm::vec2 by, int frames = 20) {
    glm::vec2 p = screenOf(o);
    h.tw.world().input().pointerDown(p);
    h.tw.frames(1);
    for (int i = 1; i <= frames; ++i) {
      h.tw.world().input().pointerMove(p + by * (static_cast<float>(i) / frames));
      h.tw.frames(1);
    }
  }
  void letGo() {
    h.tw.world().input().pointerUp(h.tw.world().input().pointerPosition());
    h.tw.frames(1);
  }
  void tapHead() {
    h.tw.tap("bath_head");
    h.tw.frames(1);
  }

  RoomHouse h;
};

TEST(Bubbles, TheSpongeRaisesTwoBubblesAStrokeAndEachIsABathePoint) {
  Bath b;
  mp::bathepaomo& side = b.group("paomo_left");
  ASSERT_EQ(side.visibleCount(), 0);
  b.sponge(side);
  EXPECT_EQ(side.visibleCount(), 2);
  EXPECT_EQ(b.count(), 2);
  EXPECT_EQ(b.head(), 0);
  EXPECT_EQ(b.bathe(), 12);
  EXPECT_TRUE(b.h.shown(std::string(kBath) + "/yupen/paopao"));
  EXPECT_EQ(b.h.text("Canvas/batheroom/Text"), "2头部泡泡：0");
  // A new bubble swells to 1.2 and settles back to 1.
  engine::Object& bubble = *side.paomos()[0];
  EXPECT_FLOAT_EQ(bubble.localScale().x, 0.7f);
  b.h.tw.wait(0.9);
  EXPECT_GE(bubble.localScale().x, 1.15f);
  b.h.tw.wait(2.0);
  EXPECT_NEAR(bubble.localScale().x, 1.0f, 0.02f);
  // The head's bubbles are counted apart.
  b.sponge(b.group("paomop_"));
  EXPECT_EQ(b.count(), 4);
  EXPECT_EQ(b.head(), 2);
}

TEST(Bubbles, FromTheFiftiethBubbleOfABathOnTheSpongeNoLongerRaisesTheNeed) {
  Bath b;
  b.h.root().PaoPaoCount(48);
  b.sponge(b.group("paomo_back"));  // bubbles 49 and 50
  EXPECT_EQ(b.count(), 50);
  EXPECT_EQ(b.bathe(), 11);
  b.sponge(b.group("paomo_back"));  // 51 and 52: the bath's reward, twice
  EXPECT_EQ(b.count(), 52);
  EXPECT_EQ(b.bathe(), 11);
  // Washing a bubble off still counts.
  b.water(b.group("paomo_back"));
  EXPECT_EQ(b.count(), 51);
  EXPECT_EQ(b.bathe(), 12);
}

TEST(Bubbles, WaterWashesOneBubbleAContactAndOnBareFurOnlyClearsTheTubFoam) {
  Bath b;
  mp::bathepaomo& headGroup = b.group("paomop_");
  b.sponge(headGroup);
  ASSERT_EQ(b.head(), 2);
  b.water(headGroup);
  EXPECT_EQ(headGroup.visibleCount(), 1);
  EXPECT_EQ(b.count(), 1);
  EXPECT_EQ(b.head(), 1);
  EXPECT_EQ(b.bathe(), 13);
  EXPECT_FALSE(b.h.shown(std::string(kBath) + "/yupen/paopao"));
  // On a group without bubbles the water only takes the tub's foam away.
  b.sponge(b.group("paomo_left"));
  ASSERT_TRUE(b.h.shown(std::string(kBath) + "/yupen/paopao"));
  mp::bathepaomo& bare = b.group("paomo_tail");
  b.water(bare);
  EXPECT_FALSE(b.h.shown(std::string(kBath) + "/yupen/paopao"));
  EXPECT_EQ(b.count(), 3);
  EXPECT_EQ(b.bathe(), 15);
  EXPECT_TRUE(bare.isclose);
  // Drops from anything but the shower's water wash nothing.
  b.group("paomo_left").onParticleHit(b.h.tw.at(kCat));
  EXPECT_EQ(b.count(), 3);
}

TEST(Bubbles, AStrayDropAfterTheCountIsSpentEarnsNothing) {
  Bath b;
  b.sponge(b.group("paomo_chest"));
  b.h.root().PaoPaoCount(0);  // the count and the bubbles disagree
  b.water(b.group("paomo_chest"));
  EXPECT_EQ(b.count(), 0);
  EXPECT_EQ(b.bathe(), 12);
  EXPECT_EQ(b.group("paomo_chest").visibleCount(), 1);
}

TEST(Bubbles, ClearingHidesEveryBubbleAndANewBathStartsTheCountsAgain) {
  Bath b;
  b.sponge(b.group("paomop_"));
  b.sponge(b.group("paomo_leg_r"));
  b.h.cat().ClearAllPaoPao();
  EXPECT_EQ(b.group("paomop_").visibleCount() + b.group("paomo_leg_r").visibleCount(), 0);
  EXPECT_EQ(b.count(), 4);
  b.h.tw.click("Canvas/batheroom/back");
  b.h.tw.wait(3.5);
  ASSERT_EQ(b.h.cat().CatStateAnima, 0);
  b.h.tw.click("Canvas/MainUI/bathe");
  EXPECT_EQ(b.count(), 0);
  EXPECT_EQ(b.head(), 0);
}

TEST(Sponge, ADragOnTheKittenRaisesFoamAndTheSpongeGoesBackToItsShelf) {
  Bath b;
  engine::Object& sponge = b.tool("zaojin");
  const glm::vec3 rest = sponge.position();
  // Across the kitten's side and head, toward the middle of the tub.
  b.pressAndMove(sponge, b.screenOf(b.h.tw.at(std::string(kCat) + "/PaoPao/paomop_")) - b.screenOf(sponge), 40);
  EXPECT_TRUE(sponge.require<mp::move3d>().drag().dragging);
  EXPECT_FALSE(engine::samePosition(sponge.position(), rest));
  EXPECT_GT(b.count(), 0);
  EXPECT_EQ(b.bathe(), 10 + b.count());
  b.letGo();
  b.h.tw.frames(2);
  EXPECT_TRUE(engine::samePosition(sponge.position(), rest));
}

TEST(Shower, TheHeadSlidesOnlyWithinItsRangeWithTheWaterRunningWhileHeld) {
  Bath b;
  engine::Object& shower = b.tool("huasa");
  engine::Object& frame = b.tool("bath_frame");
  const glm::vec3 rest = shower.position();
  auto& audio = b.h.tw.world().audio();
  for (float dx : {-3000.0f, 3000.0f}) {
    audio.clearPlayed();
    b.pressAndMove(shower, {dx, 400.0f});
    const glm::vec3 local = mp::worldToFrame(frame, shower.position());
    EXPECT_NEAR(local.x, dx < 0 ? mp::movelinyu::kMaxX : mp::movelinyu::kMinX, 1e-4) << dx;
    EXPECT_NEAR(local.y, mp::movelinyu::kHeight, 1e-4);
    EXPECT_NEAR(local.z, mp::movelinyu::kDepth, 1e-4);
    EXPECT_TRUE(b.h.shown(std::string(kBath) + "/huasa/huasa"));
    EXPECT_GT(b.tool("huasa/huasa/Particle System").require<engine::ParticleEmitter>().emittedCount(), 0u);
    ASSERT_FALSE(audio.played().empty());
    EXPECT_EQ(audio.played().front().clip, "fx_shower");
    EXPECT_TRUE(audio.played().front().loop);
    EXPECT_TRUE(shower.require<mp::movelinyu>().isopenwater);
    b.letGo();
    EXPECT_FALSE(b.h.shown(std::string(kBath) + "/huasa/huasa"));
    EXPECT_FALSE(shower.require<mp::movelinyu>().isopenwater);
    EXPECT_TRUE(engine::samePosition(shower.position(), rest));
  }
}

TEST(Shower, ItsWaterWashesTheFoamOffTheKitten) {
  Bath b;
  for (const char* g : {"paomop_", "paomo_chest", "paomo_left", "paomo_right"}) b.sponge(b.group(g));
  ASSERT_EQ(b.count(), 8);
  engine::Object& shower = b.tool("huasa");
  // Sweep the head back and forth above the kitten for a few seconds.
  const glm::vec2 over = b.screenOf(b.h.tw.at(kCat)) - b.screenOf(shower);
  b.pressAndMove(shower, over + glm::vec2(-150, 0), 60);
  for (int i = 0; i < 3; ++i) {
    b.h.tw.world().input().pointerMove(b.h.tw.world().input().pointerPosition() + glm::vec2(300, 0));
    b.h.tw.wait(1.0);
    b.h.tw.world().input().pointerMove(b.h.tw.world().input().pointerPosition() + glm::vec2(-300, 0));
    b.h.tw.wait(1.0);
  }
  b.letGo();
  EXPECT_LT(b.count(), 8);
  EXPECT_EQ(b.bathe(), 18 + (8 - b.count()));
}

struct TapCase {
  double gap;
  bool shakes;
};

TEST(HeadTap, TwoQuickTapsShakeTheHeadsBubblesOffAndSlowOnesDoNot) {
  for (const TapCase c : {TapCase{0.2, true}, TapCase{0.4, false}}) {
    Bath b;
    b.sponge(b.group("paomop_"));
    b.sponge(b.group("paomo_back"));
    ASSERT_EQ(b.head(), 2);
    b.tapHead();
    b.h.tw.wait(c.gap - 3 * b.h.tw.driver().frameTime());
    b.tapHead();
    EXPECT_EQ(b.h.catState() == "ClearPaoPao", c.shakes) << c.gap;
    b.h.tw.wait(2.1);
    EXPECT_EQ(b.head(), 2) << "the head shakes before its bubbles go";
    b.h.tw.wait(1.5);
    EXPECT_EQ(b.head(), c.shakes ? 0 : 2) << c.gap;
    EXPECT_EQ(b.count(), c.shakes ? 2 : 4) << c.gap;
    EXPECT_EQ(b.bathe(), 14) << "shaken-off bubbles earn no point";
    EXPECT_EQ(b.group("paomop_").visibleCount(), c.shakes ? 0 : 2);
  }
}

TEST(HeadTap, WithNoBubblesOnItsHeadTheKittenOnlyFeelsTheTouch) {
  Bath b;
  b.sponge(b.group("paomo_back"));
  b.tapHead();
  EXPECT_EQ(b.h.catState(), "bathetouch");
  b.h.tw.wait(2.0);
  EXPECT_EQ(b.h.catState(), "batheidle");
  // Out of the tub the head's bath collider gives the face back to petting.
  b.h.tw.click("Canvas/batheroom/back");
  b.h.tw.wait(3.5);
  EXPECT_FALSE(b.h.tw.at(std::string(kCat) + "/bath_head").require<engine::Collider>().enabled());
}

}  // namespace
