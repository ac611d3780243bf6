// The kitten's wishes: a latch that starts the wish's animation once, the flies of the
// dirty kitten, the bubble that shows what it wants (but not in the play room), and the
// kitten's events that move it about or touch the ball.
#include <gtest/gtest.h>

#include "cat/pet_player.h"
#include "cat/rooms/rooms_fixture.h"
#include "engine/physics/collider.h"

namespace {

using rooms_test::RoomHouse;

// Stands in for the ball game on "GameData".
class BallGameProbe : public engine::Component {
  MP_COMPONENT(BallGameProbe)
 public:
  BallGameProbe() {
    // Both operations write to one list, so a test can check their order as well as their number.
    bind("touchball", [this] { calls.push_back("touchball"); });
    bind("setCatPosition", [this] { calls.push_back("setCatPosition"); });
  }
  std::vector<std::string> calls;
};

std::vector<std::string> bubblesShown(RoomHouse& h) {
  std::vector<std::string> out;
  engine::Object& want = h.tw.at("MainGame/AllGameObject/Cat/catwant");
  // A child's own flag can stay set while its parent is hidden, so a hidden parent has to count as
  // no bubble at all.
  if (!want.activeSelf()) return out;
  for (const auto& c : want.children())
    if (c->activeSelf()) out.push_back(c->name());
  return out;
}

TEST(Wishes, EachWishPlaysItsStateAndShowsItsBubble) {
  struct Case {
    int wish;
    const char* state;
    const char* bubble;
  };
  const Case cases[] = {{1, "wantwc", "state2"},
                        {2, "wantbatch", "state3"},
                        {3, "wanteat", "state1"},
                        {4, "wantsleep", "state4"},
                        {5, "wantplay", "state0"}};
  for (const Case& c : cases) {
    // A new house for each wish, so that the latch and bubble of the previous case cannot carry
    // over.
    RoomHouse h;
    h.cat().CatStateAnima = 103;  // the tick leaves the wish to the test
    h.anim().GoToSpecialState(c.wish);
    EXPECT_EQ(h.catState(), c.state) << c.wish;
    EXPECT_EQ(bubblesShown(h), std::vector<std::string>{c.bubble}) << c.wish;
    // The flies belong to wish 2 alone; the other four cases check that they stay away.
    EXPECT_EQ(h.shown("MainGame/AllGameObject/Cat/cangying"), c.wish == 2) << c.wish;
  }
}

TEST(Wishes, TheLatchStartsAWishOnceAndAgainOnlyAfterItIsCleared) {
  RoomHouse h;
  h.cat().CatStateAnima = 103;
  h.anim().GoToSpecialState(3);
  h.tw.wait(1.0);
  // A restart would put this back near zero, so a later reading that is no smaller shows the
  // animation ran on.
  const float into = h.anim().CatAnim->normalizedTime();
  h.anim().GoToSpecialState(3);
  EXPECT_GE(h.anim().CatAnim->normalizedTime(), into) << "the same wish must not restart";
  h.anim().play("nottoeat");
  // The latch still holds 3, so this request changes nothing although another state is playing.
  h.anim().GoToSpecialState(3);
  EXPECT_EQ(h.catState(), "nottoeat") << "an animation over the wish is not cut short";
  // Clearing the latch by hand makes the next request for 3 count as new.
  h.anim().special_state = 0;
  h.anim().GoToSpecialState(3);
  EXPECT_EQ(h.catState(), "wanteat");
  // Any other wish, and no wish, sends the flies away.
  h.anim().GoToSpecialState(2);
  EXPECT_TRUE(h.shown("MainGame/AllGameObject/Cat/cangying"));
  h.anim().GoToSpecialState(0);
  EXPECT_FALSE(h.shown("MainGame/AllGameObject/Cat/cangying"));
  EXPECT_TRUE(bubblesShown(h).empty());
  EXPECT_EQ(h.catState(), "idle0");
}

TEST(Wishes, ThePlayWishInThePlayRoomShowsNoBubble) {
  RoomHouse h;
  h.root().WaitGoToPlayRoom();
  // Set after the room change, so that the tick does not choose a wish before the test asks for
  // one.
  h.cat().CatStateAnima = 103;
  h.anim().GoToSpecialState(5);
  EXPECT_EQ(h.catState(), "wantplay");
  EXPECT_TRUE(bubblesShown(h).empty());
}

TEST(Wishes, TheFrameChoosesTheFirstLowNeedAndTheBubbleLeadsThere) {
  // Both needs are equally low, so only their order can decide. CatStateAnima is left alone here
  // because the tick itself has to make the choice.
  RoomHouse h({.play = 10, .eat = 10});
  h.tw.frames(1);
  EXPECT_EQ(h.anim().special_state, 3);  // food comes before play
  // Wish 3 shows the bubble state1, and tapping it must lead to room 1.
  h.tw.tap("state1");
  EXPECT_EQ(h.root().roomid(), 1);
}

TEST(PetEvents, TheCameraWalkLeavesTheKittenInPlaceInTheBathroom) {
  RoomHouse h;
  engine::Object& kitten = h.tw.at("MainGame/AllGameObject/Cat");
  auto& events = kitten.require<mp::PetPlayer>();
  events.JumpToCamera();
  EXPECT_TRUE(engine::samePosition(kitten.localPosition(), glm::vec3(0.17f, 0, -1.22f)));
  events.DownOfCamera();
  EXPECT_TRUE(engine::samePosition(kitten.localPosition(), glm::vec3(-0.018f, 0, 0.063f)));
  h.tw.click("Canvas/MainUI/shit");
  // Taken after the click, so that only movement caused by the two events themselves can fail the
  // comparison.
  const glm::vec3 before = kitten.localPosition();
  events.JumpToCamera();
  events.DownOfCamera();
  EXPECT_TRUE(engine::samePosition(kitten.localPosition(), before));
}

TEST(PetEvents, TheBallEnteringTheKittenHandsOverToTheBallGame) {
  RoomHouse h;
  auto& probe = h.tw.at("GameData").add<BallGameProbe>();
  // The kitten's collider starts disabled, so the test has to enable it before any contact can be
  // noticed.
  EXPECT_FALSE(h.tw.at("MainGame/AllGameObject/Cat").require<engine::BoxCollider>().enabled());
  h.tw.at("MainGame/AllGameObject/Cat").require<engine::BoxCollider>().setEnabled(true);  // as the ball game does
  // A reference, not a copy, so the checks below see calls recorded later.
  const std::vector<std::string>& calls = probe.calls;
  engine::Object& ball = h.tw.world().createObject("ball", &h.tw.at("MainGame"));
  ball.add<engine::SphereCollider>().radius = 0.1f;
  // Three units up is out of reach, which proves that the ball's mere presence triggers nothing;
  // 0.8 units up makes contact.
  ball.setPosition(h.tw.at("MainGame/AllGameObject/Cat").position() + glm::vec3(0, 3, 0));
  h.tw.frames(2);
  EXPECT_TRUE(calls.empty());
  ball.setPosition(h.tw.at("MainGame/AllGameObject/Cat").position() + glm::vec3(0, 0.8f, 0));
  h.tw.frames(2);
  // The ball stays in contact for two frames but must be reported once, and setCatPosition must
  // not have come yet.
  EXPECT_EQ(calls, std::vector<std::string>{"touchball"});
  h.tw.wait(0.5);
  // The second call follows by itself within half a second, and the full comparison also rules out
  // a repeated touchball.
  EXPECT_EQ(calls, (std::vector<std::string>{"touchball", "setCatPosition"}));
}

}  // namespace
