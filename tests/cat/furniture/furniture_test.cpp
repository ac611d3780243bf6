// The furniture the kitten uses: the fridge's two doors and its ice box, the double door to
// the play room, the speaker's dances, the bed's games, the sofa, and the Christmas gift box.
#include <gtest/gtest.h>

#include "cat/furniture/doors.h"
#include "cat/rooms/rooms_fixture.h"
#include "core/saved_state/saved_keys.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/core/fields.h"
#include "engine/core/world.h"

namespace {

using rooms_test::Needs;
using rooms_test::RoomHouse;

constexpr const char* kBox = "MainGame/AllGameObject/GiftBoxEffect/liwuhe";

int played(RoomHouse& h, const std::string& clip) {
  int n = 0;
  for (const auto& p : h.tw.world().audio().played()) n += p.clip == clip;
  return n;
}

mp::openthedoor& fridge(RoomHouse& h) {
  return h.tw.at("MainGame/AllGameObject/eat_room/chufang/bingxiang").require<mp::openthedoor>();
}

TEST(Fridge, ItRegistersItselfWithTheKittenAndKnowsItsDoorsPoses) {
  RoomHouse h;
  h.tw.click("Canvas/MainUI/eat");  // the kitchen's objects are made as it is first shown
  EXPECT_EQ(h.cat().opendoors, &fridge(h));
  EXPECT_TRUE(engine::sameRotation(fridge(h).IceDrestRotation, fridge(h).IceDownDoor->localRotation()));
  EXPECT_FALSE(engine::sameRotation(fridge(h).IceDtargetRotation, fridge(h).IceDrestRotation));
}

TEST(Fridge, BothDoorsOpenTheKittenLooksInAndTheTreatComesAsTheLowerDoorShuts) {
  RoomHouse h;
  h.tw.click("Canvas/MainUI/eat");
  mp::openthedoor& f = fridge(h);
  h.tw.tap("bingxiang");
  EXPECT_EQ(h.catState(), "PlayIce");
  EXPECT_EQ(h.cat().CatStateAnima, 103);
  EXPECT_TRUE(f.IsIceUpOpen && f.IsIceDownOpen);
  EXPECT_EQ(played(h, "fx_fridge_open"), 2);
  EXPECT_EQ(h.tw.at("MainGame/AllGameObject/eat_room/chufang/Icebox").require<engine::Animator>().currentStateName(),
            "playice");
  h.tw.wait(2.9);
  EXPECT_TRUE(engine::sameRotation(f.IceUpDoor->localRotation(), f.IcetargetUpPosition->localRotation()));
  EXPECT_FALSE(f.IsIceUpOpen) << "the upper door has stopped at its open pose";

  // The kitten is free again at 3 s and the upper door shuts; the lower stays open.
  h.tw.wait(0.2);
  EXPECT_EQ(h.cat().CatStateAnima, 0);
  EXPECT_TRUE(f.IsIceUpClose);
  EXPECT_EQ(played(h, "fx_fridge_close"), 1);

  // A touch while the lower door is still in use does nothing.
  h.tw.tap("bingxiang");
  EXPECT_EQ(played(h, "fx_fridge_open"), 2);
  EXPECT_NE(h.catState(), "PlayIce");

  // At 6 s the lower door shuts and the fridge's treat shows in the popup.
  h.tw.wait(3.0);
  EXPECT_TRUE(h.tw.at("Canvas/LevelUp").activeSelf());
  EXPECT_TRUE(f.IsIceDownClose);
  h.tw.wait(3.0);
  EXPECT_FALSE(f.IsIceDownDoor);
  EXPECT_FALSE(f.IsIceUpDoor);
  EXPECT_TRUE(engine::sameRotation(f.IceDownDoor->localRotation(), f.IceDrestRotation));
  EXPECT_TRUE(engine::sameRotation(f.IceUpDoor->localRotation(), f.IcerestUpPosition->localRotation()));
}

TEST(Fridge, AFridgeWithoutItsDoorsSaysWhichIsMissingAndStaysShut) {
  RoomHouse h;
  engine::Object& box = h.tw.world().createObject("fridge", &h.tw.at("MainGame"));
  box.setActive(false);
  auto& f = box.add<mp::openthedoor>();
  f.configure(engine::Fields(nlohmann::json{{"IceUpDoor", "door_up"}}, "test"));
  box.setActive(true);
  h.tw.frames(3);
  ASSERT_EQ(h.tw.world().errors().size(), 1u);
  EXPECT_NE(h.tw.world().errors()[0].find("door_up"), std::string::npos) << h.tw.world().errors()[0];
  f.OpenIceDownDoor();
  h.tw.frames(3);
  EXPECT_EQ(h.tw.world().errors().size(), 1u) << "reported once, not every frame";
  h.tw.world().clearErrors();
}

TEST(LivingDoors, BothLeavesOpenTowardTheirPosesAndSnapShutOnTheWayBack) {
  RoomHouse h;
  auto& doors = h.tw.at("GameData").require<mp::OpenLivingDoor>();
  h.tw.tap("door");
  EXPECT_TRUE(doors.isopen && doors.isopen1);
  h.tw.wait(0.5);
  EXPECT_FALSE(engine::sameRotation(doors.LivingDoor->rotation(), doors.restRotation->rotation()))
      << "the leaf has started to turn";
  doors.OpenDoor();
  h.tw.wait(4.0);
  EXPECT_FALSE(doors.isopen || doors.isopen1);
  EXPECT_TRUE(engine::sameRotation(doors.LivingDoor->rotation(), doors.targetRotation->rotation()));
  EXPECT_TRUE(engine::sameRotation(doors.LivingDoor1->rotation(), doors.targetRotation1->rotation()));
  doors.RestDoor();
  EXPECT_TRUE(engine::sameRotation(doors.LivingDoor->rotation(), doors.restRotation->rotation()));
  EXPECT_TRUE(engine::sameRotation(doors.LivingDoor1->rotation(), doors.restRotation1->rotation()));
}

TEST(SingleDoor, ItOpensTowardItsPoseAndSnapsShut) {
  RoomHouse h;
  engine::World& world = h.tw.world();
  engine::Object& house = h.tw.at("MainGame");
  engine::Object& open = world.createObject("door_open", &house);
  open.localRotation() = glm::quat(glm::radians(glm::vec3(0.0f, 80.0f, 0.0f)));
  world.createObject("door_close", &house);
  engine::Object& leaf = world.createObject("leaf", &house);
  leaf.setActive(false);  // made the way a scene makes it: its fields first
  auto& door = leaf.add<mp::OpenIceDoor>();
  door.configure(engine::Fields(nlohmann::json{{"door_open", "door_open"}, {"door_close", "door_close"}}, "test"));
  leaf.setActive(true);
  h.tw.frames(1);
  door.OpenDoor();
  h.tw.wait(4.0);
  EXPECT_FALSE(door.isopen);
  EXPECT_TRUE(engine::sameRotation(leaf.rotation(), open.rotation()));
  door.RestDoor();
  EXPECT_TRUE(engine::sameRotation(leaf.rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
}

// The ice box on top of the fridge, in the kitchen as the house has it: a tap on its door
// opens it (and not the fridge below), a second tap snaps it shut.
TEST(IceBox, ATapOnItsDoorOpensItAndASecondTapShutsIt) {
  RoomHouse h;
  h.tw.click("Canvas/MainUI/eat");
  const std::string box = "MainGame/AllGameObject/eat_room/chufang/bingxiang/icebox/";
  engine::Object& leaf = h.tw.at(box + "icebox_door");
  auto& door = leaf.require<mp::OpenIceDoor>();
  const glm::quat shutPose = h.tw.at(box + "door_close").rotation();
  const glm::quat openPose = h.tw.at(box + "door_open").rotation();
  ASSERT_FALSE(engine::sameRotation(shutPose, openPose));
  EXPECT_TRUE(door.shut());

  h.tw.tap("icebox_door");
  EXPECT_TRUE(door.isopen);
  EXPECT_EQ(played(h, "fx_fridge_open"), 1);
  h.tw.wait(4.0);
  EXPECT_FALSE(door.isopen);
  EXPECT_TRUE(engine::sameRotation(leaf.rotation(), openPose));
  // The kitten and the fridge's own doors stay as they were.
  EXPECT_EQ(h.cat().CatStateAnima, 0);
  EXPECT_FALSE(fridge(h).IsIceDownDoor || fridge(h).IsIceUpDoor);

  h.tw.tap("icebox_door");
  EXPECT_TRUE(door.shut());
  EXPECT_TRUE(engine::sameRotation(leaf.rotation(), shutPose));
  EXPECT_EQ(played(h, "fx_fridge_close"), 1);
  // Tapped again on its way open, it shuts at once.
  h.tw.tap("icebox_door");
  h.tw.wait(0.1);
  h.tw.tap("icebox_door");
  EXPECT_TRUE(door.shut());
  for (const std::string& e : h.tw.world().errors()) ADD_FAILURE() << e;
}

TEST(Speaker, TheKittenDancesItsTwoDancesInTurnAndIgnoresTheSpeakerWhileDancing) {
  RoomHouse h;
  h.tw.tap("YinXiang");
  EXPECT_EQ(h.catState(), "Dance1");
  EXPECT_EQ(h.cat().CatStateAnima, 104);
  h.tw.wait(0.3);
  EXPECT_TRUE(h.tw.at("MainGame/AllGameObject/living_room/keting/YinXiang/notes").activeSelf());
  h.cat().CatStateAnima = 0;  // as if freed early: the dance's own tag still holds the speaker
  h.tw.tap("YinXiang");
  EXPECT_EQ(h.catState(), "Dance1");
  EXPECT_EQ(h.cat().DanceType, 1);
  h.tw.wait(7.8);
  EXPECT_EQ(h.cat().CatStateAnima, 0);
  EXPECT_FALSE(h.tw.at("MainGame/AllGameObject/living_room/keting/YinXiang/notes").activeSelf());
  h.tw.tap("YinXiang");
  EXPECT_EQ(h.catState(), "Dance2");
  for (const std::string& e : h.tw.world().errors()) ADD_FAILURE() << e;
}

TEST(Bed, TheTwoBedGamesAlternateAndANeedyKittenStaysOff) {
  RoomHouse needy({.shit = 19});
  needy.tw.click("Canvas/MainUI/sleep");
  needy.cat().ToBedPlay();
  EXPECT_EQ(needy.cat().CatStateAnima, 0);

  RoomHouse h({.shit = 20});
  h.tw.click("Canvas/MainUI/sleep");
  h.tw.tap("woshi_chuang");
  EXPECT_EQ(h.catState(), "Action76");
  EXPECT_EQ(h.cat().CatStateAnima, 103);
  EXPECT_EQ(h.tw.at("MainGame/AllGameObject/sleep_room/woshi").require<engine::Animator>().currentStateName(),
            "zhentou");
  h.tw.tap("woshi_chuang");  // busy: nothing
  EXPECT_EQ(h.cat().bedplayid, 1);
  h.tw.wait(5.1);
  ASSERT_EQ(h.cat().CatStateAnima, 0);
  h.tw.tap("woshi_chuang");
  EXPECT_EQ(h.catState(), "Action75");
  EXPECT_EQ(h.cat().bedplayid, 0);
}

TEST(Sofa, TheKittenSitsOnTheSofaUntilThePawPrintsCallItDown) {
  RoomHouse h;
  h.tw.tap("shafa");
  h.tw.frames(1);
  EXPECT_EQ(h.catState(), "jumpup");
  EXPECT_FALSE(h.tw.at("MainGame/AllGameObject/Cat/cat_body").activeSelf());
  EXPECT_GT(h.tw.prefs().getInt(mp::keys::kCoinGolds), 0) << "a nap on the sofa pays";
  // The fish tank still answers the kitten on the sofa.
  h.tw.tap("Fish_Animation");
  EXPECT_EQ(h.tw.at("MainGame/AllGameObject/living_room/keting/Fish_Animation")
                .require<engine::Animator>()
                .currentStateName(),
            "jump");
  h.tw.tap("jumpdown");
  EXPECT_EQ(h.catState(), "jumpdown");
  EXPECT_FALSE(h.tw.at("MainGame/AllGameObject/living_room/keting/jumpdown").activeSelf());
  h.tw.wait(2.9);
  EXPECT_EQ(h.cat().CatStateAnima, 1);
  h.tw.wait(0.2);
  EXPECT_EQ(h.cat().CatStateAnima, 0);
  EXPECT_TRUE(h.tw.at("MainGame/AllGameObject/Cat/cat_body").activeSelf());
}

TEST(ChristmasBox, ItOpensInAnyRoomShowsItsPanelInTheLivingRoomAndGrantsTheOutfit) {
  RoomHouse h;
  h.root().updateGuideStep(30);
  h.root().GotChritmasCloth();
  EXPECT_FALSE(h.tw.at(kBox).activeSelf()) << "not before the guide is past step 30";
  h.root().updateGuideStep(50);
  h.cat().CatStateAnima = 0;
  h.root().GotChritmasCloth();
  EXPECT_EQ(h.cat().CatStateAnima, 311);
  h.tw.wait(1.1);
  h.root().roomid(2);  // the kitten is in the bedroom when the box is opened
  h.tw.tap("GiftBox");
  EXPECT_EQ(h.cat().CatAnimaStep, 11);
  h.tw.wait(3.0);
  EXPECT_FALSE(h.tw.at("Canvas/GetChristmas").activeSelf()) << "the panel waits for the living room";
  h.root().roomid(0);
  h.tw.wait(1.9);
  ASSERT_TRUE(h.tw.at("Canvas/GetChristmas").activeSelf());
  EXPECT_TRUE(h.tw.at("Canvas/GetChristmas/EN").activeSelf());
  EXPECT_FALSE(h.tw.at("Canvas/GetChristmas/CN").activeSelf());
  h.tw.click("Canvas/GetChristmas/close");
  h.tw.frames(1);
  EXPECT_EQ(h.tw.prefs().getInt(mp::keys::kChristmasCloth), 1);
  EXPECT_FALSE(h.tw.at("Canvas/GetChristmas").activeSelf());
  EXPECT_FALSE(h.tw.at(kBox).activeSelf());
  EXPECT_EQ(h.cat().CatStateAnima, 0);
}

}  // namespace
