// What one frame of each arcade game costs: whack-a-mouse with its mice running and the
// clock ticking, and the shooter in the thick of a game (waves, shots, gems, explosions).
// A game ends after two minutes, so each is restarted before its end page would come.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "minigames/hitmouse/hit_mouse_main.h"
#include "minigames/shooter/outer_space.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::unique_ptr<engine::World> openScene(const char* scene, double warmUpSeconds) {
  auto world = std::make_unique<engine::World>();
  world->scenes().loadNow(scene);
  for (double t = 0; t < warmUpSeconds; t += kFrame) world->step(kFrame);
  if (!world->errors().empty()) throw std::runtime_error(std::string(scene) + ": " + world->errors().front());
  return world;
}

void BM_HitMouseFrame(benchmark::State& state) {
  auto world = openScene("HitMouse", 10.0);
  mp::HitMouseMain& game = *mp::HitMouseMain::Instance;
  for (auto _ : state) {
    world->step(kFrame);
    // Keep the clock from running out: the end page would stop the mice.
    if (game.minute < 1) game.minute = 1;
  }
  state.counters["mice"] = static_cast<double>(game.mMousePool->Pool.size());
}
BENCHMARK(BM_HitMouseFrame);

void BM_ShooterFrame(benchmark::State& state) {
  auto world = openScene("DFJ", 20.0);
  mp::OuterSpace& game = *mp::OuterSpace::Instance;
  for (auto _ : state) {
    world->step(kFrame);
    // The ship never runs out of lives or time.
    game.Hp = 5;
    if (game.GameTime < 60) game.GameTime = 60;
  }
  state.counters["flying"] = static_cast<double>(world->at("Canvas/Field").childCount());
}
BENCHMARK(BM_ShooterFrame);

}  // namespace

BENCHMARK_MAIN();
