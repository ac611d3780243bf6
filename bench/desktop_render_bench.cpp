// What the window's renderer costs on the processor, apart from the graphics driver:
// building the frame's draw list of the house, and painting pictures from their recipes
// (a new screen paints its pictures once).
#include <benchmark/benchmark.h>

#include <memory>

#include "core/saved_state/saved_keys.h"
#include "engine/core/clock.h"
#include "engine/core/platform.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/host/host_activity.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_painter.h"
#include "engine/ui/event_system.h"

namespace {

// Builds a small saved game in memory, opens the "playball" scene on it and hands the running
// world to the draw list benchmark. The constructor fills the preferences and the clock first,
// then passes their addresses to the world, loads the scene and runs one frame. The sprite
// benchmark does without this set-up: it needs a plain world for its resources alone, and paints
// one named picture over and over.
struct House {
  engine::MemoryPrefsStore prefs;
  engine::RecordingHost host;
  engine::ManualClock clock;
  engine::FixedPlatform platform;
  // Declared last so that it is destroyed first, while the store, host, clock and platform it was
  // given by pointer still exist.
  std::unique_ptr<engine::World> world;

  House() {
    // A fixed local time gives each run the same starting moment, whatever the machine's clock
    // says.
    clock.setLocal(engine::DateTime{2026, 3, 2, 10, 0, 0});
    prefs.setString(mp::keys::kPlayerCat1, "cat1");
    prefs.setInt(mp::keys::kNewPlayStep, 50);
    prefs.setInt(mp::keys::kPropertyLevel, 1);
    engine::WorldServices s;
    s.prefs = &prefs;
    s.host = &host;
    s.clock = &clock;
    s.platform = &platform;
    s.screenSize = {1280, 720};
    world = std::make_unique<engine::World>(s);
    // The preferences must be set before this call, since the scene's objects may read them as
    // they start.
    world->scenes().loadNow("playball");
    world->step(1.0 / 60.0);
  }
};

void BM_HouseDrawList(benchmark::State& state) {
  House house;
  const auto& metrics = house.world->events().glyphMetrics();
  // Overwritten on each pass, so the counters report the last list built. The world is not stepped
  // inside the loop.
  size_t meshes = 0, batches = 0;
  for (auto _ : state) {
    engine::DrawList list = engine::buildDrawList(*house.world, metrics);
    meshes = list.meshes.size();
    batches = list.ui.size();
    benchmark::DoNotOptimize(list);
  }
  state.counters["meshes"] = static_cast<double>(meshes);
  state.counters["ui_batches"] = static_cast<double>(batches);
}
BENCHMARK(BM_HouseDrawList)->Unit(benchmark::kMicrosecond);

// One picture of each size the game uses most: a need icon, a panel, a coat texture.
void BM_PaintSprite(benchmark::State& state, const char* name) {
  engine::World world;
  const engine::SpriteInfo* info = engine::drawableSprite(world.resources(), name);
  // Leaving here also protects the code below, which dereferences info.
  if (!info) {
    state.SkipWithError("no recipe");
    return;
  }
  engine::SpriteRecipeSource src;
  // Looks up other pictures by name while one is painted, and answers null for an unknown name. It
  // captures the world by reference and returns a pointer into its resources, so src must not
  // outlive the world.
  src.recipe = [&](const std::string& n) -> const nlohmann::json* {
    const engine::SpriteInfo* i = world.resources().sprite(n);
    return i ? &i->recipe : nullptr;
  };
  for (auto _ : state) benchmark::DoNotOptimize(engine::paintSprite(info->name, info->recipe, info->size, 1.0f, src));
}
// The second argument becomes part of the benchmark's name, as in BM_PaintSprite/need_icon; the
// third is passed on as the sprite name.
BENCHMARK_CAPTURE(BM_PaintSprite, need_icon, "Default/Icons/fish")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PaintSprite, kitten_head, "State/headicon00")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PaintSprite, coat, "CatMaterial/Cat/Cat_00_stain")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PaintSprite, food, "Default/Props/prop_22")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
