// The engine's own cost: one frame of a synthetic scene, and loading a large scene file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace {

// Stands for a game component that does a little work every frame.
class Spinner : public engine::Component {
  MP_COMPONENT(Spinner)
 public:
  Spinner() {
    // Both the animator's "Tick" event and the delayed invoke calls in BM_Frame use this name, so
    // it has to match the strings there.
    bind("Tick", [this] { ++ticks; });
  }
  // Turns the object 0.01 radians about the y axis per frame, about 0.6 radians per second at 60
  // frames.
  void update() override { object().localRotation() *= glm::angleAxis(0.01f, glm::vec3(0, 1, 0)); }
  int ticks = 0;
};

// Writes the scene and the animator controller into a fixed folder under the system's temporary
// directory and returns that folder as the content root. Later calls overwrite the same two files.
std::filesystem::path benchContent() {
  auto dir = std::filesystem::temp_directory_path() / "meadowpurrs-bench-content";
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "animators");
  // 1,000 objects: 20 rooms of 49 children each, with a few components.
  nlohmann::json objects = nlohmann::json::array();
  for (int r = 0; r < 20; ++r) {
    nlohmann::json room = {{"name", "Room" + std::to_string(r)}, {"position", {r, 0, 0}}};
    nlohmann::json children = nlohmann::json::array();
    for (int c = 0; c < 49; ++c)
      children.push_back({{"name", "Thing" + std::to_string(c)},
                          {"position", {0, c * 0.1, 0}},
                          {"components", {{{"type", "MeshRenderer"}, {"mesh", "box"}, {"color", "#ffcc88"}}}}});
    room["children"] = children;
    objects.push_back(room);
  }
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before a world reads it.
  std::ofstream(dir / "scenes" / "big.json") << nlohmann::json{{"objects", objects}}.dump();
  // Idle loops every 1.0 second with its event at 0.5, so an animator raises Tick about once in 60
  // frames.
  std::ofstream(dir / "animators" / "bench.json") << R"({"parameters": [], "default": "Idle",
    "states": [{"name": "Idle", "tag": "idle", "length": 1.0, "loop": true, "events": [{"time": 0.5, "op": "Tick"}]}]})";
  return dir;
}

void BM_Frame(benchmark::State& state) {
  engine::WorldServices s;
  s.contentDir = benchContent();
  engine::World world(s);
  world.scenes().loadNow("big");
  auto roots = world.roots();
  std::vector<Spinner*> spinners;
  // Spreads the spinners over rooms and children: i = 20 gives room 0, child 20, and i = 99 gives
  // room 19, child 1. The pair (i % 20, i % 49) first repeats at i = 980, so no object gets two.
  for (int i = 0; i < 100; ++i) {
    auto& o = roots[i % roots.size()]->child(i % 49);
    spinners.push_back(&o.add<Spinner>());
  }
  // The animators go on objects that already have a Spinner, which binds the operation their
  // controller names.
  for (int i = 0; i < 5; ++i) {
    auto& a = spinners[i]->object().add<engine::Animator>();
    a.setController("bench");
  }
  // A loop count of -1 repeats without end, so the ten tweens stay active however many iterations
  // run.
  for (int i = 0; i < 10; ++i)
    world.tweens().localMove(roots[i]->child(1), {0, 5, 0}, 2.0).setLoops(-1, engine::LoopType::Yoyo);
  world.step(1.0 / 60);
  // The refill is kept out of the timing. The scheduler's size also serves as the index, and it
  // stays below 20, well inside the 100 spinners. A delay of 10 seconds lasts about 600 frames, so
  // most passes have nothing to add.
  for (auto _ : state) {
    // Keep 20 delayed calls pending at all times.
    state.PauseTiming();
    while (world.scheduler().size() < 20) spinners[world.scheduler().size()]->invoke("Tick", 10.0);
    state.ResumeTiming();
    world.step(1.0 / 60);
  }
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LoadScene(benchmark::State& state) {
  engine::WorldServices s;
  s.contentDir = benchContent();
  engine::World world(s);
  // The same world loads the scene again on each pass, so dealing with the previous copy is part
  // of the time; writing the files is not.
  for (auto _ : state) world.scenes().loadNow("big");
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// Spinner can be named here because its unnamed namespace belongs to this same source file.
MP_REGISTER_COMPONENT(Spinner)

BENCHMARK_MAIN();
