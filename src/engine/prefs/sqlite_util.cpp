/*
 * Sorts SQLite result codes into kinds of failure, runs statements with their error text copied
 * out, and paces retries on a busy database. The classifiers compare only the low byte, so plain
 * and extended result codes give the same answer.
 */
#include "engine/prefs/sqlite_util.h"

#include <sched.h>
#include <unistd.h>

#include <cerrno>

namespace engine::sqlite_util {

bool isUnreadable(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool refusesWrites(int rc, int systemErrno) {
  int primary = rc & 0xff;
  if (primary == SQLITE_READONLY) return true;
  // These three failures have many causes, so they count as a refusal only when the system's errno
  // names one.
  if (primary != SQLITE_CANTOPEN && primary != SQLITE_IOERR && primary != SQLITE_PERM) return false;
  return systemErrno == EROFS || systemErrno == EACCES || systemErrno == EPERM;
}

bool isFull(int rc, int systemErrno) {
  int primary = rc & 0xff;
  if (primary == SQLITE_FULL) return true;
  return primary == SQLITE_IOERR && (systemErrno == ENOSPC || systemErrno == EDQUOT || systemErrno == EFBIG);
}

int runPragma(sqlite3* db, const char* sql, std::vector<std::string>& rows, std::string& error) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    return rc;
  }
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    // Rows are appended to what the caller passed in, and a NULL column becomes an empty string.
    auto* text = sqlite3_column_text(st, 0);
    rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
  }
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int exec(sqlite3* db, const char* sql, std::string& error) {
  char* msg = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
  if (rc != SQLITE_OK) error = msg ? msg : sqlite3_errstr(rc);
  sqlite3_free(msg);
  return rc;
}

int retryBriefly(void*, int count) {
  // Counts 0 to 99 only yield and later ones sleep; returning 0 makes SQLite give up with a busy
  // error.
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

}  // namespace engine::sqlite_util
