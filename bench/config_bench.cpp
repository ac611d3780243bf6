// Start-up cost of the configuration: reading content/config.xml into the tables.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/config/config_reader.h"
#include "core/config/data_helper.h"
#include "core/config/res.h"

namespace {

// Three timings share this content folder: a full load into the static tables of mp::Res, a parse
// of text already in memory, and the event table that DataHelper reads. Only the first touches
// process-wide state, so it resets mp::Res around its work. The other two hand their results
// straight to DoNotOptimize, which keeps the calls from being optimised away.
const std::filesystem::path kContent = MP_CONTENT_DIR;

// The whole load the game does once per process: file, parse, install.
void BM_LoadConfigIntoRes(benchmark::State& state) {
  for (auto _ : state) {
    // The reset sits inside the timed loop, so its cost counts in the figure together with the
    // load.
    mp::Res::resetForTests();
    benchmark::DoNotOptimize(mp::Res::LoadOnce(kContent));
  }
  // Summed before the final reset, while the last iteration's tables are still installed.
  state.counters["rows"] = static_cast<double>(
      mp::Res::TaskInfos.size() + mp::Res::ItemInfos.size() + mp::Res::StateInfos.size() +
      mp::Res::PropertyInfos.size() + mp::Res::RewardInfos.size() + mp::Res::FoodInfos.size() +
      mp::Res::ToyInfos.size() + mp::Res::ClothesInfos.size() + mp::Res::FurnitureInfos.size() +
      mp::Res::SignRewardInfos.size() + mp::Res::ShopGoldInfos.size() + mp::Res::ShopMoneyInfos.size() +
      mp::Res::PromotionInfos.size() + mp::Res::UnLockedPropInfos.size());
  mp::Res::resetForTests();
}
BENCHMARK(BM_LoadConfigIntoRes)->Unit(benchmark::kMicrosecond);

// The parse alone, from text in memory.
void BM_ParseConfigText(benchmark::State& state) {
  // Read once outside the loop, so file access stays out of the parse time.
  std::string text = mp::ReadAssetText(kContent / mp::Res::kConfigFile);
  for (auto _ : state) benchmark::DoNotOptimize(mp::ReadConfigText(text, "config.xml"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseConfigText)->Unit(benchmark::kMicrosecond);

void BM_ReadEventTable(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(mp::DataHelper::ReadEventTable(kContent));
}
BENCHMARK(BM_ReadEventTable)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
