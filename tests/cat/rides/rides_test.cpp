// The play room's rides: the swing that only a touch on the floor lets go, the slide, the
// trampoline with its bounces and ball riding round the room. The rides pay the points of
// the toy in hand (none after a finished play); the trampoline pays nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <set>

#include "cat/rides/ride_models.h"
#include "cat/toys/play_room_fixture.h"
#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using toys_test::PlayRoom;

constexpr const char* kSwingRide = "MainGame/AllGameObject/PlayCat/cat_qisi/cat_qisi_74_qiuqian";
constexpr const char* kSlideRide = "MainGame/AllGameObject/PlayCat/cat_qisi_57_huati";
constexpr const char* kTrampoline = "MainGame/AllGameObject/PlayCat/cat_qisi_56_bengchuagn_1_4";
constexpr const char* kBallRide = "MainGame/AllGameObject/Cat/cat_qisi_73_qiu";
constexpr const char* kMarker = "MainGame/AllGameObject/play_room/Quillon_youlechang/MoveIndicator/Indicator";
constexpr const char* kSwingToy = "MainGame/AllGameObject/play_room/toys/ToyAnimator/qiuqian";

bool near(glm::vec3 a, glm::vec3 b, float within) { return glm::distance(a, b) <= within; }

struct Rides : PlayRoom {
  engine::Object& camera() { return h.tw.at("CameraRig/Main Camera"); }
  // Back at the room's origin, which is the house's.
  bool backAtRest() {
    return cat().CatStateAnima == 0 && kitten().localScale().x == 1.0f &&
           engine::samePosition(kitten().position(), h.tw.at("MainGame").position());
  }
};

TEST(SwingRide, OnlyATouchOnTheFloorLetsTheKittenDownAndTheCameraFollows) {
  Rides p;
  p.h.tw.click("Canvas/playroom/rides/swing");
  EXPECT_EQ(p.cat().CatStateAnima, 104);
  EXPECT_TRUE(p.h.shown(kSwingRide));
  EXPECT_FALSE(p.h.shown("Canvas/toolbar"));
  EXPECT_FLOAT_EQ(p.kitten().localScale().x, 0.5f);
  EXPECT_EQ(p.h.catState(), "JumpQiu");
  // The camera rises with the swing; a touch on the kitten does not end the ride.
  p.h.tw.wait(3.0);
  const float viewHeight = p.h.root().roomCameraPosition().y;
  EXPECT_NEAR(p.camera().position().y, viewHeight + mp::SwingCamera::kRise, 1e-3f);
  p.h.tw.tap("cat_body");
  p.h.tw.wait(2.0);
  EXPECT_EQ(p.cat().CatStateAnima, 104);
  // A second ride waits for this one.
  p.h.root().GoToSlider();
  EXPECT_FALSE(p.h.shown(kSlideRide));

  p.h.tw.tap("Plane");
  EXPECT_TRUE(p.h.tw.at(kSwingRide).require<engine::Animator>().getBool("Finish"));
  ASSERT_TRUE(p.until([&] { return p.cat().CatStateAnima == 0; }, 6));
  EXPECT_TRUE(p.backAtRest());
  EXPECT_FALSE(p.h.shown(kSwingRide));
  EXPECT_TRUE(p.h.shown("Canvas/toolbar"));
  EXPECT_TRUE(engine::samePosition(p.camera().localPosition(), glm::vec3(0.0f, 0.78f, 1.9f)));
  EXPECT_EQ(p.h.catState(), "idle0");
  // No toy in hand: the ride pays nothing and is no fault.
  EXPECT_EQ(p.playSettled(), 10);
  // A late return (the swing's camera also calls it) changes nothing more.
  p.h.root().SwingReturn();
  EXPECT_EQ(p.playSettled(), 10);
  p.expectNoErrors();
}

TEST(SlideRide, TheKittenSlidesOnceAndComesBack) {
  Rides p;
  p.h.tw.click("Canvas/playroom/rides/slide");
  EXPECT_EQ(p.cat().CatStateAnima, 103);
  EXPECT_TRUE(p.h.shown(kSlideRide));
  EXPECT_EQ(p.h.catState(), "SlideClimb");
  EXPECT_NEAR(glm::degrees(glm::yaw(p.kitten().rotation())), 60.0f, 0.01f);
  ASSERT_TRUE(p.until([&] { return p.cat().CatStateAnima == 0; }, 8));
  EXPECT_TRUE(p.backAtRest());
  EXPECT_FALSE(p.h.shown(kSlideRide));
  EXPECT_TRUE(p.h.shown("Canvas/toolbar"));
  EXPECT_EQ(p.h.catState(), "idle0");
  EXPECT_EQ(p.playSettled(), 10);
  p.expectNoErrors();
}

// The slide's kitten has a clip of its own (the seesaw's only bounces on the spot): it
// climbs to the platform, sits there, comes down the chute and hops off onto the floor.
TEST(SlideRide, TheKittenClimbsSitsOnTopSlidesDownTheChuteAndLandsAtItsFoot) {
  Rides p;
  const auto place = [&](const char* name) { return p.h.tw.at(std::string(kSlideRide) + "/path/" + name).position(); };
  const glm::vec3 ladder = place("ladder"), top = place("top"), foot = place("foot"), landing = place("landing");
  ASSERT_GT(top.y, foot.y + 0.5f);  // a chute worth the name
  p.h.tw.click("Canvas/playroom/rides/slide");
  p.h.tw.frames(1);
  EXPECT_TRUE(near(p.kitten().position(), ladder, 0.02f));

  // Up the ladder, then sitting still on the platform.
  ASSERT_TRUE(p.until([&] { return p.h.catState() == "SlideSit"; }, 2));
  p.h.tw.frames(5);
  EXPECT_TRUE(near(p.kitten().position(), top, 1e-3f));

  // Down the chute: always lower, speeding up, and never off the line from top to foot.
  ASSERT_TRUE(p.until([&] { return p.h.catState() == "SlideDown"; }, 1));
  float lastY = p.kitten().position().y, lastDrop = 0.0f, firstDrop = -1.0f;
  while (p.h.catState() == "SlideDown") {
    p.h.tw.frames(1);
    const glm::vec3 at = p.kitten().position();
    const glm::vec3 chute = glm::normalize(foot - top);
    const glm::vec3 off = (at - top) - chute * glm::dot(at - top, chute);
    EXPECT_LT(glm::length(off), 1e-3f) << "the kitten left the chute";
    const float drop = lastY - at.y;
    EXPECT_GE(drop, -1e-5f) << "the kitten went back up the chute";
    if (firstDrop < 0 && drop > 0) firstDrop = drop;
    lastDrop = std::max(lastDrop, drop);
    lastY = at.y;
  }
  EXPECT_GT(lastDrop, 2 * firstDrop) << "the slide does not speed up";
  EXPECT_EQ(p.h.catState(), "SlideLand");
  EXPECT_TRUE(near(p.kitten().position(), foot, 0.05f));

  // A hop off the foot, through the air, onto the floor.
  bool inTheAir = false;
  while (p.h.catState() == "SlideLand" && p.cat().CatStateAnima == 103) {
    inTheAir = inTheAir || p.kitten().position().y > std::max(foot.y, landing.y) + 0.1f;
    if (near(p.kitten().position(), landing, 0.01f)) break;
    p.h.tw.frames(1);
  }
  EXPECT_TRUE(inTheAir);
  EXPECT_TRUE(near(p.kitten().position(), landing, 0.01f));
  ASSERT_TRUE(p.until([&] { return p.cat().CatStateAnima == 0; }, 2));
  EXPECT_TRUE(p.backAtRest());
  p.expectNoErrors();
}

// A slide whose legs are written wrong says which field is wrong as the scene loads.
TEST(SlideRide, ABrokenListOfLegsIsAnErrorNamingTheField) {
  const nlohmann::json leg = {{"state", "SlideDown"}, {"from", "path/top"}, {"to", "path/foot"}};
  auto with = [&](const char* key, nlohmann::json value) {
    nlohmann::json l = leg;
    if (value.is_null())
      l.erase(key);
    else
      l[key] = value;
    return nlohmann::json{{"legs", {l}}};
  };
  const std::pair<const char*, nlohmann::json> cases[] = {
      {"no legs", nlohmann::json::object()},
      {"an empty list", {{"legs", nlohmann::json::array()}}},
      {"a leg that is no object", {{"legs", {"SlideDown"}}}},
      {"a leg without its end", with("to", nullptr)},
      {"an unknown ease", with("ease", "out")},
      {"a hop that is no number", with("hop", "high")},
      {"an unknown key", with("speed", 2)},
  };
  Rides p;
  for (const auto& c : cases) {
    engine::Object& o = p.h.tw.world().createObject("chute");
    o.setActive(false);
    auto& chute = o.add<mp::SlideChute>();
    try {
      chute.configure(engine::Fields(c.second, "test"));
      ADD_FAILURE() << c.first << " was taken";
    } catch (const engine::EngineError& e) {
      EXPECT_NE(std::string(e.what()).find("legs"), std::string::npos) << c.first << ": " << e.what();
    }
  }
  engine::Object& o = p.h.tw.world().createObject("chute");
  o.setActive(false);
  auto& chute = o.add<mp::SlideChute>();
  chute.configure(engine::Fields(with("hop", 0.2), "test"));
  ASSERT_EQ(chute.legs().size(), 1u);
  EXPECT_FLOAT_EQ(chute.legs()[0].hop, 0.2f);
}

TEST(Trampoline, TheMarkerStartsItTheButtonsChooseTheBounceAndItPaysNothing) {
  Rides p;
  const glm::quat cameraRest = p.camera().localRotation();
  const glm::vec3 cameraRestForward = p.camera().forward();
  p.h.tw.tap("Indicator");
  EXPECT_EQ(p.cat().CatStateAnima, 103);
  EXPECT_TRUE(p.h.shown(kTrampoline));
  EXPECT_FALSE(p.h.shown(kMarker));
  for (const char* hidden : {"Canvas/MainUI", "Canvas/toolbar", "Canvas/playroom/play", "Canvas/playroom/rides"})
    EXPECT_FALSE(p.h.shown(hidden)) << hidden;
  EXPECT_TRUE(p.h.shown("Canvas/playroom/beng"));
  EXPECT_EQ(p.h.catState(), "Beng1");
  EXPECT_NE(p.camera().localRotation(), cameraRest);
  EXPECT_GT(p.camera().forward().y, cameraRestForward.y) << "the camera looks up at the bounces";

  p.h.tw.click("Canvas/playroom/beng/Aciton3");
  EXPECT_EQ(p.h.anim().CatAnim->getInteger("BengId"), 3);
  EXPECT_TRUE(p.h.shown("Canvas/playroom/beng/Aciton3/Effect"));
  EXPECT_FALSE(p.h.shown("Canvas/playroom/beng/Aciton2/Effect"));
  // The bounces fire their clip events for a while.
  p.h.tw.wait(4.0);
  EXPECT_EQ(p.h.catState(), "Beng3");
  EXPECT_TRUE(p.h.shown(std::string(kTrampoline) + "/cat_3"));

  p.h.tw.click("Canvas/playroom/beng/back");
  EXPECT_TRUE(p.backAtRest());
  EXPECT_FALSE(p.h.shown("Canvas/MainUI")) << "the play room shows its own need bar";
  for (const char* shown : {"Canvas/toolbar", "Canvas/playroom/play", "Canvas/playroom/rides"})
    EXPECT_TRUE(p.h.shown(shown)) << shown;
  EXPECT_FALSE(p.h.shown("Canvas/playroom/beng"));
  EXPECT_FALSE(p.h.shown(kTrampoline));
  EXPECT_FALSE(p.h.shown(kSwingToy));
  EXPECT_TRUE(p.h.shown(kMarker));
  EXPECT_EQ(p.camera().localRotation(), cameraRest);
  EXPECT_EQ(p.playSettled(), 10);
  p.expectNoErrors();
}

TEST(Trampoline, EachBounceShowsItsKittenTheFourthKeepsThePreviousOne) {
  Rides p;
  auto& contr = p.h.tw.at(kTrampoline).require<mp::Cat_Beng_Contr>();
  auto shownModel = [&] {
    int shown = -1;
    for (int i = 0; i < 4; ++i)
      if (contr.bengModels()[i]->activeSelf()) shown = shown == -1 ? i : 99;
    return shown;
  };
  struct Step {
    int id, model;
  };
  // Bounce 5 shows the fourth model; 4 only is remembered.
  for (const Step s : {Step{1, 0}, Step{2, 1}, Step{4, 1}, Step{5, 3}, Step{3, 2}}) {
    contr.ChangeCat(s.id);
    EXPECT_EQ(contr.bengid, s.id);
    EXPECT_EQ(shownModel(), s.model) << s.id;
  }
  // The same bounce again changes nothing, not even a model shown by hand.
  contr.bengModels()[0]->setActive(true);
  contr.ChangeCat(3);
  EXPECT_TRUE(contr.bengModels()[0]->activeSelf());
  p.expectNoErrors();
}

TEST(BallRiding, TheKittenTurnsThenCirclesThirteenToFifteenSecondsAndWalksBack) {
  std::set<long> lengths;
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    Rides p;
    p.h.tw.world().random().seed(seed);
    auto& ride = p.h.tw.at(kBallRide).require<mp::CatAround>();
    const glm::vec3 centre = p.h.tw.at("MainGame/AllGameObject/play_room/play_frame/ride_centre").position();
    p.h.tw.click("Canvas/playroom/rides/caiball");
    ASSERT_TRUE(p.h.shown(kBallRide));
    EXPECT_EQ(p.cat().CatStateAnima, 0) << "the kitten rides in its free state";
    EXPECT_FALSE(p.h.shown("Canvas/toolbar"));
    EXPECT_FALSE(p.h.shown("Canvas/playroom/back"));
    ASSERT_TRUE(p.until([&] { return ride.IsAround; }, 3));
    const float radius = glm::distance(p.kitten().position(), centre);
    int frames = 0;
    while (ride.IsStartPlay && frames < 20 * 60) {
      p.h.tw.frames(1);
      ++frames;
      ASSERT_NEAR(glm::distance(p.kitten().position(), centre), radius, 1e-3);
    }
    const double seconds = frames / 60.0;
    EXPECT_NEAR(seconds, std::round(seconds), 1.5 / 60) << seed;
    EXPECT_GE(std::round(seconds), 13) << seed;
    EXPECT_LE(std::round(seconds), 15) << seed;
    lengths.insert(std::lround(seconds));
    // Down from the ball, the kitten walks back to the middle and is free again.
    ASSERT_TRUE(p.until([&] { return !p.h.shown(kBallRide); }, 3));
    EXPECT_EQ(p.cat().CatStateAnima, 1);
    ASSERT_TRUE(p.until([&] { return p.cat().CatStateAnima == 0; }, 12));
    EXPECT_EQ(p.cat().ToyId, 0);
    EXPECT_TRUE(p.h.shown("Canvas/toolbar"));
    EXPECT_TRUE(p.h.shown("Canvas/playroom/back"));
    // Ridden with no toy in hand, it pays nothing.
    EXPECT_EQ(p.playSettled(), 10);
    p.expectNoErrors();
  }
  EXPECT_GT(lengths.size(), 1u) << "each ride draws its own length";
}

}  // namespace
