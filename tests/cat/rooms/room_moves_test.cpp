// The need icons take the kitten to its room: that room alone, its panels and
// highlight, its analytics; the busy kitten stays where it is.
#include <gtest/gtest.h>

#include "cat/rooms/rooms_fixture.h"
#include "engine/core/world.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider.h"
#include "support/test_house.h"

namespace {

using rooms_test::Needs;
using rooms_test::RoomHouse;

constexpr const char* kCamera = "CameraRig/Main Camera";
// The camera's room view in its rig, and the bath's places.
constexpr glm::vec3 kRoomView{0.0f, 0.78f, 1.9f};
constexpr glm::vec3 kTubView{-0.25f, 0.79f, 0.57f};
constexpr glm::vec3 kTubSeat{-0.276f, 0.053f, -1.09f};

// Whether the camera shows this world point on the screen.
bool inView(testing_support::TestWorld& tw, glm::vec3 point) {
  const glm::vec3 p = tw.at(kCamera).require<engine::Camera>().worldToScreenPoint(point);
  const glm::vec2 screen = tw.world().screenSize();
  return p.z > 0.0f && p.x >= 0.0f && p.x <= screen.x && p.y >= 0.0f && p.y <= screen.y;
}

// The rooms keep the width they show on a wide window when the window is narrower, so the
// double door to the play room, on the living room's right wall, stays whole on a 4:3 screen.
TEST(RoomMoves, TheRoomKeepsItsWidthOnANarrowWindow) {
  for (glm::ivec2 screen : {glm::ivec2(1920, 1080), glm::ivec2(1600, 1200), glm::ivec2(1440, 1080)}) {
    testing_support::TestWorldOptions o;
    o.language = "English";
    o.screen = screen;
    testing_support::TestHouse h(testing_support::SavedGame{}, o);
    const glm::vec3 door = h.tw.at("MainGame/AllGameObject/living_room/door").position();
    // Its two leaves, a metre to each side along the wall.
    for (float side : {-1.0f, 1.0f})
      EXPECT_TRUE(inView(h.tw, door + glm::vec3(0.0f, 0.0f, side))) << screen.x << "x" << screen.y << " side " << side;
  }
}

struct IconRoom {
  const char* icon;
  int room;  // the branch shown
  int roomid;
  int mark;  // the highlight shown
  std::vector<std::string> events;
  bool livingPanel, sleepPanel, toolbar;
};

TEST(RoomMoves, EachNeedIconShowsItsRoomAlone) {
  const IconRoom cases[] = {
      {"Canvas/MainUI/eat", 1, 1, 1, {rooms_test::kKitchenEnter}, false, false, true},
      {"Canvas/MainUI/sleep", 2, 2, 4, {rooms_test::kBedroomEnter}, false, true, false},
      // The bathroom reports itself only at the litter-box door and the tub.
      {"Canvas/MainUI/bathe", 3, 3, 3, {}, false, false, false},
      {"Canvas/MainUI/shit", 3, 3, 2, {}, false, false, false},
  };
  for (const IconRoom& c : cases) {
    RoomHouse h;
    h.tw.click(c.icon);
    EXPECT_EQ(h.roomsShown(), std::vector<int>{c.room}) << c.icon;
    EXPECT_EQ(h.root().roomid(), c.roomid) << c.icon;
    for (int k = 0; k < 5; ++k) EXPECT_EQ(h.root().Select_State(k).activeSelf(), k == c.mark) << c.icon;
    EXPECT_EQ(h.events(), c.events) << c.icon;
    EXPECT_EQ(h.shown("Canvas/livingroom"), c.livingPanel) << c.icon;
    EXPECT_EQ(h.shown("Canvas/sleeproom"), c.sleepPanel) << c.icon;
    EXPECT_EQ(h.shown("Canvas/toolbar"), c.toolbar) << c.icon;
    EXPECT_TRUE(h.shown("Canvas/MainUI")) << c.icon;
    EXPECT_EQ(h.cat().CatStateAnima, 0) << c.icon;
    EXPECT_TRUE(h.tw.world().errors().empty()) << c.icon << ": " << h.tw.world().errors().front();
  }
}

TEST(RoomMoves, KitchenBringsTheFoodBarAndThePlayIconBringsTheLivingRoomBack) {
  RoomHouse h;
  EXPECT_FALSE(h.shown("Canvas/toolbar")) << "the living room has no bar";
  h.tw.click("Canvas/MainUI/eat");
  EXPECT_TRUE(h.shown("Canvas/toolbar"));
  EXPECT_TRUE(h.shown("Canvas/toolbar/foods"));
  EXPECT_FALSE(h.shown("Canvas/toolbar/plays"));
  EXPECT_FALSE(h.shown("MainGame/AllGameObject/eat_room/chufang/Cylinder001"));
  h.events();
  h.tw.click("Canvas/MainUI/play");
  EXPECT_EQ(h.roomsShown(), std::vector<int>{0});
  EXPECT_EQ(h.root().roomid(), 0);
  EXPECT_TRUE(h.shown("Canvas/livingroom"));
  EXPECT_FALSE(h.shown("Canvas/toolbar"));
  EXPECT_TRUE(h.root().Select_State(0).activeSelf());
  // "Loaded" was reported once, on arriving in the house; the living room every time.
  EXPECT_EQ(h.events(), std::vector<std::string>{rooms_test::kLivingRoomEnter});
  h.tw.click("Canvas/MainUI/eat");
  h.tw.click("Canvas/MainUI/play");
  EXPECT_EQ(h.events(), (std::vector<std::string>{rooms_test::kKitchenEnter, rooms_test::kLivingRoomEnter}));
}

TEST(RoomMoves, ASecondEntryIntoTheSameRoomChangesNothing) {
  for (const char* icon : {"Canvas/MainUI/eat", "Canvas/MainUI/sleep", "Canvas/MainUI/shit"}) {
    RoomHouse h;
    h.tw.click(icon);
    h.events();
    // Hide something the entry would show again, to see that it does not run.
    h.tw.at("MainGame/AllGameObject/Cat").setActive(false);
    h.tw.click(icon);
    EXPECT_TRUE(h.events().empty()) << icon;
    EXPECT_FALSE(h.shown("MainGame/AllGameObject/Cat")) << icon;
  }
}

TEST(RoomMoves, TheToolPanelSlidesBetweenItsTwoPlaces) {
  RoomHouse h;
  h.root().moveTool();
  ASSERT_EQ(h.tw.world().errors().size(), 1u) << "this house has no sliding tool panel";
  EXPECT_NE(h.tw.world().errors().front().find("tools_loop"), std::string::npos);
  engine::Object& panel = h.tw.world().createObject("tools", &h.tw.at("Canvas"));
  h.root().tools_loop(&panel);
  h.root().moveTool();
  EXPECT_EQ(panel.localPosition(), glm::vec3(550.0f, -382.0f, 0.0f));
  h.root().moveTool();
  EXPECT_EQ(panel.localPosition(), glm::vec3(1290.0f, -382.0f, 0.0f));
  h.root().moveTool();
  EXPECT_EQ(panel.localPosition(), glm::vec3(550.0f, -382.0f, 0.0f));
}

TEST(RoomMoves, TheBusyKittenStaysWhereItIs) {
  for (const char* icon : {"Canvas/MainUI/play", "Canvas/MainUI/eat", "Canvas/MainUI/sleep", "Canvas/MainUI/bathe",
                           "Canvas/MainUI/shit"}) {
    RoomHouse h({.bathe = 10, .shit = 10});
    h.tw.click("Canvas/MainUI/eat");
    h.cat().CatStateAnima = 103;
    h.events();
    h.tw.click(icon);
    EXPECT_EQ(h.roomsShown(), std::vector<int>{1}) << icon;
    EXPECT_EQ(h.root().roomid(), 1) << icon;
    EXPECT_EQ(h.cat().CatStateAnima, 103) << icon;
    EXPECT_TRUE(h.events().empty()) << icon;
  }
}

TEST(RoomMoves, PanelsStayShutWhileTheKittenIsBusyExceptTheMainScreen) {
  RoomHouse h;
  h.cat().CatStateAnima = 103;
  h.root().ManagerUI(12);
  EXPECT_FALSE(h.shown("Canvas/LittleGame"));
  EXPECT_EQ(h.root().uid(), 12);
  h.root().CloseMainAll();
  EXPECT_FALSE(h.shown("Canvas/MainUI"));
  EXPECT_FALSE(h.root().isLockAction());
  h.root().ManagerUI(0);
  EXPECT_TRUE(h.shown("Canvas/MainUI"));
  h.cat().CatStateAnima = 0;
  h.root().ManagerUI(12);
  EXPECT_TRUE(h.shown("Canvas/LittleGame"));
  h.root().ManagerUI(7);
  EXPECT_TRUE(h.shown("Canvas/Shopping"));
  EXPECT_FALSE(h.shown("Canvas/LittleGame"));
  // A panel number the house does not have is an error, not a crash.
  h.root().ManagerUI(13);
  ASSERT_EQ(h.tw.world().errors().size(), 1u);
  EXPECT_NE(h.tw.world().errors().front().find("ManagerUI(13)"), std::string::npos);
}

TEST(RoomMoves, TheBatheIconPutsADirtyKittenInTheTubAndTheBackButtonTakesItOut) {
  RoomHouse h({.bathe = 19});
  h.tw.click("Canvas/MainUI/bathe");
  EXPECT_EQ(h.root().roomid(), 30);
  EXPECT_EQ(h.cat().CatStateAnima, 30);
  EXPECT_EQ(h.roomsShown(), std::vector<int>{3});
  EXPECT_TRUE(h.shown("Canvas/batheroom"));
  EXPECT_FALSE(h.shown("Canvas/MainUI"));
  EXPECT_TRUE(h.shown("MainGame/AllGameObject/bath_room/weishengjian/huasa"));
  EXPECT_EQ(h.catState(), "batheidle");
  EXPECT_EQ(h.events(), std::vector<std::string>{rooms_test::kBathtubEnter});
  EXPECT_FALSE(h.root().IsBannerAD());

  h.tw.click("Canvas/batheroom/back");
  EXPECT_EQ(h.root().roomid(), 3);
  EXPECT_TRUE(h.shown("Canvas/MainUI"));
  EXPECT_FALSE(h.shown("Canvas/batheroom"));
  EXPECT_FALSE(h.shown("MainGame/AllGameObject/bath_room/weishengjian/huasa"));
  EXPECT_TRUE(h.shown("MainGame/AllGameObject/Cat/shuaishui"));
  EXPECT_EQ(h.catState(), "endbathe");
  EXPECT_TRUE(h.root().IsBannerAD());
  // Shaking off the water keeps the kitten busy for three seconds.
  h.tw.wait(2.9);
  EXPECT_EQ(h.cat().CatStateAnima, 30);
  h.tw.wait(0.2);
  EXPECT_EQ(h.cat().CatStateAnima, 0);
  EXPECT_FALSE(h.shown("MainGame/AllGameObject/Cat/shuaishui"));
  EXPECT_TRUE(h.tw.world().errors().empty()) << h.tw.world().errors().front();
}

// The bath's numbers hold through the frames around them: the camera's rig turns its places
// onto the house, and the house stands so that the kitten's place is in the tub's water.
TEST(RoomMoves, TheTubsCameraAndKittenPlacesHoldAndTheRoomViewComesBack) {
  RoomHouse h({.bathe = 19});
  engine::Object& camera = h.tw.at(kCamera);
  engine::Camera& lens = camera.require<engine::Camera>();
  const glm::vec3 door = h.tw.at("MainGame/AllGameObject/bath_room/weishengjian/wc_door").position();
  const engine::WorldShape tub =
      h.tw.at("MainGame/AllGameObject/bath_room/weishengjian/yupen").require<engine::BoxCollider>().worldShape();
  EXPECT_TRUE(engine::samePosition(camera.localPosition(), kRoomView));
  EXPECT_EQ(lens.fieldOfView, 29.0f);

  h.tw.click("Canvas/MainUI/bathe");
  EXPECT_TRUE(engine::samePosition(camera.localPosition(), kTubView));
  const glm::vec3 kitten = h.tw.at("MainGame/AllGameObject/Cat").position();
  EXPECT_TRUE(engine::samePosition(kitten, kTubSeat));
  EXPECT_TRUE(glm::all(glm::greaterThan(kitten, tub.boundsMin())) && glm::all(glm::lessThan(kitten, tub.boundsMax())))
      << "the kitten sits beside the tub";
  EXPECT_TRUE(inView(h.tw, kitten));
  EXPECT_TRUE(inView(h.tw, tub.center));
  EXPECT_FALSE(inView(h.tw, door)) << "the tub's view is close";

  lens.fieldOfView = 45.0f;  // whatever the lens was, the end of the bath sets the room's
  h.tw.click("Canvas/batheroom/back");
  EXPECT_TRUE(engine::samePosition(camera.localPosition(), kRoomView));
  EXPECT_EQ(lens.fieldOfView, 29.0f);
  EXPECT_TRUE(inView(h.tw, door));
  EXPECT_TRUE(inView(h.tw, tub.center));
  EXPECT_TRUE(h.tw.world().errors().empty()) << h.tw.world().errors().front();
}

TEST(RoomMoves, TheBatheIconOnlyShowsTheBathroomToACleanKitten) {
  RoomHouse h({.bathe = 20});
  h.tw.click("Canvas/MainUI/bathe");
  EXPECT_EQ(h.root().roomid(), 3);
  EXPECT_EQ(h.cat().CatStateAnima, 0);
  EXPECT_FALSE(h.shown("Canvas/batheroom"));
}

}  // namespace

// A shortcut may take the kitten out of the tub without the tub's own button: the bath
// ends the same way, and the camera leaves the tub with it.
TEST(RoomMoves, GoingToTheBathroomFromTheTubEndsTheBath) {
  RoomHouse h({.bathe = 19});
  h.tw.click("Canvas/MainUI/bathe");
  ASSERT_EQ(h.root().roomid(), 30);
  h.root().GoToWcRoom();
  EXPECT_EQ(h.root().roomid(), 3);
  EXPECT_EQ(h.catState(), "endbathe");
  EXPECT_FALSE(h.shown("Canvas/batheroom"));
  EXPECT_TRUE(engine::samePosition(h.tw.at(kCamera).localPosition(), kRoomView));
  h.tw.wait(3.1);
  EXPECT_EQ(h.cat().CatStateAnima, 0);
  // A second entry while in the bathroom changes nothing.
  h.root().GoToWcRoom();
  EXPECT_EQ(h.cat().CatStateAnima, 0);
  EXPECT_EQ(h.catState(), "wantbatch");  // still unwashed, it asks again
}
