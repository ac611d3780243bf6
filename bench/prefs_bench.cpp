// The preference store's write and read costs on the game's thread. The first part is a
// plain loop of 20,000 writes with percentiles, the way the game writes while a need
// fills (a few keys over and over, now and then another one), a frame ending every 20
// writes (the store's work between frames is timed apart); the second a burst of 120,000
// writes that watches how large the log grows, with frames ending and with none; then
// Google Benchmark's figures for one write and one read. The load average is printed, as
// a loaded machine preempts the writing thread itself; the writes it preempted are counted
// and the percentile of the others printed apart.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/saved_state/saved_keys.h"
#include "engine/prefs/sqlite_prefs_store.h"

namespace fs = std::filesystem;

namespace {

// Times the scheduler took the CPU from this thread so far, and times it waited (blocked
// on the disk or a lock).
struct Switches {
  long preempted = 0, waited = 0;
};
Switches switches() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return {usage.ru_nivcsw, usage.ru_nvcsw};
}

std::string loadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen + "\n";
}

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
    constexpr int kWrites = 20000, kWritesPerFrame = 20;
    std::vector<double> us, frameUs;
    us.reserve(kWrites);
    int checkpointsBefore = store.checkpointsDone();
    std::vector<double> uninterrupted;  // writes the scheduler did not take the CPU from
    long waited = 0;                    // writes that waited for the disk or a lock
    for (int i = 0; i < kWrites; ++i) {
      const std::string& key = i % 10 == 0 ? keys[static_cast<size_t>(i / 10) % keys.size()] : needs[i % 3];
      Switches before = switches();
      auto t0 = std::chrono::steady_clock::now();
      store.setInt(key, i);
      auto t1 = std::chrono::steady_clock::now();
      us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      Switches after = switches();
      if (after.preempted == before.preempted) uninterrupted.push_back(us.back());
      if (after.waited != before.waited) ++waited;
      if (i % kWritesPerFrame == kWritesPerFrame - 1) {
        store.betweenFrames();
        frameUs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t1).count());
      }
    }
    int checkpoints = store.checkpointsDone() - checkpointsBefore;
    auto at = [](std::vector<double>& v, double p) {
      std::sort(v.begin(), v.end());
      return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
    };
    double frameMedian = at(frameUs, 0.5), frameP999 = at(frameUs, 0.999), frameMax = frameUs.back();
    double median = at(us, 0.5), p99 = at(us, 0.99), p999 = at(us, 0.999);
    long slow = std::count_if(us.begin(), us.end(), [](double u) { return u > 1000; });
    size_t interrupted = us.size() - uninterrupted.size();
    double quietP999 = at(uninterrupted, 0.999), quietMax = uninterrupted.back();
    std::printf(
        "prefs write over %d writes on the game thread: median %.1f us, p99 %.1f us, p99.9 %.1f us, max %.1f us\n",
        kWrites, median, p99, p999, us.back());
    std::printf(
        "writes over 1 ms: %ld; writes that waited for the disk or a lock: %ld; writes the scheduler preempted "
        "(a loaded machine): %zu, the others' p99.9 %.1f us, max %.1f us\n",
        slow, waited, interrupted, quietP999, quietMax);
    std::printf("the store's work between frames (%zu frames): median %.1f us, p99.9 %.1f us, max %.1f us\n",
                frameUs.size(), frameMedian, frameP999, frameMax);
    std::printf("passes of the store's checkpoint thread meanwhile: %d (it never takes the writer's lock)\n",
                checkpoints);
    std::printf("load average: %s", loadAverage().c_str());
    std::printf("targets: median <= 30 us, p99.9 <= 500 us: %s\n", median <= 30 && p999 <= 500 ? "met" : "MISSED");
  }
  fs::remove_all(dir);
}

// The log must stay small however hard the game writes: a burst of many writes a frame,
// and one where no frame ends at all.
void burstLoop(int writesPerFrame) {
  fs::path dir = freshFolder();
  {
    engine::SqlitePrefsStore store(dir);
    for (int i = 0; i < 100; ++i) store.setString("cat1_items_" + std::to_string(i), std::string(60, 'v'));
    constexpr int kWrites = 120000;
    std::uintmax_t largest = 0;
    for (int i = 1; i <= kWrites; ++i) {
      store.setInt(i % 2 ? "cat1_state_eat" : "cat1_property_exp", i);
      if (writesPerFrame > 0 && i % writesPerFrame == 0) store.betweenFrames();
      if (i % 500 == 0) {
        std::error_code ec;
        std::uintmax_t size = fs::file_size(dir / "prefs.sqlite-wal", ec);
        if (!ec) largest = std::max(largest, size);
      }
    }
    std::string pattern = writesPerFrame > 0 ? std::to_string(writesPerFrame) + " writes a frame" : "no frame ending";
    std::printf("largest log in a burst of %d writes, %s: %.2f MB (target: under 4 MB): %s\n", kWrites, pattern.c_str(),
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
  burstLoop(20);
  burstLoop(0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
