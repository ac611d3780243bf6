// The preference store's write and read costs on the game's thread. The first part is a
// plain loop of 20,000 writes with percentiles, the way the game writes while a need
// fills (a few keys over and over, now and then another one); the second a burst of
// 120,000 writes that watches how large the log grows; then Google Benchmark's figures
// for one write and one read.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/saved_state/saved_keys.h"
#include "engine/prefs/sqlite_prefs_store.h"

namespace fs = std::filesystem;

namespace {

fs::path freshFolder() {
  std::string tmpl = (fs::temp_directory_path() / "mp-prefs-bench-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  return tmpl;
}

void percentileLoop() {
  fs::path dir = freshFolder();
  {
    engine::SqlitePrefsStore store(dir);
    std::vector<std::string> keys;
    for (int i = 0; i < 200; ++i) keys.push_back("cat1_items_" + std::to_string(i));
    const char* needs[] = {mp::keys::kStateEat, mp::keys::kStatePlay, mp::keys::kPropertyExp};
    constexpr int kWrites = 20000;
    std::vector<double> us;
    us.reserve(kWrites);
    int checkpointsBefore = store.checkpointsDone();
    for (int i = 0; i < kWrites; ++i) {
      const std::string& key = i % 10 == 0 ? keys[static_cast<size_t>(i / 10) % keys.size()] : needs[i % 3];
      auto t0 = std::chrono::steady_clock::now();
      store.setInt(key, i);
      auto t1 = std::chrono::steady_clock::now();
      us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    int checkpoints = store.checkpointsDone() - checkpointsBefore;
    std::sort(us.begin(), us.end());
    auto at = [&](double p) {
      return us[std::min(us.size() - 1, static_cast<size_t>(p * static_cast<double>(us.size())))];
    };
    std::printf(
        "prefs write over %d writes on the game thread: median %.1f us, p99 %.1f us, p99.9 %.1f us, max %.1f us\n",
        kWrites, at(0.5), at(0.99), at(0.999), us.back());
    std::printf(
        "checkpoints run by the store's own thread meanwhile: %d (none inside a write: automatic checkpoints are "
        "off)\n",
        checkpoints);
    std::printf("targets: median <= 30 us, p99.9 <= 500 us: %s\n",
                at(0.5) <= 30 && at(0.999) <= 500 ? "met" : "MISSED");
  }
  fs::remove_all(dir);
}

// The log must stay small however hard the game writes: a burst with no quiet moment.
void burstLoop() {
  fs::path dir = freshFolder();
  {
    engine::SqlitePrefsStore store(dir);
    for (int i = 0; i < 100; ++i) store.setString("cat1_items_" + std::to_string(i), std::string(60, 'v'));
    constexpr int kWrites = 120000;
    std::uintmax_t largest = 0;
    for (int i = 0; i < kWrites; ++i) {
      store.setInt(i % 2 ? "cat1_state_eat" : "cat1_property_exp", i);
      if (i % 500 == 0) {
        std::error_code ec;
        std::uintmax_t size = fs::file_size(dir / "prefs.sqlite-wal", ec);
        if (!ec) largest = std::max(largest, size);
      }
    }
    std::printf("largest log in a burst of %d writes: %.2f MB (target: under 4 MB): %s\n", kWrites,
                static_cast<double>(largest) / 1048576.0, largest < 4u * 1048576u ? "met" : "MISSED");
  }
  fs::remove_all(dir);
}

void BM_PrefsWriteInt(benchmark::State& state) {
  fs::path dir = freshFolder();
  {
    engine::SqlitePrefsStore store(dir);
    int i = 0;
    for (auto _ : state) store.setInt(mp::keys::kStateEat, ++i);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PrefsWriteInt);

void BM_PrefsWriteString(benchmark::State& state) {
  fs::path dir = freshFolder();
  {
    engine::SqlitePrefsStore store(dir);
    // Two values in turn: SQLite skips a write that changes nothing, which would flatter the figure.
    std::string values[2] = {"1767225600", "1767312000"};
    int i = 0;
    for (auto _ : state) store.setString(mp::keys::kLastLoginTime, values[++i & 1]);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PrefsWriteString);

void BM_PrefsReadInt(benchmark::State& state) {
  fs::path dir = freshFolder();
  {
    engine::SqlitePrefsStore store(dir);
    for (int i = 0; i < 300; ++i) store.setInt("cat1_items_" + std::to_string(i), i);
    std::string key = "cat1_items_150";
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt(key));
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PrefsReadInt);

void BM_PrefsReadString(benchmark::State& state) {
  fs::path dir = freshFolder();
  {
    engine::SqlitePrefsStore store(dir);
    for (int i = 0; i < 300; ++i) store.setInt("cat1_items_" + std::to_string(i), i);
    store.setString(mp::keys::kPlayerCat1, "cat1");
    std::string key = mp::keys::kPlayerCat1;
    for (auto _ : state) benchmark::DoNotOptimize(store.getString(key));
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PrefsReadString);

void BM_PrefsHasKey(benchmark::State& state) {
  fs::path dir = freshFolder();
  {
    engine::SqlitePrefsStore store(dir);
    for (int i = 0; i < 300; ++i) store.setInt("cat1_items_" + std::to_string(i), i);
    std::string key = mp::keys::kSpecialGift;
    for (auto _ : state) benchmark::DoNotOptimize(store.hasKey(key));
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PrefsHasKey);

}  // namespace

int main(int argc, char** argv) {
  percentileLoop();
  burstLoop();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
