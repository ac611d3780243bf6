// Opening the store, reading every row into memory, and writing through (or holding the
// writes the disk refuses). The checkpoint thread lives in prefs_checkpoint.cpp, keeping
// an unreadable store aside and reading back what it can in prefs_salvage.cpp.
#include "engine/prefs/sqlite_prefs_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/prefs/sqlite_util.h"

namespace engine {

using namespace sqlite_util;

namespace {

const char* troubleWords(WriteTrouble t) {
  switch (t) {
    case WriteTrouble::DiskFull:
      return "the disk is full";
    case WriteTrouble::ReadOnly:
      return "the disk or folder is read-only";
    case WriteTrouble::Other:
      return "the disk refused the write";
    case WriteTrouble::None:
      break;
  }
  return "";
}

// SQLite reports some refusals of a full disk as plain I/O errors (the log's index could
// not grow); the folder's free space tells them apart.
bool noRoomIn(const std::filesystem::path& folder) {
  struct statvfs fs {};
  return statvfs(folder.c_str(), &fs) == 0 && fs.f_bavail == 0;
}

}  // namespace

SqlitePrefsStore::SqlitePrefsStore(const std::filesystem::path& dataFolder) : SqlitePrefsStore(dataFolder, Options{}) {}

SqlitePrefsStore::SqlitePrefsStore(const std::filesystem::path& dataFolder, Options options)
    : folder_(dataFolder), file_(dataFolder / "prefs.sqlite"), options_(std::move(options)) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) throw EngineError("cannot create the data folder " + folder_.string() + ": " + ec.message());
  lockFolder();
  try {
    keepDamagedLogAside();
    std::string why;
    if (!openAndLoad(why)) {
      moveAside(why);
      if (!openAndLoad(why)) throw EngineError("cannot make a new store " + file_.string() + ": " + why);
      salvageFrom(movedAside_);
    }
    if (!readOnly_) startCheckpointThread();
  } catch (...) {
    closeDb();
    ::close(lockFd_);
    lockFd_ = -1;
    throw;
  }
}

SqlitePrefsStore::~SqlitePrefsStore() {
  stopCheckpointThread();
  if (!pending_.empty() && !retryPending())
    logError("changes that could not be saved in " + file_.string() + " are lost (" + std::to_string(pending_.size()) +
             "): " + troubleWords(trouble_));
  closeDb();
  if (lockFd_ >= 0) ::close(lockFd_);
}

void SqlitePrefsStore::lockFolder() {
  // The lock is held on the data folder itself: a player tidying the folder cannot remove
  // it while the game runs, and it dies with the process, even on a crash.
  lockFd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lockFd_ < 0) throw EngineError("cannot open the data folder " + folder_.string() + ": " + std::strerror(errno));
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    ::close(lockFd_);
    lockFd_ = -1;
    if (err == EWOULDBLOCK)
      throw PrefsLockedError("another copy of the game is running on the data folder " + folder_.string() +
                             "; close it first, or start this one with --data-dir and another folder");
    throw EngineError("cannot lock the data folder " + folder_.string() + ": " + std::strerror(err));
  }
}

bool SqlitePrefsStore::openAndLoad(std::string& why) {
  values_.clear();
  int rc =
      sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  std::string error = db_ ? sqlite3_errmsg(db_) : "out of memory";
  int sysErr = db_ ? sqlite3_system_errno(db_) : 0;
  auto fail = [&](int code, const std::string& what) -> bool {
    closeDb();
    if (isUnreadable(code)) {
      why = what;
      return false;
    }
    // A disk that takes no writes (read-only, full, failing) still shows the saved game.
    int primary = code & 0xff;
    bool writeSide =
        refusesWrites(code, sysErr) || isFull(code, sysErr) || primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN;
    if (writeSide && std::filesystem::is_regular_file(file_)) {
      why = what;
      return openReadOnly(why, isFull(code, sysErr) || noRoomIn(folder_) ? WriteTrouble::DiskFull
                               : refusesWrites(code, sysErr)             ? WriteTrouble::ReadOnly
                                                                         : WriteTrouble::Other);
    }
    throw EngineError("cannot open the saved game " + file_.string() + ": " + what);
  };
  if (rc != SQLITE_OK) return fail(rc, error);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_handler(db_, &retryBriefly, nullptr);
  // Until the file has proved readable, closing must not fold or remove its log: a store
  // that is moved aside keeps its -wal exactly as it was.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (sqlite3_db_readonly(db_, "main") == 1) {
    sysErr = EROFS;
    return fail(SQLITE_READONLY, "the file cannot be written");
  }
  auto step = [&](const char* sql, std::vector<std::string>& rows) {
    rows.clear();
    int r = runPragma(db_, sql, rows, error);
    sysErr = sqlite3_system_errno(db_);
    return r;
  };

  std::vector<std::string> rows;
  if ((rc = step("PRAGMA quick_check", rows)) != SQLITE_OK) return fail(rc, error);
  if (rows.size() != 1 || rows[0] != "ok")
    return fail(SQLITE_CORRUPT, "integrity check: " + (rows.empty() ? "" : rows[0]));
  // A new store gets small pages: each write adds one page to the log, so small pages keep
  // the log small.
  if ((rc = step("PRAGMA page_count", rows)) != SQLITE_OK) return fail(rc, error);
  if (!rows.empty() && rows[0] == "0" && (rc = step("PRAGMA page_size=1024", rows)) != SQLITE_OK)
    return fail(rc, error);
  if ((rc = step("PRAGMA journal_mode=WAL", rows)) != SQLITE_OK) return fail(rc, error);
  if (rows.empty() || rows[0] != "wal") return fail(SQLITE_CANTOPEN, "the write-ahead log cannot be used here");
  for (const char* sql : {"PRAGMA synchronous=NORMAL", "PRAGMA wal_autocheckpoint=0"})
    if ((rc = step(sql, rows)) != SQLITE_OK) return fail(rc, error);

  rc = exec(db_,
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
            " WITHOUT ROWID",
            error);
  sysErr = sqlite3_system_errno(db_);
  if (rc != SQLITE_OK) return fail(rc, error);
  int code = SQLITE_OK;
  if (!loadRows(why, code, false)) return fail(code, why);

  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  useSmallPages();
  if ((rc = step("PRAGMA page_size", rows)) != SQLITE_OK) return fail(rc, error);
  limitPages_ = std::max(64L, options_.logLimitBytes / std::max(512L, std::stol(rows.at(0))));
  // Our hook replaces SQLite's automatic checkpoint: it only wakes the checkpoint thread.
  sqlite3_wal_hook(db_, &SqlitePrefsStore::walHook, this);
  prepare();
  return true;
}

bool SqlitePrefsStore::openReadOnly(std::string& why, WriteTrouble kind) {
  // Without write access SQLite cannot make the log's index beside the file; a store
  // closed cleanly has no log, so reading the file as it stands shows everything saved.
  for (const char* mode : {"?mode=ro", "?immutable=1"}) {
    values_.clear();
    std::string uri = "file:" + file_.string() + mode;
    int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    int code = rc;
    if (rc == SQLITE_OK) {
      sqlite3_extended_result_codes(db_, 1);
      if (loadRows(why, code, true)) {
        readOnly_ = true;
        if (trouble_ == WriteTrouble::None) {
          ++troubleCount_;
          logError("the saved game " + file_.string() + " cannot be written (" + troubleWords(kind) + "; " + why +
                   "): it is read, and changes stay in memory until it can be written");
        }
        trouble_ = kind;
        return true;
      }
    } else {
      why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    }
    closeDb();
    if (isUnreadable(code)) return false;
  }
  throw EngineError("cannot read the saved game " + file_.string() + " on a read-only disk: " + why);
}

bool SqlitePrefsStore::loadRows(std::string& why, int& code, bool tableMayBeMissing) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    std::string message = sqlite3_errmsg(db_);
    // A store read from a read-only disk that never had its table holds nothing yet.
    if (tableMayBeMissing && message.find("no such table") != std::string::npos) return true;
    // A prefs table of another shape is not our store; a file that cannot be opened
    // says nothing about its rows.
    bool shape = (rc & 0xff) == SQLITE_ERROR || isUnreadable(rc);
    code = shape ? SQLITE_CORRUPT : rc;
    why = shape ? "the prefs table has another shape: " + message : message;
    return false;
  }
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
  sqlite3_finalize(st);
  if (bad.empty()) return true;
  code = rc == SQLITE_ROW || isUnreadable(rc) ? SQLITE_CORRUPT : rc;
  why = bad;
  return false;
}

void SqlitePrefsStore::useSmallPages() {
  std::vector<std::string> rows;
  std::string error;
  if (runPragma(db_, "PRAGMA page_size", rows, error) != SQLITE_OK || rows.empty() || std::stol(rows[0]) <= 1024)
    return;
  // A store from before small pages is rewritten once; the log is left only for that.
  int rc = exec(db_, "PRAGMA journal_mode=DELETE; PRAGMA page_size=1024; VACUUM", error);
  if (rc != SQLITE_OK) logWarning("the saved game " + file_.string() + " keeps its large pages: " + error);
  rows.clear();
  rc = runPragma(db_, "PRAGMA journal_mode=WAL", rows, error);
  if (rc != SQLITE_OK || rows.empty() || rows[0] != "wal")
    throw EngineError("the saved game " + file_.string() + " cannot go back to its write-ahead log: " + error);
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

int SqlitePrefsStore::writeRow(const std::string& key, const std::optional<Value>& value) {
  if (readOnly_) return SQLITE_READONLY;
  sqlite3_stmt* st = delete_;
  if (value) {
    if (auto* i = std::get_if<int>(&*value)) {
      st = upsertInt_;
      sqlite3_bind_int(st, 2, *i);
    } else if (auto* f = std::get_if<float>(&*value)) {
      st = upsertFloat_;
      sqlite3_bind_double(st, 2, *f);
    } else {
      const auto& s = std::get<std::string>(*value);
      st = upsertString_;
      sqlite3_bind_text(st, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
  }
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  int rc = sqlite3_step(st);
  sqlite3_reset(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void SqlitePrefsStore::put(const std::string& key, std::optional<Value> value) {
  int rc = writeRow(key, value);
  if (value)
    values_.insert_or_assign(key, *value);
  else
    values_.erase(key);
  if (rc == SQLITE_OK) {
    pending_.erase(key);
    // The disk takes writes again: what waited goes now.
    if (!pending_.empty()) retryPending();
    return;
  }
  pending_.insert_or_assign(key, std::move(value));
  // A store read from a disk that takes no writes already knows why.
  if (!readOnly_) noteTrouble(key, rc);
}

void SqlitePrefsStore::noteTrouble(const std::string& key, int rc) {
  int sysErr = db_ ? sqlite3_system_errno(db_) : 0;
  WriteTrouble kind = isFull(rc, sysErr) || noRoomIn(folder_) ? WriteTrouble::DiskFull
                      : refusesWrites(rc, sysErr)             ? WriteTrouble::ReadOnly
                                                              : WriteTrouble::Other;
  if (trouble_ == kind) return;
  if (trouble_ == WriteTrouble::None) ++troubleCount_;
  trouble_ = kind;
  // Logged once each time the trouble begins, not at every write that meets it.
  logError("could not save \"" + key + "\" in " + file_.string() + ": " + (db_ ? sqlite3_errmsg(db_) : "") + " [" +
           sqlite3_errstr(rc) + "]; " + troubleWords(kind) + ", so changes stay in memory until it can be written");
}

bool SqlitePrefsStore::retryPending() {
  if (pending_.empty()) {
    trouble_ = WriteTrouble::None;
    return true;
  }
  if (readOnly_) {
    // The disk may take writes again (remounted, space freed): the file is opened as a
    // store again, and what is in memory stays the truth.
    auto kept = values_;
    closeDb();
    readOnly_ = false;
    std::string why;
    bool opened = false;
    try {
      opened = openAndLoad(why) && !readOnly_;
    } catch (const EngineError& e) {
      why = e.what();
    }
    if (!opened && !readOnly_) {
      closeDb();
      try {
        openReadOnly(why, trouble_);
      } catch (const EngineError& e) {
        logError(e.what());
        readOnly_ = true;  // nothing to read from now; memory holds the game
      }
    }
    values_ = std::move(kept);
    if (!opened) return false;
    startCheckpointThread();
  }
  std::string error;
  if (exec(db_, "BEGIN IMMEDIATE", error) != SQLITE_OK) return false;
  for (const auto& [key, value] : pending_) {
    int rc = writeRow(key, value);
    if (rc != SQLITE_OK) {
      exec(db_, "ROLLBACK", error);
      noteTrouble(key, rc);
      return false;
    }
  }
  int rc = exec(db_, "COMMIT", error);
  if (rc != SQLITE_OK) {
    exec(db_, "ROLLBACK", error);
    noteTrouble(pending_.begin()->first, rc);
    return false;
  }
  logWarning("the changes that waited (" + std::to_string(pending_.size()) + ") are saved in " + file_.string());
  pending_.clear();
  trouble_ = WriteTrouble::None;
  return true;
}

std::map<std::string, PrefsStore::Value> SqlitePrefsStore::snapshot() const {
  return std::map<std::string, Value>(values_.begin(), values_.end());
}

}  // namespace engine
