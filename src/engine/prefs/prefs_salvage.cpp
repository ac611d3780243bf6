// A store that cannot be read is kept aside under a new name, never overwritten; then
// every row that can still be read from a scratch copy of it goes into the new store. A
// row that cannot be read is skipped, never guessed.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "engine/prefs/sqlite_prefs_store.h"
#include "engine/prefs/sqlite_util.h"

namespace engine {

using namespace sqlite_util;

namespace {

// Reads rows in key order (or backwards) until the end or the first page that cannot be
// read; the rows met are checked like the store's own load.
struct RowScan {
  std::map<std::string, PrefsStore::Value>& out;
  int& skipped;

  // Returns the last key read, or "" when none.
  std::string run(sqlite3* db, const char* sql, const std::string& stopAt) {
    sqlite3_stmt* st = nullptr;
    std::string last;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return last;
    while (sqlite3_step(st) == SQLITE_ROW) {
      if (sqlite3_column_type(st, 0) != SQLITE_TEXT) {
        ++skipped;
        continue;
      }
      std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0));
      if (!stopAt.empty() && key <= stopAt) break;
      last = key;
      if (out.count(key)) continue;
      int kind = sqlite3_column_int(st, 1), type = sqlite3_column_type(st, 2);
      if (kind == 0 && type == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(st, 2);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
          out.emplace(key, static_cast<int>(v));
        else
          ++skipped;
      } else if (kind == 1 && type == SQLITE_FLOAT) {
        out.emplace(key, static_cast<float>(sqlite3_column_double(st, 2)));
      } else if (kind == 2 && type == SQLITE_TEXT) {
        out.emplace(
            key, std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), sqlite3_column_bytes(st, 2)));
      } else {
        ++skipped;
      }
    }
    sqlite3_finalize(st);
    return last;
  }
};

bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
  return !ec;
}

}  // namespace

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
            target.filename().string() + " in the same folder";
}

void SqlitePrefsStore::salvageFrom(const std::filesystem::path& kept) {
  salvage_ = {};
  salvage_.attempted = true;
  // The kept file stays exactly as it was: SQLite reads a scratch copy (with its log).
  std::filesystem::path scratch = folder_ / ".prefs-salvage.sqlite";
  auto cleanUp = [&] {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(scratch.string() + suffix, ec);
  };
  cleanUp();
  bool copied = copyFile(kept, scratch);
  if (copied && std::filesystem::exists(kept.string() + "-wal"))
    copied = copyFile(kept.string() + "-wal", scratch.string() + "-wal");
  if (!copied) {
    cleanUp();
    notice_ += "; nothing could be read back from it (there is no room for a copy), and a new game begins.";
    logWarning(notice_);
    return;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(scratch.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
    RowScan scan{salvage_.recovered, salvage_.skipped};
    // From the front until a damaged page, then from the back down to where the front
    // stopped: one damaged stretch costs only the rows on it.
    std::string front = scan.run(db, "SELECT key, kind, value FROM prefs ORDER BY key", "");
    scan.run(db, "SELECT key, kind, value FROM prefs ORDER BY key DESC", front);
  }
  sqlite3_close_v2(db);
  cleanUp();

  if (!salvage_.recovered.empty()) {
    std::string error;
    bool ok = exec(db_, "BEGIN IMMEDIATE", error) == SQLITE_OK;
    for (const auto& [key, value] : salvage_.recovered) {
      values_.insert_or_assign(key, value);
      if (ok && writeRow(key, value) != SQLITE_OK) ok = false;
    }
    if (ok) ok = exec(db_, "COMMIT", error) == SQLITE_OK;
    if (!ok) {
      exec(db_, "ROLLBACK", error);
      // The values are in memory; the disk gets them when it takes writes.
      for (const auto& [key, value] : salvage_.recovered) pending_.insert_or_assign(key, value);
      noteTrouble(salvage_.recovered.begin()->first, SQLITE_IOERR);
    }
  }
  std::string skipped = salvage_.skipped ? " (" + std::to_string(salvage_.skipped) + " unreadable rows skipped)" : "";
  if (salvage_.recovered.empty())
    notice_ += "; nothing could be read back from it" + skipped + ", and a new game begins.";
  else
    notice_ +=
        "; " + std::to_string(salvage_.recovered.size()) + " saved values were read back from it" + skipped + ".";
  logWarning(notice_);
}

}  // namespace engine
