// What the animators and tweens cost in a house-sized frame: five animators and ten tweens
// among 1,000 objects, and whether their per-frame work allocates.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace {
std::atomic<long> allocations{0};
}

// The counting allocator below pairs malloc with free on purpose; GCC cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// The kitten's voice events land here, as they would on its event receiver.
class Receiver : public engine::Component {
  MP_COMPONENT(Receiver)
 public:
  Receiver() {
    bind("CatIdleSound", [this] { ++heard; });
  }
  long heard = 0;
};

std::shared_ptr<const engine::AnimatorController> benchController() {
  auto doc = nlohmann::json::parse(R"({
    "parameters": [ { "name": "Finish", "type": "bool" }, { "name": "Go", "type": "trigger" } ],
    "default": "idle0",
    "states": [
      { "name": "idle0", "tag": "idle", "length": 2.0, "loop": true,
        "events": [ { "time": 0.5, "op": "CatIdleSound" }, { "time": 1.5, "op": "CatIdleSound" } ],
        "transitions": [ { "to": "run 0", "when": [ { "param": "Go" } ] } ] },
      { "name": "run 0", "tag": "run", "length": 0.8, "loop": true,
        "transitions": [ { "to": "idle0", "exitTime": 0.9, "when": [ { "param": "Finish", "is": true } ] } ] }
    ],
    "anyState": [ { "to": "idle0", "when": [ { "param": "Finish", "is": true }, { "param": "Go" } ] } ]
  })");
  return engine::AnimatorController::parse(doc, "bench.json");
}

struct House {
  engine::World world;
  std::vector<engine::Animator*> animators;

  House() {
    auto controller = benchController();
    // Five rooms of 200 objects each, two levels deep, like the furniture trees.
    for (int room = 0; room < 5; ++room) {
      engine::Object& r = world.createObject("room" + std::to_string(room));
      for (int i = 0; i < 19; ++i) {
        engine::Object& group = world.createObject("group" + std::to_string(i), &r);
        for (int j = 0; j < 9; ++j) world.createObject("prop" + std::to_string(j), &group);
      }
      for (int i = 0; i < 9; ++i) world.createObject("loose" + std::to_string(i), &r);
      engine::Object& model = world.createObject("model", &r);
      model.add<Receiver>();
      auto& a = model.add<engine::Animator>();
      a.setController(controller);
      animators.push_back(&a);
    }
    for (int i = 0; i < 10; ++i) {
      engine::Object& target = world.at("room" + std::to_string(i % 5) + "/group" + std::to_string(i));
      if (i % 2)
        world.tweens().localMove(target, {1, 2, 3}, 0.6).setLoops(-1, engine::LoopType::Yoyo);
      else
        world.tweens()
            .scale(target, {1.2f, 1.2f, 1.2f}, 0.4)
            .setLoops(-1, engine::LoopType::Restart)
            .setEase(engine::Ease::OutBounce);
    }
    for (int i = 0; i < 10; ++i) world.step(1.0 / 60);  // starts done, steady state
  }
};

void BM_HouseFrame(benchmark::State& state) {
  House house;
  for (auto _ : state) house.world.step(1.0 / 60);
  state.counters["objects"] = 1000;
}
BENCHMARK(BM_HouseFrame);

// Only the animators' and tweens' share of the frame, and its allocations.
void BM_AnimatorsAndTweens(benchmark::State& state) {
  House house;
  long frames = 0;
  const long before = allocations.load();
  for (auto _ : state) {
    for (auto* a : house.animators) a->advance(1.0 / 60);
    house.world.tweens().update(1.0 / 60, 1.0 / 60);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(std::max(1L, frames));
}
BENCHMARK(BM_AnimatorsAndTweens);

}  // namespace

BENCHMARK_MAIN();
