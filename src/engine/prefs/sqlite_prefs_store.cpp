#include "engine/prefs/sqlite_prefs_store.h"

#include <fcntl.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace engine {

namespace {

bool isUnreadable(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Runs one statement that may answer rows; collects the first column of each row.
int runPragma(sqlite3* db, const char* sql, std::vector<std::string>& rows, std::string& error) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    return rc;
  }
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    auto* text = sqlite3_column_text(st, 0);
    rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
  }
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The checkpoint thread holds SQLite's locks for a few microseconds at a time; a write that
// meets one tries again at once instead of sleeping SQLite's default millisecond, and gives
// up (and reports) only after about two seconds.
int retryBriefly(void*, int count) {
  if (count > 20000) return 0;
  if (count < 100)
    sched_yield();
  else
    usleep(100);
  return 1;
}

std::string stampOf(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

}  // namespace

SqlitePrefsStore::SqlitePrefsStore(const std::filesystem::path& dataFolder) : SqlitePrefsStore(dataFolder, Options{}) {}

SqlitePrefsStore::SqlitePrefsStore(const std::filesystem::path& dataFolder, Options options)
    : folder_(dataFolder), file_(dataFolder / "prefs.sqlite"), options_(std::move(options)) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) throw EngineError("cannot create the data folder " + folder_.string() + ": " + ec.message());

  // The lock lives beside the store and dies with the process, even on a crash.
  auto lockPath = folder_ / "prefs.lock";
  lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd_ < 0) throw EngineError("cannot open " + lockPath.string() + ": " + std::strerror(errno));
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    ::close(lockFd_);
    lockFd_ = -1;
    if (err == EWOULDBLOCK)
      throw PrefsLockedError("another Meadow Purrs is running on the data folder " + folder_.string() +
                             "; close it first, or start this one with --data-dir and another folder");
    throw EngineError("cannot lock " + lockPath.string() + ": " + std::strerror(err));
  }

  try {
    std::string why;
    if (!openAndLoad(why)) {
      moveAside(why);
      if (!openAndLoad(why)) throw EngineError("cannot make a new store " + file_.string() + ": " + why);
    }
    startCheckpointThread();
  } catch (...) {
    closeDb();
    ::close(lockFd_);
    lockFd_ = -1;
    throw;
  }
}

SqlitePrefsStore::~SqlitePrefsStore() {
  stopCheckpointThread();
  closeDb();
  if (lockFd_ >= 0) ::close(lockFd_);
}

bool SqlitePrefsStore::openAndLoad(std::string& why) {
  values_.clear();
  int rc =
      sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  std::string error = db_ ? sqlite3_errmsg(db_) : "out of memory";
  auto fail = [&](int code, const std::string& what) -> bool {
    closeDb();
    if (isUnreadable(code)) {
      why = what;
      return false;
    }
    throw EngineError("cannot open the saved game " + file_.string() + ": " + what);
  };
  if (rc != SQLITE_OK) return fail(rc, error);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_handler(db_, &retryBriefly, nullptr);
  // Until the file has proved readable, closing must not fold or remove its log: a store
  // that is moved aside keeps its -wal exactly as it was.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  std::vector<std::string> rows;
  rc = runPragma(db_, "PRAGMA quick_check", rows, error);
  if (rc != SQLITE_OK) return fail(rc, error);
  if (rows.size() != 1 || rows[0] != "ok")
    return fail(SQLITE_CORRUPT, "integrity check: " + (rows.empty() ? "" : rows[0]));

  rows.clear();
  rc = runPragma(db_, "PRAGMA journal_mode=WAL", rows, error);
  if (rc != SQLITE_OK) return fail(rc, error);
  if (rows.empty() || rows[0] != "wal") return fail(SQLITE_CANTOPEN, "the write-ahead log cannot be used here");
  for (const char* sql : {"PRAGMA synchronous=NORMAL", "PRAGMA wal_autocheckpoint=0"}) {
    rows.clear();
    rc = runPragma(db_, sql, rows, error);
    if (rc != SQLITE_OK) return fail(rc, error);
  }
  // Our hook replaces SQLite's automatic checkpoint: it only wakes the checkpoint thread.
  sqlite3_wal_hook(db_, &SqlitePrefsStore::walHook, this);

  char* msg = nullptr;
  rc = sqlite3_exec(db_,
                    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
                    " WITHOUT ROWID",
                    nullptr, nullptr, &msg);
  if (rc != SQLITE_OK) {
    error = msg ? msg : sqlite3_errstr(rc);
    sqlite3_free(msg);
    return fail(rc, error);
  }

  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
  // A prefs table of another shape is not our store.
  if (rc != SQLITE_OK)
    return fail(SQLITE_CORRUPT, std::string("the prefs table has another shape: ") + sqlite3_errmsg(db_));
  std::string bad;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT) {
      bad = "a row has a key that is not text";
      break;
    }
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0));
    int kind = sqlite3_column_int(st, 1);
    int type = sqlite3_column_type(st, 2);
    if (kind == kInt && type == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(st, 2);
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        bad = "the integer \"" + key + "\" is out of range";
        break;
      }
      values_.emplace(std::move(key), static_cast<int>(v));
    } else if (kind == kFloat && type == SQLITE_FLOAT) {
      values_.emplace(std::move(key), static_cast<float>(sqlite3_column_double(st, 2)));
    } else if (kind == kString && type == SQLITE_TEXT) {
      values_.emplace(std::move(key), std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)),
                                                  sqlite3_column_bytes(st, 2)));
    } else {
      bad = "the row \"" + key + "\" holds a value that is not of its kind";
      break;
    }
  }
  if (bad.empty() && rc != SQLITE_DONE) bad = sqlite3_errmsg(db_);
  int stepRc = rc;
  sqlite3_finalize(st);
  if (!bad.empty()) return fail(stepRc == SQLITE_ROW || isUnreadable(stepRc) ? SQLITE_CORRUPT : stepRc, bad);

  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  prepare();
  return true;
}

void SqlitePrefsStore::prepare() {
  auto make = [&](const char* sql, sqlite3_stmt*& out) {
    int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr);
    if (rc != SQLITE_OK)
      throw EngineError("cannot prepare the store's writes in " + file_.string() + ": " + sqlite3_errmsg(db_));
  };
  make(
      "INSERT INTO prefs(key, kind, value) VALUES(?1, 0, ?2) ON CONFLICT(key) DO UPDATE SET kind = 0, value = "
      "excluded.value",
      upsertInt_);
  make(
      "INSERT INTO prefs(key, kind, value) VALUES(?1, 1, ?2) ON CONFLICT(key) DO UPDATE SET kind = 1, value = "
      "excluded.value",
      upsertFloat_);
  make(
      "INSERT INTO prefs(key, kind, value) VALUES(?1, 2, ?2) ON CONFLICT(key) DO UPDATE SET kind = 2, value = "
      "excluded.value",
      upsertString_);
  make("DELETE FROM prefs WHERE key = ?1", delete_);
}

void SqlitePrefsStore::closeDb() {
  for (sqlite3_stmt** st : {&upsertInt_, &upsertFloat_, &upsertString_, &delete_}) {
    sqlite3_finalize(*st);
    *st = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqlitePrefsStore::moveAside(const std::string& why) {
  closeDb();
  std::time_t t = options_.now ? options_.now() : std::time(nullptr);
  std::string base = "prefs.sqlite.corrupt-" + stampOf(t);
  std::filesystem::path target;
  for (int n = 0;; ++n) {
    target = folder_ / (n == 0 ? base : base + "-" + std::to_string(n));
    auto taken = [&](const char* suffix) { return std::filesystem::exists(target.string() + suffix); };
    if (taken("") || taken("-wal") || taken("-shm")) continue;
    // Never replaces a file that is already there.
    if (renameat2(AT_FDCWD, file_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
      if (errno == EEXIST) continue;
      throw EngineError("the saved game " + file_.string() + " could not be read (" + why +
                        ") and could not be moved aside: " + std::strerror(errno));
    }
    break;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    std::string from = file_.string() + suffix, to = target.string() + suffix;
    if (!std::filesystem::exists(from)) continue;
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0)
      throw EngineError("cannot move " + from + " aside to " + to + ": " + std::strerror(errno));
  }
  movedAside_ = target;
  notice_ = "The saved game in " + file_.string() + " could not be read (" + why + "). It was kept as " +
            target.filename().string() + " in the same folder, and a new game begins.";
  logWarning(notice_);
}

int SqlitePrefsStore::getInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return def;
}

float SqlitePrefsStore::getFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return def;
}

std::string SqlitePrefsStore::getString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return def;
}

void SqlitePrefsStore::writeFailed(const std::string& key, const char* what, int rc) {
  throw EngineError("could not save \"" + key + "\" (" + what + ") in " + file_.string() + ": " + sqlite3_errmsg(db_) +
                    " [" + sqlite3_errstr(rc) + "]");
}

void SqlitePrefsStore::setInt(const std::string& key, int value) {
  sqlite3_bind_text(upsertInt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(upsertInt_, 2, value);
  int rc = sqlite3_step(upsertInt_);
  sqlite3_reset(upsertInt_);
  if (rc != SQLITE_DONE) writeFailed(key, "an integer", rc);
  values_.insert_or_assign(key, value);
}

void SqlitePrefsStore::setFloat(const std::string& key, float value) {
  sqlite3_bind_text(upsertFloat_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_double(upsertFloat_, 2, value);
  int rc = sqlite3_step(upsertFloat_);
  sqlite3_reset(upsertFloat_);
  if (rc != SQLITE_DONE) writeFailed(key, "a float", rc);
  values_.insert_or_assign(key, value);
}

void SqlitePrefsStore::setString(const std::string& key, const std::string& value) {
  sqlite3_bind_text(upsertString_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_text(upsertString_, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  int rc = sqlite3_step(upsertString_);
  sqlite3_reset(upsertString_);
  if (rc != SQLITE_DONE) writeFailed(key, "a string", rc);
  values_.insert_or_assign(key, value);
}

void SqlitePrefsStore::deleteKey(const std::string& key) {
  sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  int rc = sqlite3_step(delete_);
  sqlite3_reset(delete_);
  if (rc != SQLITE_DONE) writeFailed(key, "a deletion", rc);
  values_.erase(key);
}

std::map<std::string, PrefsStore::Value> SqlitePrefsStore::snapshot() const {
  return std::map<std::string, Value>(values_.begin(), values_.end());
}

int SqlitePrefsStore::walHook(void* self, sqlite3*, const char*, int pages) {
  // Runs on the writing thread after each commit; it must stay cheap.
  auto* store = static_cast<SqlitePrefsStore*>(self);
  int before = store->walPages_.exchange(pages, std::memory_order_relaxed);
  // The log started afresh: count the next stretch from its beginning.
  if (pages < before) store->nextCheckpointAt_ = store->options_.checkpointPages;
  if (pages >= store->nextCheckpointAt_ && !store->checkpointAsked_.exchange(true)) {
    // A burst that outruns the thread gets one checkpoint per stretch, not one per write.
    store->nextCheckpointAt_ = pages + store->options_.checkpointPages;
    {
      std::lock_guard lock(store->checkpointMutex_);
      store->checkpointWanted_ = true;
    }
    store->checkpointWake_.notify_one();
  }
  return SQLITE_OK;
}

void SqlitePrefsStore::quietMoment() {
  if (walPages_.load(std::memory_order_relaxed) == 0) return;
  checkpointAsked_.store(true);
  {
    std::lock_guard lock(checkpointMutex_);
    checkpointWanted_ = true;
  }
  checkpointWake_.notify_one();
}

void SqlitePrefsStore::checkpointNow() {
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK && rc != SQLITE_BUSY)
    throw EngineError("checkpoint of " + file_.string() + " failed: " + sqlite3_errmsg(db_));
}

void SqlitePrefsStore::startCheckpointThread() {
  sqlite3* ck = nullptr;
  int rc = sqlite3_open_v2(file_.c_str(), &ck, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    std::string error = ck ? sqlite3_errmsg(ck) : "out of memory";
    sqlite3_close_v2(ck);
    throw EngineError("cannot open the checkpoint connection to " + file_.string() + ": " + error);
  }
  sqlite3_wal_autocheckpoint(ck, 0);
  // A connection that has not read the file yet does not know it is in WAL mode, and its
  // checkpoints would silently do nothing.
  std::vector<std::string> rows;
  std::string error;
  rc = runPragma(ck, "PRAGMA journal_mode=WAL", rows, error);
  if (rc != SQLITE_OK || rows.empty() || rows[0] != "wal") {
    sqlite3_close_v2(ck);
    throw EngineError("the checkpoint connection to " + file_.string() + " is not in WAL mode: " + error);
  }
  stopping_ = false;
  nextCheckpointAt_ = options_.checkpointPages;
  checkpointer_ = std::thread([this, ck] {
    for (;;) {
      {
        std::unique_lock lock(checkpointMutex_);
        checkpointWake_.wait(lock, [&] { return checkpointWanted_ || stopping_; });
        if (stopping_) break;
        checkpointWanted_ = false;
      }
      int logFrames = 0, folded = 0;
      int rc = sqlite3_wal_checkpoint_v2(ck, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &folded);
      lastLogFrames_.store(logFrames);
      lastFolded_.store(folded);
      if (rc == SQLITE_OK)
        checkpointsDone_.fetch_add(1);
      else if (rc != SQLITE_BUSY)
        logWarning("the saved game's log in " + file_.string() +
                   " could not be folded back yet: " + sqlite3_errmsg(ck));
      checkpointAsked_.store(false);
    }
    sqlite3_close_v2(ck);
  });
}

void SqlitePrefsStore::stopCheckpointThread() {
  if (!checkpointer_.joinable()) return;
  {
    std::lock_guard lock(checkpointMutex_);
    stopping_ = true;
  }
  checkpointWake_.notify_one();
  checkpointer_.join();
}

}  // namespace engine
