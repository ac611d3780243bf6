// The frame loop: lifecycle order, activity, delayed calls, messages and destruction.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "probe.h"

using engine::World;
using probe::journal;
using probe::Probe;

namespace {

// The source directory is a macro set by the build, so the fixtures are found from any working
// directory.
std::filesystem::path fixtures() { return std::filesystem::path(MP_SOURCE_DIR) / "tests/engine/core/fixtures"; }

engine::WorldServices fixtureServices() {
  engine::WorldServices s;
  s.contentDir = fixtures();
  return s;
}

// The journal outlives each test, so SetUp empties it; otherwise entries from an earlier test
// would show up in the comparisons.
class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { journal().clear(); }
  World world{fixtureServices()};
  void frame() { world.step(1.0 / 60); }
};

TEST_F(WorldTest, SceneObjectsAllExistBeforeAnyStartAndStartPrecedesUpdate) {
  world.scenes().loadNow("two_roots");
  // Awake ran for every active object at load, in file order, and could see later roots.
  EXPECT_EQ(journal(), (std::vector<std::string>{"awake a", "awake a1", "awake b", "awake thing"}));
  journal().clear();
  frame();
  // All four starts come before the first update, though both happen in the same frame. The next
  // frame holds updates only, because start runs once.
  EXPECT_EQ(journal(), (std::vector<std::string>{"start a", "start a1", "start b", "start thing", "update a",
                                                 "update a1", "update b", "update thing"}));
  journal().clear();
  frame();
  EXPECT_EQ(journal(), (std::vector<std::string>{"update a", "update a1", "update b", "update thing"}));
}

TEST_F(WorldTest, InactiveObjectsAndDisabledComponentsGetNothingUntilTheyWake) {
  world.scenes().loadNow("two_roots");
  auto& off = world.at("A/Off");
  auto& offProbe = off.require<Probe>();
  auto& b = world.at("B").require<Probe>();
  // B is disabled after the load has already awakened it, so what is checked is that frames pass
  // it by.
  b.setEnabled(false);
  frame();
  frame();
  EXPECT_EQ(offProbe.updates, 0);
  EXPECT_EQ(b.updates, 0);
  journal().clear();
  off.setActive(true);
  // An object that was inactive at load has its awake put off until now, and it runs inside
  // setActive, before any frame.
  EXPECT_EQ(journal(), std::vector<std::string>{"awake off"});
  frame();
  EXPECT_EQ(offProbe.updates, 1);
  world.at("A").setActive(false);
  frame();
  EXPECT_EQ(offProbe.updates, 1) << "a child of an inactive parent is inactive";
}

TEST_F(WorldTest, DelayedCallsRunOnTheGameClock) {
  auto& o = world.createObject("Timer");
  auto& p = o.add<Probe>();
  p.logUpdates = false;
  // The name is looked up among the operations that Probe's constructor bound.
  p.invoke("Ping", 4.0);
  for (int i = 0; i < 233; ++i) frame();  // 3.88 s
  EXPECT_EQ(p.pings, 0) << "fired before its time";
  for (int i = 0; i < 8; ++i) frame();  // 4.01 s
  EXPECT_EQ(p.pings, 1);
  // Ten more seconds, over twice the delay, would expose a call that repeats.
  for (int i = 0; i < 600; ++i) frame();
  EXPECT_EQ(p.pings, 1) << "a delayed call runs once";
}

TEST_F(WorldTest, DelayedCallsWaitWhileTimeStandsStillAndSurviveDeactivation) {
  auto& o = world.createObject("Timer");
  auto& p = o.add<Probe>();
  p.logUpdates = false;
  p.invoke("Say", 0.5, "hello");
  // Two seconds of frames pass at scale 0, four times the delay, without bringing the call any
  // nearer.
  world.time().timeScale = 0;
  for (int i = 0; i < 120; ++i) frame();
  EXPECT_EQ(p.lastArgument, "");
  world.time().timeScale = 1;
  o.setActive(false);
  // 40 frames are about 0.67 s, enough for the 0.5 s delay to run out after time starts again.
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_EQ(p.lastArgument, "hello") << "an inactive object's delayed call still runs";
}

TEST_F(WorldTest, RepeatingCallsAndCancel) {
  auto& p = world.createObject("Timer").add<Probe>();
  p.logUpdates = false;
  // The arguments are the first delay and then the interval. After 0.85 the next call would be due
  // at 1.1 s, beyond the 60 frames.
  p.invokeRepeating("Ping", 0.1, 0.25);
  for (int i = 0; i < 60; ++i) frame();  // 1 s: at 0.1, 0.35, 0.6, 0.85
  EXPECT_EQ(p.pings, 4);
  p.cancelInvoke("Ping");
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_EQ(p.pings, 4);
}

TEST_F(WorldTest, DestroyingAnObjectCancelsItsCallsAtTheEndOfTheFrame) {
  auto& o = world.createObject("Doomed");
  auto& p = o.add<Probe>();
  p.label = "doomed";
  p.invoke("Ping", 0.1);
  frame();
  o.destroy();
  EXPECT_TRUE(o.destroyPending());
  // Lookup by name already skips the object, although it still gets its update and onDestroy in
  // the coming frame.
  EXPECT_EQ(world.find("Doomed"), nullptr) << "a name freed this frame can be taken by a new object";
  journal().clear();
  frame();
  EXPECT_EQ(journal(), (std::vector<std::string>{"update doomed", "destroy doomed"}))
      << "it lives to the end of the frame";
  // Only two frames, about 0.03 s, have passed, so the call due at 0.1 s was still waiting and had
  // to be removed with its owner.
  EXPECT_EQ(world.scheduler().size(), 0u);
  // Half a second takes the world past the time of the cancelled call; one left behind would have
  // come due here.
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_TRUE(world.errors().empty());
}

TEST_F(WorldTest, UnknownOperationsAreReportedWithThePathAndDoNotCrash) {
  auto& o = world.createObject("Panel");
  auto& child = world.createObject("Button", &o);
  child.add<Probe>();
  // The misspelt name is reported within the single frame below, long before the one second delay
  // is over.
  child.require<Probe>().invoke("Pnig", 1.0);
  world.postMessage("Panel", "Nothing", "x");
  world.postMessage("Nobody", "Ping");
  frame();
  ASSERT_EQ(world.errors().size(), 3u);
  // The report gives the full path and the component's type, which tells apart several components
  // on one object.
  EXPECT_NE(world.errors()[0].find("\"Panel/Button\" Probe"), std::string::npos) << world.errors()[0];
  EXPECT_NE(world.errors()[0].find("Pnig"), std::string::npos);
  EXPECT_NE(world.errors()[1].find("\"Panel\""), std::string::npos) << world.errors()[1];
  EXPECT_NE(world.errors()[2].find("Nobody"), std::string::npos) << world.errors()[2];
}

TEST_F(WorldTest, MessagesAreDeliveredBetweenFramesToTheRootObject) {
  auto& p = world.createObject("AndroidCallBack").add<Probe>();
  p.logUpdates = false;
  world.postMessage("AndroidCallBack", "Say", "ready");
  // Posting only queues the message; the next step delivers it.
  EXPECT_EQ(p.lastArgument, "");
  frame();
  EXPECT_EQ(p.lastArgument, "ready");
}

TEST_F(WorldTest, PauseAndResumeReachActiveComponents) {
  world.createObject("X").add<Probe>().label = "x";
  // No frame has run yet, so the pause reaches a component that has not been started. The clear
  // drops what adding it wrote.
  journal().clear();
  world.sendApplicationPause(true);
  world.sendApplicationPause(false);
  EXPECT_EQ(journal(), (std::vector<std::string>{"pause x", "resume x"}));
}

TEST_F(WorldTest, PathsAndTransforms) {
  world.scenes().loadNow("two_roots");
  EXPECT_EQ(world.at("B/Item/Part").path(), "B/Item/Part");
  EXPECT_EQ(world.find("B/Item/Nope"), nullptr);
  // at throws for a missing path where find returns null, and the message must name that path.
  try {
    world.at("B/Missing");
    FAIL();
  } catch (const engine::EngineError& e) {
    EXPECT_NE(std::string(e.what()).find("B/Missing"), std::string::npos);
  }
  // B is at (1,2,3) turned 90 degrees about y: its child's local (0,1,0) stays above it.
  EXPECT_TRUE(engine::samePosition(world.at("B/Item").position(), {1, 3, 3}));
  auto& item = world.at("B/Item");
  // Turned 90 degrees about y, (0,0,1) becomes (1,0,0); added to B's (1,2,3) this gives (2,2,3).
  item.localPosition() = {0, 0, 1};
  EXPECT_TRUE(engine::samePosition(item.position(), {2, 2, 3})) << "forward of B is +x";
  // With true the item keeps its place in the world, so its local values take over the position
  // and turn that came from B.
  item.setParent(nullptr, true);
  EXPECT_TRUE(engine::samePosition(item.position(), {2, 2, 3}));
  EXPECT_TRUE(engine::sameRotation(item.rotation(), glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))));
}

TEST(Tolerance, PositionAndRotationEquality) {
  // The tolerance lies between these two cases: a difference of 0.000005 counts as equal, one of
  // 0.0001 does not. For turns, 0.0005 radians pass and 0.01 do not.
  EXPECT_TRUE(engine::samePosition({1, 2, 3}, {1, 2, 3.000005f}));
  EXPECT_FALSE(engine::samePosition({1, 2, 3}, {1, 2, 3.0001f}));
  glm::quat q = glm::angleAxis(0.5f, glm::vec3(0, 1, 0));
  EXPECT_TRUE(engine::sameRotation(q, -q)) << "q and -q are the same turn";
  EXPECT_TRUE(engine::sameRotation(q, glm::angleAxis(0.5005f, glm::vec3(0, 1, 0))));
  EXPECT_FALSE(engine::sameRotation(q, glm::angleAxis(0.51f, glm::vec3(0, 1, 0))));
}

TEST_F(WorldTest, BadSceneFilesNameTheFileAndTheObjectAndLoadNothing) {
  // A good scene comes first, so that each failed load has something it must leave untouched.
  world.scenes().loadNow("second");
  // Every message must also name the scene's file; mentions is the extra text particular to the
  // fault. "bad_binding" is listed twice to check the object's path and the operation's name
  // separately.
  struct Case {
    const char* scene;
    const char* mentions;
  };
  const Case cases[] = {
      {"dup_child", "two children are named \"X\""},
      {"missing_name", "P/?"},
      {"bad_value", "P/Q"},
      {"unknown_type", "Nope"},
      {"unknown_field", "lable"},
      {"not_json", "not valid JSON"},
      {"absent", "cannot open"},
      {"bad_binding", "\"Panel/shop\": Button: onClick"},
      {"bad_binding", "operation \"OpenShop\""},
      {"missing_target", "no object \"Panel/Nowhere\""},
      {"binds_to_kept_root", "no object \"A/A1\""},
  };
  for (const auto& c : cases) {
    try {
      world.scenes().loadNow(c.scene);
      // ADD_FAILURE records the failure without leaving the test, so the remaining scenes are
      // still tried.
      ADD_FAILURE() << c.scene << " loaded";
    } catch (const engine::EngineError& e) {
      std::string m = e.what();
      EXPECT_NE(m.find(std::string(c.scene) + ".json"), std::string::npos) << m;
      EXPECT_NE(m.find(c.mentions), std::string::npos) << m;
    }
    EXPECT_NE(world.find("C"), nullptr) << "the old scene stays after " << c.scene;
    EXPECT_EQ(world.scenes().current(), "second");
  }
}

TEST_F(WorldTest, ButtonBindingsReachTheirSceneAndWhatIsKeptAcrossScenes) {
  world.scenes().loadNow("two_roots");
  // Keeping A is what makes the next load succeed: the same scene is refused in the test above,
  // where no "A/A1" exists.
  world.keepAcrossScenes(world.at("A"));
  EXPECT_NO_THROW(world.scenes().loadNow("binds_to_kept_root"));

  // A template's bindings may reach its own objects where it will sit, and the world.
  auto& c = world.createObject("C");
  c.add<Probe>();
  EXPECT_NO_THROW(world.resources().instantiate("GoodButton", &c));
  try {
    // The error must give the path the button would have had under its parent, not just the
    // template's own name.
    world.resources().instantiate("BadButton", &c);
    ADD_FAILURE() << "a template bound to a missing operation was made";
  } catch (const engine::EngineError& e) {
    std::string m = e.what();
    EXPECT_NE(m.find("BadButton.json"), std::string::npos) << m;
    EXPECT_NE(m.find("\"C/BadButton\""), std::string::npos) << m;
    EXPECT_NE(m.find("\"Pnig\""), std::string::npos) << m;
  }
  // A refused template leaves no half-made child behind.
  EXPECT_EQ(c.find("BadButton"), nullptr);
}

TEST_F(WorldTest, BackgroundLoadHoldsActivationThenReplacesTheSceneKeepingPersistentRoots) {
  world.scenes().loadNow("two_roots");
  world.keepAcrossScenes(world.at("A"));
  auto op = world.scenes().loadAsync("second");
  op->allowSceneActivation = false;
  // The file is read in the background, so the loop gives it real time, up to 2000 frames with a
  // millisecond's sleep each. Progress stops at 0.9 while activation is held.
  for (int i = 0; i < 2000 && op->progress() < 0.9f; ++i) {
    frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_FALSE(op->isDone());
  EXPECT_NE(world.find("B"), nullptr) << "held activation keeps the old scene";
  op->allowSceneActivation = true;
  frame();
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(world.errors().empty()) << world.errors().front();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(world.find("B"), nullptr);
  EXPECT_NE(world.find("C"), nullptr);
  EXPECT_NE(world.find("A/A1"), nullptr) << "a persistent root survives with its children";
  EXPECT_EQ(world.scenes().current(), "second");
}

TEST_F(WorldTest, RoutinesRunOncePerFrameUntilDone) {
  auto& p = world.createObject("R").add<Probe>();
  p.logUpdates = false;
  int count = 0;
  // The result says whether to go on: counts 1 and 2 give true, 3 gives false and ends the
  // routine.
  world.scheduler().startRoutine(p, [&] { return ++count < 3; });
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(count, 3);
}

}  // namespace
