// Handles kept across frames: they follow their target while it lives and read as empty
// once it is destroyed, also when a newer object takes over its slot.
#include "engine/core/handle.h"

#include <gtest/gtest.h>

#include "probe.h"

using engine::Handle;
using probe::Probe;

namespace {

struct HandleTest : ::testing::Test {
  engine::World world;
  void frame() { world.step(1.0 / 60); }
};

TEST_F(HandleTest, ADestroyedPanelsHandlesReadAsEmptyAtTheEndOfTheFrame) {
  auto& panel = world.createObject("Panel");
  auto& row = world.createObject("row", &panel);
  auto& probe = row.add<Probe>();
  // One handle each for the destroyed object, its child and the child's component, since only the
  // panel itself is told to go.
  Handle<engine::Object> panelHandle(panel), rowHandle(row);
  Handle<Probe> probeHandle(probe);
  ASSERT_EQ(panelHandle.get(), &panel);
  ASSERT_EQ(probeHandle.get(), &probe);

  panel.destroy();
  EXPECT_EQ(panelHandle.get(), &panel) << "until the frame ends the panel still exists";
  frame();
  EXPECT_FALSE(panelHandle);
  EXPECT_FALSE(rowHandle) << "a child goes with its parent";
  EXPECT_FALSE(probeHandle) << "a component goes with its object";
  // The arrow on an empty handle throws instead of following a null pointer.
  EXPECT_THROW(probeHandle->label, engine::EngineError);
}

TEST_F(HandleTest, ARebuiltPanelIsNotReachedThroughTheOldHandle) {
  Handle<engine::Object> old(world.createObject("Panel"));
  old->destroy();
  // Destruction takes effect at the end of the frame, so without this step the slot would not be
  // free for the rebuilt panel.
  frame();
  auto& rebuilt = world.createObject("Panel");
  Handle<engine::Object> fresh(rebuilt);
  EXPECT_EQ(fresh.get(), &rebuilt);
  EXPECT_EQ(old.get(), nullptr) << "the slot was reused, the generation tells them apart";
  EXPECT_EQ(world.objectSlots().liveSlots(), 1u);
}

TEST_F(HandleTest, EmptyAndCopiedHandles) {
  Handle<Probe> none;
  EXPECT_FALSE(none);
  EXPECT_EQ(none, nullptr);
  // The cast gives the null a type, so this goes through the handle's pointer form, unlike the
  // default construction above.
  Handle<Probe> fromNull(static_cast<Probe*>(nullptr));
  EXPECT_FALSE(fromNull);

  auto& p = world.createObject("A").add<Probe>();
  Handle<Probe> a(p);
  Handle<Probe> copy = a;
  EXPECT_EQ(copy, a);
  EXPECT_EQ(Handle<Probe>(p).get(), &p) << "a second handle shares the first one's slot";
  EXPECT_EQ(world.componentSlots().liveSlots(), 1u);
  // Resetting a copy empties that copy alone; the shared slot and the other handle stay as they
  // were.
  copy.reset();
  EXPECT_FALSE(copy);
  EXPECT_TRUE(a);

  // Built directly and not through add, so it belongs to no object.
  Probe loose;
  EXPECT_THROW(Handle<Probe>{loose}, engine::EngineError) << "a component on no object has no world to be kept in";
}

}  // namespace
