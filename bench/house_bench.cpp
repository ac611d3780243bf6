// What one frame of the house costs the game: the controller's tick, the kitten's
// controllers and animator, the interface and the scheduler, with the tutorial over and
// the kitten left alone.
#include <benchmark/benchmark.h>

#include <memory>

#include "cat/cat_controller.h"
#include "core/config/res.h"
#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "engine/core/clock.h"
#include "engine/core/platform.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/host/host_activity.h"
#include "engine/prefs/prefs_store.h"

namespace {

struct House {
  engine::MemoryPrefsStore prefs;
  engine::RecordingHost host;
  engine::ManualClock clock;
  engine::FixedPlatform platform;
  std::unique_ptr<engine::World> world;

  House() {
    engine::DateTime start{2026, 3, 2, 10, 0, 0};
    clock.setLocal(start);
    prefs.setString(mp::keys::kPlayerCat1, "cat1");
    prefs.setInt(mp::keys::kNewPlayStep, 50);
    for (const char* key : {mp::keys::kStatePlay, mp::keys::kStateEat, mp::keys::kStateSleep, mp::keys::kStateBathe,
                            mp::keys::kStateShit})
      prefs.setInt(key, 90);
    prefs.setInt(mp::keys::kPropertyLevel, 80);
    prefs.setInt(mp::keys::kCoinMoney, 10);
    prefs.setString(mp::keys::kRewardsTime, std::to_string(static_cast<long long>(clock.now())));
    engine::WorldServices s;
    s.prefs = &prefs;
    s.host = &host;
    s.clock = &clock;
    s.platform = &platform;
    world = std::make_unique<engine::World>(s);
    world->scenes().loadNow("playball");
    world->step(1.0 / 60.0);
    if (!world->errors().empty()) throw std::runtime_error("the house reported: " + world->errors().front());
  }
};

void BM_HouseFrame(benchmark::State& state) {
  House house;
  engine::World& world = *house.world;
  mp::GameRoot& root = *mp::GameRoot::inst;
  for (auto _ : state) {
    world.step(1.0 / 60.0);
    // The kitten stays idle: the idle walk never starts.
    root.frameCount(0);
  }
  state.counters["need_play"] = root.Cat_Play_Value();
  if (mp::CatController::inst->CatStateAnima != 0) state.SkipWithError("the kitten did not stay idle");
}
BENCHMARK(BM_HouseFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
