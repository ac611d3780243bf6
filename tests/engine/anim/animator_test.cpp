// The animator: clip time, events, transitions, parameters and the errors a bad name gives.
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"

namespace {

using engine::Animator;

// Stands in for the kitten's event receiver: keeps what the clips fired, in order.
class Recorder : public engine::Component {
  MP_COMPONENT(Recorder)
 public:
  Recorder() {
    // The event's argument is what gets stored, so an event that calls Mark with "w1" shows up in
    // marks as "w1".
    bindWithArgument("Mark", [this](const std::string& arg) { marks.push_back(arg); });
    // This calls play from inside an event handler, while the animator is still working through a
    // clip's events. The interrupt test depends on it.
    bind("PlayIdle", [this] { object().require<Animator>().play("idle0"); });
  }
  std::vector<std::string> marks;
};

class AnimatorTest : public ::testing::Test {
 protected:
  // cat is a reference to an object the world made, so world has to be initialised first; its
  // place above cat in the member list ensures that.
  AnimatorTest() : cat(world.createObject("Cat")) {
    recorder = &cat.add<Recorder>();
    anim = &cat.add<Animator>();
    anim->setController("test_cat");
  }
  // Runs n steps of dt seconds, so with the default dt 60 calls make one second of game time.
  void frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) world.step(dt);
  }
  std::vector<std::string> takeMarks() {
    auto m = std::move(recorder->marks);
    // A moved-from vector is valid but its contents are unspecified, so clear() makes sure the
    // next batch starts empty.
    recorder->marks.clear();
    return m;
  }
  engine::World world;
  engine::Object& cat;
  Recorder* recorder;
  Animator* anim;
};

using Marks = std::vector<std::string>;

TEST_F(AnimatorTest, StartsInTheDefaultStateWithItsTag) {
  EXPECT_EQ(anim->currentStateName(), "idle0");
  EXPECT_EQ(anim->currentStateTag(), "idle");
  EXPECT_TRUE(anim->isTag("idle"));
  EXPECT_FALSE(anim->isTag("action"));
  // One frame is enough for the event at the very start of the clip to fire.
  frames(1);
  EXPECT_EQ(takeMarks(), Marks{"idle-start"});
}

// idle0 lasts one second, so normalized time and seconds are the same number here. The default
// state moves on in its very first frame, unlike a state started with play, which is why 1/60 is
// added to the sums below.
TEST_F(AnimatorTest, LoopingEventsFireOncePerPassEvenWhenOneFrameSkipsSeveral) {
  frames(1);  // idle-start
  takeMarks();
  world.step(0.2);
  EXPECT_TRUE(takeMarks().empty()) << "nothing lies before 0.25";
  // One long frame from 0.2 to 2.6 crosses two wraps.
  world.step(2.4);
  // The step runs from 0.217 to 2.617. The first pass still owes idle-a and idle-b, the second
  // gives all three marks, and the third has reached idle-start and idle-a, which makes seven in
  // time order.
  EXPECT_EQ(takeMarks(), (Marks{"idle-a", "idle-b", "idle-start", "idle-a", "idle-b", "idle-start", "idle-a"}));
  EXPECT_NEAR(anim->normalizedTime(), 2.6 + 1.0 / 60, 1e-4) << "normalized time grows past 1 for loops";
  // clipPosition drops the whole passes, so 2.617 becomes 0.617.
  EXPECT_NEAR(anim->clipPosition(), 0.6 + 1.0 / 60, 1e-4);
  // This reaches about 0.667 and fires nothing: idle-a is not repeated and idle-b is still ahead.
  world.step(0.05);
  EXPECT_TRUE(takeMarks().empty());
}

TEST_F(AnimatorTest, EventsAcrossManySmallFramesFireExactlyOnce) {
  // 181 frames come to 3.017 s: three passes of three marks, plus the idle-start of the fourth,
  // make ten. An event on a frame boundary that was counted twice or missed would change the list.
  frames(3 * 60 + 1);  // three passes of one second and the start of the fourth
  EXPECT_EQ(takeMarks(), (Marks{"idle-start", "idle-a", "idle-b", "idle-start", "idle-a", "idle-b", "idle-start",
                                "idle-a", "idle-b", "idle-start"}));
}

TEST_F(AnimatorTest, PlayShowsTheFirstPoseInTheSameFrame) {
  frames(10);
  // Layer -1 leaves the layer open, and the time of 0 is given outright, which asks for a start
  // from the beginning.
  anim->play("wave", -1, 0.0f);
  EXPECT_EQ(anim->currentStateName(), "wave");
  EXPECT_EQ(anim->normalizedTime(), 0.0f);
  frames(1);  // the frame that shows the first pose does not move on
  EXPECT_EQ(anim->normalizedTime(), 0.0f);
  frames(1);
  // The clip lasts half a second, so one frame moves normalized time by (1/60) / 0.5, about 0.033.
  EXPECT_NEAR(anim->normalizedTime(), (1.0 / 60) / 0.5, 1e-5);
}

TEST_F(AnimatorTest, PlayWithoutTimeKeepsAStateThatIsAlreadyPlaying) {
  anim->play("wave");
  // The first of the six frames holds the first pose, so five move the clip: 5/60 s over 0.5 s
  // gives 0.167, clear of the 0.1 checked below.
  frames(6);
  const float before = anim->normalizedTime();
  ASSERT_GT(before, 0.1f);
  // Without a time, play on the state already playing changes nothing. Code may therefore call it
  // repeatedly without freezing the clip on its first pose.
  anim->play("wave");
  EXPECT_EQ(anim->normalizedTime(), before);
  // An explicit time does move a state that is already playing, back to its start here and to its
  // middle in the next call.
  anim->play("wave", 0, 0.0f);
  EXPECT_EQ(anim->normalizedTime(), 0.0f);
  anim->play("wave", 0, 0.5f);
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, NonLoopingEventsFireInTheFirstPassOnlyAndTimeGoesOn) {
  anim->play("wave");
  world.step(0.25);  // hold frame: first pose
  // 0.35 s of a 0.5 s clip is 0.7, which is past w3 but short of wave-end, so that mark is absent
  // from the list.
  world.step(0.35);  // jumps over w1, w2, w3 in one frame
  EXPECT_EQ(takeMarks(), (Marks{"w1", "w2", "w3"}));

  anim->play("still");
  // One hold frame and 119 moving ones give about 1.98 s. The clip ends well within that, yet its
  // mark appears once, because a clip that does not loop has no second pass to fire it in.
  frames(2 * 60);
  EXPECT_EQ(takeMarks(), Marks{"still"});
  EXPECT_GT(anim->normalizedTime(), 3.0f) << "a clip that has ended keeps counting";
  EXPECT_EQ(anim->clipPosition(), 1.0f) << "its pose stays on the last frame";
  EXPECT_EQ(anim->currentStateName(), "still");
}

TEST_F(AnimatorTest, ExitTimeSuccessorFollowsAfterTheClip) {
  anim->play("wave");
  // The hold frame is spent here, so the frame counts below measure clip time from zero.
  frames(1);
  takeMarks();
  frames(29);  // 29/60 s < 0.5 s
  EXPECT_EQ(anim->currentStateName(), "wave");
  // That makes 31 moving frames, 0.517 s, which is past the end at 0.5 s.
  frames(2);
  EXPECT_EQ(anim->currentStateName(), "idle0");
  // idle-start is missing although idle0 is already current: the successor's first event waits for
  // the next frame.
  EXPECT_EQ(takeMarks(), (Marks{"w1", "w2", "w3", "wave-end"}));
  frames(1);
  EXPECT_EQ(takeMarks(), Marks{"idle-start"}) << "the successor starts from its beginning";
}

TEST_F(AnimatorTest, TriggerTakesItsTransitionOnceAndIsUsedUp) {
  frames(2);
  anim->setTrigger("Jump");
  frames(1);
  EXPECT_EQ(anim->currentStateName(), "jump");
  frames(31);
  EXPECT_EQ(anim->currentStateName(), "idle0");
  // Back in idle0, a trigger that was still set would start the jump again within these frames.
  frames(10);
  EXPECT_EQ(anim->currentStateName(), "idle0") << "the trigger was consumed";

  anim->setTrigger("Jump");
  // Set and reset happen with no frame in between, so the transition has no chance to see the
  // trigger.
  anim->resetTrigger("Jump");
  frames(3);
  EXPECT_EQ(anim->currentStateName(), "idle0");
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesWhateverPlays) {
  // Starting from a state other than the default shows that the Wave transition is not tied to
  // idle0.
  anim->play("beng");
  frames(2);
  anim->setTrigger("Wave");
  frames(1);
  EXPECT_EQ(anim->currentStateName(), "wave");
  frames(5);
  EXPECT_EQ(anim->currentStateName(), "wave") << "an any-state transition does not restart its own target";
}

// The exit point at 0.5 comes round once per pass, so it lies at 0.5, 1.5 and so on. The
// transition needs Finish set in the frame that crosses such a point; setting it later means
// waiting for the next one. The first frame holds the pose, so the steps add up from zero: 0.6,
// 0.9, 1.55.
TEST_F(AnimatorTest, BoolTransitionWithExitTimeWaitsForThePointInThePass) {
  anim->play("swing");
  frames(1);
  world.step(0.6);  // past the 0.5 exit point of the first pass with Finish still clear
  anim->setBool("Finish", true);
  EXPECT_TRUE(anim->getBool("Finish"));
  world.step(0.3);  // 0.9: no exit point crossed
  EXPECT_EQ(anim->currentStateName(), "swing");
  world.step(0.65);  // 1.55 crosses 1.5
  EXPECT_EQ(anim->currentStateName(), "swingEnd");
  anim->setBool("Finish", false);
  world.step(0.45);
  EXPECT_EQ(anim->currentStateName(), "idle0");
}

TEST_F(AnimatorTest, IntConditionAndStateSpeed) {
  anim->play("beng");
  frames(1);
  // 0.25 s at state speed 2 covers half of a one-second clip.
  world.step(0.25);
  EXPECT_NEAR(anim->normalizedTime(), 0.5, 1e-5) << "the state plays at twice the speed";
  anim->speed = 0.5f;
  // The two speeds multiply: 0.25 s * 2 * 0.5 adds 0.25, which takes 0.5 to 0.75.
  world.step(0.25);
  EXPECT_NEAR(anim->normalizedTime(), 0.75, 1e-5);
  EXPECT_EQ(anim->getInteger("BengId"), 1);
  // BengId starts at 1, the controller's default. Moving it to 3 shows that a mere change of value
  // is not enough; the transition waits for 2.
  anim->setInteger("BengId", 3);
  frames(1);
  EXPECT_EQ(anim->currentStateName(), "beng");
  anim->setInteger("BengId", 2);
  frames(1);
  EXPECT_EQ(anim->currentStateName(), "beng2");
}

TEST_F(AnimatorTest, PausedGameClockStopsTheAnimator) {
  anim->play("wave");
  // This uses up the hold frame, so the time that stays at zero below is due to the stopped clock
  // and not to the first pose being held.
  frames(1);
  world.time().timeScale = 0;
  frames(60);
  EXPECT_EQ(anim->normalizedTime(), 0.0f);
  EXPECT_EQ(anim->currentStateName(), "wave");
}

// The first event's handler calls play while the rest of the frame's events are still due. The
// animator has to notice the change of state and drop them, or "never" would be recorded for a
// clip that has been left.
TEST_F(AnimatorTest, AHandlerThatPlaysAnotherStateEndsTheOldClipsEvents) {
  anim->play("interrupt");
  frames(1);
  world.step(0.5);  // one frame over both events: the first plays idle0
  EXPECT_EQ(anim->currentStateName(), "idle0");
  frames(1);
  EXPECT_EQ(takeMarks(), Marks{"idle-start"}) << "\"never\" belongs to the clip that was left";
  // A state played from outside holds its first pose for one frame. One played from an event does
  // not get a second hold, so a single frame already takes it to 1/60.
  EXPECT_NEAR(anim->normalizedTime(), 1.0 / 60, 1e-5) << "a state played from an event moves on next frame";
}

TEST_F(AnimatorTest, CrossFadeKeepsTheSourceUntilTheBlendEnds) {
  anim->play("idle0", 0, 0.0f);
  frames(1);
  anim->crossFade("wave", 0.2f);  // 0.2 of idle0's one second
  // Until the blend ends the source counts as current and the target as next. Code that asks for
  // currentStateName during a blend gets the state being left.
  EXPECT_TRUE(anim->isInTransition());
  EXPECT_EQ(anim->currentStateName(), "idle0");
  EXPECT_EQ(anim->nextStateName(), "wave");
  world.step(0.1);
  // 0.1 s out of a 0.2 s blend is half way.
  EXPECT_NEAR(anim->transitionProgress(), 0.5, 1e-5);
  world.step(0.11);
  EXPECT_FALSE(anim->isInTransition());
  EXPECT_EQ(anim->currentStateName(), "wave");
  // 0.1 and 0.11 s make 0.21 s, over a 0.5 s clip 0.42. The target runs from the first frame of
  // the blend and is not restarted when it becomes current.
  EXPECT_NEAR(anim->normalizedTime(), 0.21 / 0.5, 1e-5) << "the target played during the blend";
  auto marks = takeMarks();
  // The marks of idle0 are mixed in, so single marks are counted instead of comparing the whole
  // list. A count of 1 shows that taking over as current does not fire the target's events a
  // second time.
  EXPECT_EQ(std::count(marks.begin(), marks.end(), "w1"), 1);
  EXPECT_EQ(std::count(marks.begin(), marks.end(), "w2"), 1);
}

TEST_F(AnimatorTest, ParameterTransitionWithDurationBlends) {
  anim->play("fadeInto");
  frames(1);
  anim->setBool("Finish", true);
  // One frame is enough to see the condition and begin the blend, but not to finish it.
  frames(1);
  EXPECT_TRUE(anim->isInTransition());
  EXPECT_EQ(anim->nextStateName(), "beng2");
  frames(31);
  EXPECT_EQ(anim->currentStateName(), "beng2");
  EXPECT_FALSE(anim->isInTransition());
}

TEST_F(AnimatorTest, UnknownStateIsAWorldErrorNamingObjectAndController) {
  anim->play("wave");
  // Clearing first makes the counts below cover just the calls made here.
  world.clearErrors();
  anim->play("flyaway");
  // A bad state name is added to the world's error list and does not throw, so the game runs on in
  // the state it had.
  ASSERT_EQ(world.errors().size(), 1u);
  const std::string& e = world.errors()[0];
  EXPECT_NE(e.find("\"Cat\""), std::string::npos) << e;
  EXPECT_NE(e.find("test_cat"), std::string::npos) << e;
  EXPECT_NE(e.find("flyaway"), std::string::npos) << e;
  EXPECT_EQ(anim->currentStateName(), "wave");

  anim->crossFade("flyaway", 0.1f);
  anim->play("wave", 3);
  // One error each for the unknown play, the unknown crossFade and layer 3, which this controller
  // does not have.
  EXPECT_EQ(world.errors().size(), 3u);
}

// Three kinds of mistake, one error each: a name that does not exist, a name of another type, and
// a read of an unknown name, which still returns 0. The refused setInteger must leave the bool
// Finish clear.
TEST_F(AnimatorTest, ParameterMistakesAreWorldErrors) {
  world.clearErrors();
  anim->setBool("Finsh", true);
  anim->setInteger("Finish", 2);  // a bool, not an int
  EXPECT_EQ(anim->getInteger("Nothing"), 0);
  ASSERT_EQ(world.errors().size(), 3u);
  EXPECT_NE(world.errors()[0].find("Finsh"), std::string::npos);
  EXPECT_FALSE(anim->getBool("Finish"));
}

TEST_F(AnimatorTest, ComingBackActiveStartsOverInTheDefaultState) {
  anim->play("swing");
  anim->setInteger("BengId", 4);
  frames(3);
  cat.setActive(false);
  frames(3);
  cat.setActive(true);
  // No frame has run since setActive(true), so the default state is in place as soon as the call
  // returns.
  EXPECT_EQ(anim->currentStateName(), "idle0");
  EXPECT_EQ(anim->normalizedTime(), 0.0f);
  // Parameters outlive the restart: BengId keeps the 4 set above and does not go back to its
  // default of 1.
  EXPECT_EQ(anim->getInteger("BengId"), 4);
}

// Toy has an Animator but no Recorder. The one on Cat, in the same world, does not stand in for
// it, so idle-start's call to Mark becomes an error naming the object and the operation.
TEST_F(AnimatorTest, EventWithoutReceiverIsReportedWithThePath) {
  engine::Object& toy = world.createObject("Toy");
  auto& a = toy.add<Animator>();
  a.setController("test_cat");
  world.clearErrors();
  frames(1);  // idle-start has no receiver here
  ASSERT_EQ(world.errors().size(), 1u);
  EXPECT_NE(world.errors()[0].find("\"Toy\""), std::string::npos);
  EXPECT_NE(world.errors()[0].find("Mark"), std::string::npos);
}

TEST(AnimatorLayers, PlayFindsTheLayerThatHasTheState) {
  engine::World world;
  auto controller = engine::AnimatorController::parse(nlohmann::json::parse(R"({ "layers": [
        { "name": "Body", "default": "idle", "states": [ { "name": "idle", "tag": "idle", "length": 1, "loop": true } ] },
        { "name": "Face", "default": "open", "states": [ { "name": "open", "length": 1, "loop": true },
                                                        { "name": "blink", "tag": "blink", "length": 0.2,
                                                          "next": "open" } ] } ] })"),
                                                      "layers.json");
  auto& a = world.createObject("Cat").add<Animator>();
  a.setController(controller);
  ASSERT_EQ(a.layerCount(), 2);
  // No layer is given, so the animator looks for one that has "blink" and finds layer 1; layer 0
  // keeps its state.
  a.play("blink");
  EXPECT_EQ(a.currentStateName(0), "idle");
  EXPECT_EQ(a.currentStateName(1), "blink");
  EXPECT_TRUE(a.isTag("blink", 1));
  world.step(1.0 / 60);
  // After the hold frame, 15 frames make 0.25 s, past the 0.2 s of blink, so its "next" has been
  // followed.
  for (int i = 0; i < 15; ++i) world.step(1.0 / 60);
  EXPECT_EQ(a.currentStateName(1), "open");
  // Layer 0 was not told to play anything and so had no hold frame: all 16 frames count for it.
  EXPECT_NEAR(a.normalizedTime(0), 16.0 / 60, 1e-4) << "the body layer ran on meanwhile";
  // Naming a layer limits the search to it, even though layer 0 does have "idle".
  a.play("idle", 1);
  EXPECT_EQ(world.errors().size(), 1u) << "layer 1 has no state \"idle\"";
}

TEST(AnimatorWithoutController, CallsAreReportedNotCrashes) {
  engine::World world;
  auto& a = world.createObject("Lamp").add<Animator>();
  a.play("on");
  EXPECT_EQ(a.currentStateName(), "");
  EXPECT_FALSE(a.isInTransition());
  // Only play adds an error. Asking for the state name or the transition just gives an empty
  // answer.
  ASSERT_EQ(world.errors().size(), 1u);
  EXPECT_NE(world.errors()[0].find("Lamp"), std::string::npos);
  world.step(1.0 / 60);
}

TEST(AnimatorFromScene, ReadsItsControllerByName) {
  engine::World world;
  nlohmann::json entry = {{"name", "Fish_Animation"},
                          {"components", {{{"type", "Animator"}, {"controller", "test_cat"}, {"speed", 2.0}}}}};
  auto& o = world.adopt(engine::buildObject(world, entry, "test_scene.json", ""));
  auto* a = o.get<Animator>();
  ASSERT_NE(a, nullptr);
  // The default state is readable right after adopt, before any step.
  EXPECT_EQ(a->currentStateName(), "idle0");
  EXPECT_EQ(a->speed, 2.0f);
}

// Scene code may set parameters on an object that is still inactive. The first activation must not
// put them back to their defaults, which the last check covers.
TEST(AnimatorFromScene, AnAnimatorThatWasNeverActiveStillTakesCalls) {
  engine::World world;
  nlohmann::json entry = {{"name", "MoveIndicator"},
                          {"active", false},
                          {"components", {{{"type", "Animator"}, {"controller", "test_cat"}}}}};
  auto& o = world.adopt(engine::buildObject(world, entry, "test_scene.json", ""));
  auto& a = o.require<Animator>();
  a.setBool("Finish", true);
  EXPECT_TRUE(a.getBool("Finish"));
  EXPECT_EQ(a.currentStateName(), "idle0");
  EXPECT_TRUE(world.errors().empty());
  o.setActive(true);
  EXPECT_TRUE(a.getBool("Finish"));
}

// The message has to lead from the outside in: scene file, object, controller file, state and
// field. A layer that replaced the inner text with its own would lose part of that trail.
TEST(AnimatorFromScene, ASceneNamingABrokenControllerDoesNotLoadAndSaysWhy) {
  engine::World world;
  nlohmann::json entry = {{"name", "Plant"}, {"components", {{{"type", "Animator"}, {"controller", "test_broken"}}}}};
  try {
    engine::buildObject(world, entry, "test_scene.json", "");
    FAIL() << "a broken controller must stop the load";
  } catch (const engine::EngineError& err) {
    std::string e = err.what();
    EXPECT_NE(e.find("test_scene.json"), std::string::npos) << e;
    EXPECT_NE(e.find("Plant"), std::string::npos) << e;
    EXPECT_NE(e.find("test_broken.json"), std::string::npos) << e;
    EXPECT_NE(e.find("\"sit\""), std::string::npos) << e;
    EXPECT_NE(e.find("length"), std::string::npos) << e;
  }
}

TEST(AnimatorFromScene, ABrokenControllerSetFromCodeLeavesTheAnimatorStillAndSaysWhyOnce) {
  engine::World world;
  auto& o = world.createObject("Plant");
  auto& a = o.add<Animator>();
  EXPECT_THROW(a.setController(std::string("test_broken")), engine::EngineError);
  // The failed call leaves no controller behind, so nothing can play from a half-read one.
  EXPECT_EQ(a.controller(), nullptr);
  a.play("idle0");
  a.setBool("Finish", true);
  // The two calls above add up to one error, and its text still names the broken file.
  ASSERT_EQ(world.errors().size(), 1u) << "the fault is told once, not on every call";
  EXPECT_NE(world.errors()[0].find("test_broken.json"), std::string::npos) << world.errors()[0];
}

TEST(AnimatorFromScene, AMissingControllerFileIsNamed) {
  engine::World world;
  try {
    engine::AnimatorController::load(world.contentDir(), "test_no_such_controller");
    FAIL() << "loading a missing controller must fail";
  } catch (const engine::EngineError& e) {
    EXPECT_NE(std::string(e.what()).find("test_no_such_controller.json"), std::string::npos) << e.what();
  }
  // A name that climbs out of the controllers' folder must fail as well.
  EXPECT_THROW(engine::AnimatorController::load(world.contentDir(), "../scenes/x"), engine::EngineError);
}

TEST(AnimatorFromScene, ControllersAreReadOnceAndShared) {
  engine::World world;
  auto a = engine::AnimatorController::load(world.contentDir(), "test_cat");
  auto b = engine::AnimatorController::load(world.contentDir(), "test_cat");
  // The pointers are compared, not the contents: two equal copies would not pass, as both loads
  // must return the same object.
  EXPECT_EQ(a.get(), b.get());
}

}  // namespace
