// The SQLite preference store: kinds and defaults, write-through across reopening, a
// crash in the middle of a burst, stores that cannot be read, and a second copy.
#include "engine/prefs/sqlite_prefs_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "support/small_disk.h"

namespace fs = std::filesystem;
using engine::SqlitePrefsStore;

namespace {

class SqlitePrefsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "mp-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }

  static std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
  // SQLite's own verdict on a file, independent of the store.
  static std::string integrityOf(const fs::path& p) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    std::string result = "no answer";
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** v, char**) {
          *static_cast<std::string*>(out) = v[0] ? v[0] : "";
          return 0;
        },
        &result, nullptr);
    sqlite3_close(db);
    return result;
  }

  fs::path dir;
};

TEST_F(SqlitePrefsStoreTest, DefaultsPresenceAndKindsOfEachValue) {
  SqlitePrefsStore store(dir);
  EXPECT_EQ(store.getInt("cat1_state_eat"), 0);
  EXPECT_EQ(store.getInt("cat1_newplay_step", 7), 7);
  EXPECT_EQ(store.getFloat("f"), 0.0f);
  EXPECT_EQ(store.getString("player_cat1"), "");
  EXPECT_FALSE(store.hasKey("player_cat1"));

  store.setInt("i", -5);
  store.setFloat("f", 2.5f);
  store.setString("s", "");  // an empty string still counts as present
  for (const char* key : {"i", "f", "s"}) EXPECT_TRUE(store.hasKey(key)) << key;
  EXPECT_EQ(store.getInt("i"), -5);
  EXPECT_EQ(store.getFloat("f"), 2.5f);
  // A key read as another kind than it holds gives the default.
  EXPECT_EQ(store.getString("i", "d"), "d");
  EXPECT_EQ(store.getInt("f", 9), 9);
  EXPECT_EQ(store.getFloat("s", 1.5f), 1.5f);

  // Rewriting with another kind replaces the value and its kind.
  store.setString("i", "now text");
  EXPECT_EQ(store.getInt("i"), 0);
  EXPECT_EQ(store.getString("i"), "now text");
}

TEST_F(SqlitePrefsStoreTest, EveryWriteIsThereAfterReopening) {
  std::map<std::string, engine::PrefsStore::Value> expected{{"int_min", INT_MIN},
                                                            {"int_max", INT_MAX},
                                                            {"float", 0.1f},
                                                            {"tiny", 1e-30f},
                                                            {"text", "喵 cat\n\"quoted\" ' ; DROP TABLE prefs; --"},
                                                            {"nul", std::string("a\0b", 3)},
                                                            {"kind_changed", 3.0f}};
  {
    SqlitePrefsStore store(dir);
    store.setInt("kind_changed", 1);
    store.setString("gone", "x");
    for (auto& [k, v] : expected) {
      if (auto* i = std::get_if<int>(&v)) store.setInt(k, *i);
      if (auto* f = std::get_if<float>(&v)) store.setFloat(k, *f);
      if (auto* s = std::get_if<std::string>(&v)) store.setString(k, *s);
    }
    store.deleteKey("gone");
    EXPECT_EQ(store.snapshot(), expected);
  }
  SqlitePrefsStore reopened(dir);
  EXPECT_EQ(reopened.snapshot(), expected);
  EXPECT_EQ(reopened.notice(), "");
}

TEST_F(SqlitePrefsStoreTest, ProcessKilledInABurstKeepsEveryCommittedWrite) {
  for (int round = 0; round < 3; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      try {
        // A small checkpoint threshold so that the checkpoint thread is busy when the kill comes.
        SqlitePrefsStore::Options options;
        options.logLimitBytes = 20 * 1024;
        SqlitePrefsStore store(dir, options);
        for (int i = 0;; ++i) {
          store.setInt("n" + std::to_string(i % 5000), i);
          store.setString("s" + std::to_string(i % 300), std::string(static_cast<size_t>(i % 700), 'x'));
          if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
        }
      } catch (const std::exception& e) {
        std::fprintf(stderr, "writer failed: %s\n", e.what());
        _exit(2);
      }
    }
    close(fds[1]);
    std::mt19937 rng(static_cast<unsigned>(round));
    int killAfter = 500 + static_cast<int>(rng() % 3000);
    int last = -1, got = 0, reported;
    while (read(fds[0], &reported, sizeof reported) == sizeof reported) {
      last = reported;
      if (++got == killAfter) kill(child, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself with status " << status;
    ASSERT_GE(last, 0);

    EXPECT_EQ(integrityOf(dir / "prefs.sqlite"), "ok");
    SqlitePrefsStore store(dir);
    EXPECT_EQ(store.notice(), "");
    // Every write reported before the kill is there. The write after the last report may
    // have been committed too (the report comes after the commit).
    auto check = [&](const std::string& prefix, int period, auto valueOf, auto read) {
      for (int i = std::max(0, last + 1 - period); i <= last; ++i) {
        auto got = read(prefix + std::to_string(i % period));
        bool ok = got == valueOf(i) || (i + period == last + 1 && got == valueOf(last + 1));
        ASSERT_TRUE(ok) << prefix << (i % period) << ": write " << i << " of " << last;
      }
    };
    check(
        "n", 5000, [](int i) { return i; }, [&](const std::string& k) { return store.getInt(k); });
    check(
        "s", 300, [](int i) { return static_cast<size_t>(i % 700); },
        [&](const std::string& k) { return store.getString(k).size(); });
  }
}

TEST_F(SqlitePrefsStoreTest, UnreadableStoreIsKeptAsideAndAFreshOneBegins) {
  // A real store whose pages after the first were overwritten.
  std::string damaged;
  {
    fs::path scratch = dir / "scratch";
    {
      SqlitePrefsStore store(scratch);
      for (int i = 0; i < 400; ++i) store.setString("k" + std::to_string(i), std::string(200, 'v'));
    }
    damaged = readFile(scratch / "prefs.sqlite");
    ASSERT_GT(damaged.size(), 3 * 4096u);
    for (size_t i = 4096; i < damaged.size(); ++i) damaged[i] = static_cast<char>(i * 7919 % 251);
    fs::remove_all(scratch);
  }
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::vector<Case> cases{{"garbage", std::string(5000, '\x5a') + "not a store"},
                          {"damaged pages", damaged},
                          {"header only", damaged.substr(0, 100)}};
  std::time_t pinned = 1767225600;  // every case in the same second, to check the numbering
  std::vector<fs::path> kept;
  for (auto& c : cases) {
    writeFile(dir / "prefs.sqlite", c.bytes);
    writeFile(dir / "prefs.sqlite-wal", std::string("stale log of ") + c.name);
    SqlitePrefsStore::Options options;
    options.now = [&] { return pinned; };
    {
      SqlitePrefsStore store(dir, options);
      EXPECT_TRUE(store.snapshot().empty()) << c.name;
      EXPECT_NE(store.notice().find("could not be read"), std::string::npos) << c.name;
      EXPECT_NE(store.notice().find(store.movedAsideTo().filename().string()), std::string::npos);
      kept.push_back(store.movedAsideTo());
      EXPECT_EQ(readFile(store.movedAsideTo()), c.bytes) << c.name;
      EXPECT_EQ(readFile(store.movedAsideTo().string() + "-wal"), std::string("stale log of ") + c.name);
      store.setInt("fresh", 1);
    }
    SqlitePrefsStore again(dir);
    EXPECT_EQ(again.notice(), "") << c.name;
    EXPECT_EQ(again.getInt("fresh"), 1) << c.name;
  }
  std::string stamp = "prefs.sqlite.corrupt-" + [&] {
    std::tm local{};
    localtime_r(&pinned, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return std::string(buf);
  }();
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].filename(), stamp);
  EXPECT_EQ(kept[1].filename(), stamp + "-1");
  EXPECT_EQ(kept[2].filename(), stamp + "-2");
}

TEST_F(SqlitePrefsStoreTest, SecondCopyOnTheSameFolderIsRefused) {
  auto first = std::make_unique<SqlitePrefsStore>(dir);
  first->setInt("a", 1);
  // A player tidying the folder (a lock file of an older build deleted, say) does not let
  // a second copy in: the lock is on the folder itself.
  std::ofstream(dir / "prefs.lock") << "";
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("prefs.sqlite", 0) != 0) fs::remove(e.path());
  try {
    SqlitePrefsStore second(dir);
    FAIL() << "a second store opened the same folder";
  } catch (const engine::PrefsLockedError& e) {
    EXPECT_NE(std::string(e.what()).find("another copy of the game is running"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(dir.string()), std::string::npos) << e.what();
  }
  EXPECT_EQ(first->getInt("a"), 1);
  first.reset();
  {
    SqlitePrefsStore second(dir);
    EXPECT_EQ(second.getInt("a"), 1);
  }

  // Another process holds the folder; when it dies, even by a crash, the folder is free.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    try {
      SqlitePrefsStore held(dir);
      char ready = 1;
      (void)!write(fds[1], &ready, 1);
      pause();
    } catch (...) {
    }
    _exit(1);
  }
  close(fds[1]);
  char ready = 0;
  ASSERT_EQ(read(fds[0], &ready, 1), 1);
  close(fds[0]);
  EXPECT_THROW(SqlitePrefsStore other(dir), engine::PrefsLockedError);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  SqlitePrefsStore after(dir);
  EXPECT_EQ(after.getInt("a"), 1);
}

// Runs `body` in a child process and returns what it wrote to its pipe.
template <class Body>
std::string inChild(Body body) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    std::string report;
    try {
      report = body();
    } catch (const std::exception& e) {
      report = std::string("failed: ") + e.what();
    }
    (void)!write(fds[1], report.data(), report.size());
    _exit(0);
  }
  close(fds[1]);
  std::string report;
  char buf[512];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) report.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  waitpid(child, nullptr, 0);
  return report;
}

TEST_F(SqlitePrefsStoreTest, RefusedWriteStaysInMemoryAndIsSavedWhenTheDiskTakesWritesAgain) {
  // The disk runs full: the file-size limit makes every further write of the log fail.
  std::string report = inChild([&] {
    SqlitePrefsStore store(dir);
    store.setString("big", "old");
    store.checkpointNow();
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{static_cast<rlim_t>(fs::file_size(dir / "prefs.sqlite")), RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    store.setString("big", std::string(200000, 'b'));  // no throw: the game plays on
    store.setInt("gold", 1250);
    // The small write still fits; the big one waits.
    std::string seen = std::to_string(store.getString("big").size()) + "|" + std::to_string(store.getInt("gold")) +
                       "|" + std::to_string(store.trouble() != engine::WriteTrouble::None) + "|" +
                       std::to_string(store.pendingWrites()) + "|" + std::to_string(store.troubleCount());
    bool early = store.retryPending();  // still full
    limit.rlim_cur = RLIM_INFINITY;
    setrlimit(RLIMIT_FSIZE, &limit);
    bool later = store.retryPending();  // room again
    return seen + "|" + std::to_string(early) + std::to_string(later) + "|" +
           std::to_string(static_cast<int>(store.trouble()));
  });
  EXPECT_EQ(report, "200000|1250|1|1|1|01|" + std::to_string(static_cast<int>(engine::WriteTrouble::None)));
  SqlitePrefsStore reopened(dir);
  EXPECT_EQ(reopened.getString("big").size(), 200000u);
  EXPECT_EQ(reopened.getInt("gold"), 1250);
}

TEST_F(SqlitePrefsStoreTest, ReadOnlyAndFullDisksKeepTheGameAndItsSave) {
  testing_support::SmallDisk disk(dir / "disk", "256k");
  if (!disk.mounted) GTEST_SKIP() << "this machine does not let the test mount a small disk";
  fs::path data = disk.at / "meadowpurrs";
  {
    SqlitePrefsStore store(data);
    store.setString("player_cat1", "cat1");
    store.setInt("cat1_coin_golds", 100);
  }
  // Read-only: the save is read as it is, changes wait in memory until the disk is writable.
  ASSERT_TRUE(disk.remount("ro"));
  {
    SqlitePrefsStore store(data);
    EXPECT_EQ(store.trouble(), engine::WriteTrouble::ReadOnly);
    EXPECT_EQ(store.getString("player_cat1"), "cat1");
    EXPECT_EQ(store.getInt("cat1_coin_golds"), 100);
    store.setInt("cat1_coin_golds", 140);
    EXPECT_EQ(store.getInt("cat1_coin_golds"), 140);
    EXPECT_FALSE(store.retryPending());
    EXPECT_EQ(store.troubleCount(), 1) << "a retry that fails is not a new trouble";
    ASSERT_TRUE(disk.remount("rw"));
    EXPECT_TRUE(store.retryPending());
    EXPECT_EQ(store.trouble(), engine::WriteTrouble::None);
    store.setInt("cat1_property_level", 3);
  }
  {
    SqlitePrefsStore store(data);
    EXPECT_EQ(store.getInt("cat1_coin_golds"), 140);
    EXPECT_EQ(store.getInt("cat1_property_level"), 3);
  }
  // Full: a filler takes the rest of the disk; freeing it lets the waiting writes through.
  {
    SqlitePrefsStore store(data);
    {
      std::ofstream filler(disk.at / "filler", std::ios::binary);
      std::string block(4096, 'f');
      while (filler.write(block.data(), block.size())) {
      }
    }
    for (int i = 0; i < 50 && store.trouble() == engine::WriteTrouble::None; ++i)
      store.setString("note" + std::to_string(i), std::string(2000, 'n'));
    EXPECT_EQ(store.trouble(), engine::WriteTrouble::DiskFull);
    EXPECT_GT(store.pendingWrites(), 0u);
    fs::remove(disk.at / "filler");
    store.setInt("cat1_coin_golds", 150);  // the next write takes the waiting ones along
    EXPECT_EQ(store.pendingWrites(), 0u);
    EXPECT_EQ(store.trouble(), engine::WriteTrouble::None);
  }
  SqlitePrefsStore store(data);
  EXPECT_EQ(store.getInt("cat1_coin_golds"), 150);
  EXPECT_EQ(store.getString("note0").size(), 2000u);
}

TEST_F(SqlitePrefsStoreTest, TheLogStaysSmallInABurstAndIsEmptiedAtAQuietMoment) {
  SqlitePrefsStore store(dir);
  fs::path log = dir / "prefs.sqlite-wal";
  for (int i = 0; i < 100; ++i) store.setString("k" + std::to_string(i), std::string(60, 'v'));
  // Many writes in each frame, then a loop that never lets a frame end: the bound holds in
  // both, whenever the checkpoint thread gets to run.
  for (int writesPerFrame : {50, 0}) {
    std::uintmax_t largest = 0;
    for (int i = 1; i <= 30000; ++i) {
      store.setInt(i % 2 ? "a" : "b", i);
      if (writesPerFrame && i % writesPerFrame == 0) store.betweenFrames();
      if (i % 250 == 0) largest = std::max(largest, fs::file_size(log));
    }
    EXPECT_LT(largest, 4u * 1024 * 1024) << writesPerFrame << " writes a frame";
  }
  store.quietMoment();
  // The thread folds the log back; the end of a frame then empties it. The frames go on
  // until it has, the time only guards against a thread that never runs.
  for (int frame = 0; frame < 30000 && fs::file_size(log) != 0; ++frame) {
    usleep(1000);
    store.betweenFrames();
  }
  EXPECT_EQ(fs::file_size(log), 0u) << "a quiet moment empties the log";
  EXPECT_GT(store.checkpointsDone(), 0);
}

// A game killed after the checkpoint thread folded its log back, before the log was
// emptied: the log then holds older pages than the database.
TEST_F(SqlitePrefsStoreTest, ALogFoldedBackButNotEmptiedIsNotReadWhenDamagedInItsMiddle) {
  { SqlitePrefsStore(dir).setInt("n", 0); }
  struct Case {
    const char* name;
    bool foldBack;
    int damagedFrame;  // -1: none; 199: the last, as torn by a kill in the middle of a write
    int expected;
    bool keptAside;
  };
  const Case cases[] = {
      {"damaged in the middle", true, 100, 200, true},
      {"whole", true, -1, 200, false},
      {"torn last frame", false, 199, 199, false},
  };
  for (const Case& c : cases) {
    fs::path crashed = dir / c.name;
    fs::create_directories(crashed);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((dir / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_wal_autocheckpoint(db, 0);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    for (int i = 1; i <= 200; ++i)
      ASSERT_EQ(sqlite3_exec(db, ("UPDATE prefs SET value = " + std::to_string(i) + " WHERE key = 'n'").c_str(),
                             nullptr, nullptr, nullptr),
                SQLITE_OK);
    if (c.foldBack) {
      ASSERT_EQ(sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr), SQLITE_OK);
    }
    // The files as a crash leaves them.
    for (const char* f : {"prefs.sqlite", "prefs.sqlite-wal"}) fs::copy_file(dir / f, crashed / f);
    sqlite3_close(db);
    fs::remove(dir / "prefs.sqlite-wal");
    fs::remove(dir / "prefs.sqlite-shm");

    std::string log = readFile(crashed / "prefs.sqlite-wal");
    ASSERT_EQ(log.size(), 32u + 200 * (24 + 1024)) << c.name << ": one frame a write";
    if (c.damagedFrame >= 0)
      for (size_t i = 0; i < 64; ++i) log[32 + static_cast<size_t>(c.damagedFrame) * 1048 + 24 + 500 + i] = '\x77';
    writeFile(crashed / "prefs.sqlite-wal", log);

    SqlitePrefsStore store(crashed);
    EXPECT_EQ(store.getInt("n"), c.expected) << c.name;
    EXPECT_EQ(!store.damagedLogKeptAs().empty(), c.keptAside) << c.name;
    if (c.keptAside) {
      EXPECT_EQ(readFile(store.damagedLogKeptAs()), log) << c.name << ": kept as it was";
    }
  }
}

TEST_F(SqlitePrefsStoreTest, ADamagedLogNeverRollsTheSaveBackBehindTheDatabase) {
  for (int round = 0; round < 3; ++round) {
    // A burst killed in its middle, the log then damaged halfway.
    std::string written = inChild([&] {
      SqlitePrefsStore::Options options;
      options.logLimitBytes = 40 * 1024;
      SqlitePrefsStore store(dir, options);
      for (int i = 1; i <= 3000 + round * 977; ++i) store.setInt("n", i);
      std::string last = std::to_string(store.getInt("n"));
      kill(getpid(), SIGKILL);
      return last;
    });
    (void)written;
    // What the database itself holds, without its log.
    fs::path plain = dir / "plain";
    fs::create_directories(plain);
    fs::copy_file(dir / "prefs.sqlite", plain / "prefs.sqlite", fs::copy_options::overwrite_existing);
    int inDatabase = SqlitePrefsStore(plain).getInt("n");
    fs::remove_all(plain);
    std::string log = readFile(dir / "prefs.sqlite-wal");
    if (log.size() > 4096) {
      for (size_t i = log.size() / 2; i < log.size() / 2 + 64; ++i) log[i] = '\x77';
      writeFile(dir / "prefs.sqlite-wal", log);
    }
    SqlitePrefsStore store(dir);
    EXPECT_GE(store.getInt("n"), inDatabase) << "round " << round;
    EXPECT_GT(store.getInt("n"), 0);
  }
}

TEST_F(SqlitePrefsStoreTest, WhatCanBeReadOfAnUnreadableStoreIsRecovered) {
  // A 64 KB store with 4 KB of garbage in its middle.
  {
    SqlitePrefsStore store(dir);
    store.setString("player_cat1", "cat1");
    store.setInt("cat1_coin_golds", 1250);
    store.setFloat("volume", 0.5f);
    for (int i = 0; i < 400; ++i) store.setString("m" + std::to_string(1000 + i), std::string(100, 'x'));
    store.setInt("zz_last", 7);
  }
  std::string bytes = readFile(dir / "prefs.sqlite");
  ASSERT_GE(bytes.size(), 48u * 1024);
  size_t middle = bytes.size() / 2 / 4096 * 4096;
  for (size_t i = middle; i < middle + 4096; ++i) bytes[i] = static_cast<char>(i * 7919 % 251);
  writeFile(dir / "prefs.sqlite", bytes);

  auto opened = std::make_unique<SqlitePrefsStore>(dir);
  SqlitePrefsStore& store = *opened;
  ASSERT_FALSE(store.movedAsideTo().empty());
  EXPECT_EQ(readFile(store.movedAsideTo()), bytes) << "the kept file is left exactly as it was";
  const auto& salvage = store.salvage();
  EXPECT_TRUE(salvage.attempted);
  EXPECT_EQ(store.getString("player_cat1"), "cat1");
  EXPECT_EQ(store.getInt("cat1_coin_golds"), 1250);
  EXPECT_FLOAT_EQ(store.getFloat("volume"), 0.5f);
  EXPECT_EQ(store.getInt("zz_last"), 7);
  EXPECT_GT(salvage.recovered.size(), 300u);
  EXPECT_LT(salvage.recovered.size(), 404u) << "the damaged rows are not guessed";
  for (const auto& [key, value] : salvage.recovered) {
    if (key[0] != 'm') continue;
    EXPECT_EQ(std::get<std::string>(value), std::string(100, 'x')) << key;
  }
  EXPECT_NE(store.notice().find("read back"), std::string::npos) << store.notice();
  // Recovered into the new store itself, not only into memory.
  opened.reset();
  SqlitePrefsStore again(dir);
  EXPECT_EQ(again.getInt("cat1_coin_golds"), 1250);
  EXPECT_TRUE(again.movedAsideTo().empty());
}

}  // namespace
