// Every way the engine calls back into the game is guarded alike: a fault ends that one
// callback, is reported with the object's path, and the frame goes on. A fault that
// comes back every frame is counted, not kept again.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/clock.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer.h"
#include "probe.h"

using engine::World;
using probe::Probe;

namespace {

// A component whose enable and disable calls do what the test asks.
class Hooks : public engine::Component {
  // The macro is given the class name, as in the other components here; the reports and the type
  // names in messages are read as text by these tests.
  MP_COMPONENT(Hooks)
 public:
  // Both hooks start empty and are tested before the call, so enabling or disabling that happens
  // before a test sets them does nothing.
  std::function<void()> whenEnabled, whenDisabled;
  void onEnable() override {
    if (whenEnabled) whenEnabled();
  }
  void onDisable() override {
    if (whenDisabled) whenDisabled();
  }
};

// The text "boom" is what expectReported later looks for, which shows that the exception's own
// message reaches the report.
[[noreturn]] void boom() { throw std::runtime_error("boom"); }

class Thrower : public engine::Component {
  MP_COMPONENT(Thrower)
 public:
  // Binding in the constructor means the operation is known by name before a test can ask for it
  // with invoke.
  Thrower() { bind("Throw", boom); }
};

class EveryFrame : public engine::Component {
  MP_COMPONENT(EveryFrame)
 public:
  void update() override { boom(); }
};

// The bystander is a second component in the same world that never faults. Its update count is the
// evidence that a fault elsewhere did not stop the frame.
struct CallbackGuardTest : ::testing::Test {
  World world;
  Probe* bystander = nullptr;
  void SetUp() override {
    bystander = &world.createObject("Bystander").add<Probe>();
    bystander->logUpdates = false;
  }
  void frame() { world.step(1.0 / 60); }
  // The one report names the path and what was running; the bystander kept updating.
  void expectReported(const std::string& path, const std::string& what, int updatesBefore) {
    // ASSERT leaves only this helper, before element 0 of an empty list could be read; the calling
    // test carries on after it.
    ASSERT_EQ(world.errors().size(), 1u) << what;
    const std::string& e = world.errors()[0];
    // The quotes are part of the search, so a longer path that merely contains this name does not
    // match.
    EXPECT_NE(e.find("\"" + path + "\""), std::string::npos) << e;
    EXPECT_NE(e.find(what), std::string::npos) << e;
    EXPECT_NE(e.find("boom"), std::string::npos) << e;
    EXPECT_GT(bystander->updates, updatesBefore) << "the frame went on after " << what;
  }
};

TEST_F(CallbackGuardTest, AThrowingRoutineIsReportedWithItsPathAndEnds) {
  auto& owner = world.createObject("Panel").add<Probe>();
  int steps = 0, otherSteps = 0;
  world.scheduler().startRoutine(owner, [&]() -> bool {
    // The routine returns true whenever it returns at all, so nothing but the fault can end it.
    // Over five frames steps goes 1, 2 and then stays at 2.
    if (++steps == 2) boom();
    return true;
  });
  world.scheduler().startRoutine(owner, [&] { return ++otherSteps < 100; });
  for (int i = 0; i < 5; ++i) frame();
  expectReported("Panel", "routine", 0);
  EXPECT_EQ(steps, 2) << "the faulting routine ended at its fault";
  EXPECT_EQ(otherSteps, 5) << "the routine after it ran in the same frames";
}

TEST_F(CallbackGuardTest, AThrowingTweenCompletionIsReportedWithItsPathAndOthersFinish) {
  auto& box = world.createObject("Room").add<Probe>().object();
  auto& other = world.createObject("Other");
  bool otherDone = false;
  // A tween of 0.1 s needs about six frames of 1/60 s, so the ten below leave room for rounding.
  // The completion throws only after the last value has been applied.
  world.tweens().localMove(box, {1, 0, 0}, 0.1).onComplete(boom);
  world.tweens().localMove(other, {2, 0, 0}, 0.1).onComplete([&] { otherDone = true; });
  for (int i = 0; i < 10; ++i) frame();
  expectReported("Room", "tween completion", 0);
  EXPECT_TRUE(otherDone);
  EXPECT_EQ(box.localPosition().x, 1.0f) << "the tween itself reached its end";
  EXPECT_EQ(world.tweens().activeCount(), 0u);
}

TEST_F(CallbackGuardTest, ATweenWhoseValueCallbackThrowsEndsInsteadOfFaultingEveryFrame) {
  auto& owner = world.createObject("Bar");
  world.tweens().to(
      owner, [] { return 0.0f; },
      [](float v) {
        // The value climbs from 0 to 1 in one second, so the setter works at first and throws part
        // of the way through.
        if (v > 0.5f) boom();
      },
      1.0f, 1.0);
  for (int i = 0; i < 120; ++i) frame();
  expectReported("Bar", "tween", 0);
  // errors() keeps one entry for equal faults, so its size alone would not show repeats.
  // reportCount does count them, and 1 proves that the tween ended at its first fault during the
  // 120 frames.
  EXPECT_EQ(world.reportCount(), 1u);
  EXPECT_EQ(world.tweens().activeCount(), 0u);
}

TEST_F(CallbackGuardTest, ListenersEnableChangesAndDelayedCallsAreGuarded) {
  // The report must contain both what, the kind of call, and path, the object it ran on. A fresh
  // World for each case keeps the expected number of reports at one.
  struct Case {
    const char* what;
    std::function<void(World&)> provoke;
    const char* path;
  };
  const Case cases[] = {
      {"listener",
       [](World& w) {
         auto& b = w.createObject("Canvas").add<engine::Button>();
         b.onClick.add(boom);
         int heard = 0;
         // The listener refers to a local variable, so the button must not be clicked again once
         // this function has returned.
         b.onClick.add([&] { ++heard; });
         w.step(1.0 / 60);
         b.click();
         EXPECT_EQ(heard, 1) << "the listener after the faulting one still heard the click";
       },
       "Canvas"},
      {"onEnable",
       [](World& w) {
         auto& h = w.createObject("Lamp").add<Hooks>();
         h.setEnabled(false);
         // The hook is set while the component is disabled, so the only onEnable that can throw is
         // the one caused by setEnabled(true).
         h.whenEnabled = boom;
         h.setEnabled(true);
       },
       "Lamp"},
      {"onDisable",
       [](World& w) {
         auto& h = w.createObject("Bed").add<Hooks>();
         h.whenDisabled = boom;
         h.object().setActive(false);
       },
       "Bed"},
      {"onDisable",
       [](World& w) {
         auto& h = w.createObject("Tub").add<Hooks>();
         h.whenDisabled = boom;
         h.object().destroy();
       },
       "Tub"},
      {"operation \"Throw\"", [](World& w) { w.createObject("Door").add<Thrower>().invoke("Throw", 0.01); }, "Door"},
  };
  for (const Case& c : cases) {
    World w;
    auto& watcher = w.createObject("Bystander").add<Probe>();
    watcher.logUpdates = false;
    w.step(1.0 / 60);
    c.provoke(w);
    // The count is taken after the provocation, so any growth comes from the two frames below.
    // Those frames also carry out what was only requested: the destruction of "Tub" and the call
    // on "Door", due after 0.01 s.
    int before = watcher.updates;
    w.step(1.0 / 60);
    w.step(1.0 / 60);
    ASSERT_EQ(w.errors().size(), 1u) << c.what;
    const std::string& e = w.errors()[0];
    EXPECT_NE(e.find(std::string("\"") + c.path + "\""), std::string::npos) << e;
    EXPECT_NE(e.find(c.what), std::string::npos) << e;
    EXPECT_GT(watcher.updates, before) << c.what;
  }
}

TEST_F(CallbackGuardTest, AFaultInEveryFrameIsCountedNotKeptAgain) {
  world.createObject("Clock").add<EveryFrame>();
  for (int i = 0; i < 500; ++i) frame();
  ASSERT_EQ(world.errors().size(), 1u);
  // Repeats are counted under the report's text: 500 frames leave one kept entry with a count of
  // 500.
  EXPECT_EQ(world.timesReported(world.errors()[0]), 500u);
  EXPECT_EQ(world.reportCount(), 500u);
  EXPECT_EQ(world.lastError(), world.errors()[0]);
  EXPECT_EQ(bystander->updates, 500);
  world.clearErrors();
  frame();
  EXPECT_EQ(world.timesReported(world.lastError()), 1u) << "after clearing, the fault is new again";
}

TEST(FrameGuard, AFaultThatEscapesTheFrameIsReportedAndTheGamePlaysOn) {
  // The clock is no component and has no callback guard around it, so its exception leaves the
  // frame's work and has to be caught by runFrame, which then returns false.
  struct FaultyClock : engine::ManualClock {
    FaultyClock() : ManualClock(0) {}
    int faults = 2;
    void advanceWithFrame(double dt) override {
      // The count drops as it is tested: 2 and 1 throw, and at 0 the first condition stops the
      // decrement, so the third frame runs normally.
      if (faults > 0 && faults--) throw std::runtime_error("the clock broke");
      ManualClock::advanceWithFrame(dt);
    }
  } clock;
  engine::WorldServices s;
  // The world is handed a pointer, so the clock is declared before it and outlives it.
  s.clock = &clock;
  World world(s);
  auto& p = world.createObject("Cat").add<Probe>();
  p.logUpdates = false;
  EXPECT_FALSE(world.runFrame(0.1));
  EXPECT_NE(world.lastError().find("the clock broke"), std::string::npos) << world.lastError();
  EXPECT_EQ(world.timesReported(world.lastError()), 1u) << "a new fault: the window shows it";
  EXPECT_FALSE(world.runFrame(0.1));
  EXPECT_EQ(world.timesReported(world.lastError()), 2u) << "the same fault again: counted, not shown again";
  EXPECT_TRUE(world.runFrame(0.1));
  EXPECT_TRUE(world.runFrame(0.1));
  // Four frames were asked for, but the two with a clock fault ended before any update ran.
  EXPECT_EQ(p.updates, 2);
  EXPECT_EQ(world.errors().size(), 1u);
}

TEST(ReadableTypeNames, AMissingComponentIsNamedAsDeclared) {
  World world;
  auto& o = world.createObject("Cat");
  try {
    o.require<Probe>();
    FAIL() << "no Probe on the cat";
  } catch (const engine::EngineError& e) {
    // Probe lives in namespace probe, yet the bare name must follow "of type"; a text with
    // "probe::Probe" there would not match.
    EXPECT_NE(std::string(e.what()).find("of type Probe"), std::string::npos) << e.what();
  }
  try {
    o.require<engine::PointerHandler>();
    FAIL() << "no pointer handler on the cat";
  } catch (const engine::EngineError& e) {
    EXPECT_NE(std::string(e.what()).find("of type engine::PointerHandler"), std::string::npos) << e.what();
  }
}

}  // namespace
