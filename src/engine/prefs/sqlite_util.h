// Small helpers the preference store's files share around SQLite's C interface.
#pragma once
#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::sqlite_util {

// A file that is not a store we can read (damaged pages, not a database at all).
bool isUnreadable(int rc);
// The disk takes no writes: a read-only file system or a file we may not write.
bool refusesWrites(int rc, int systemErrno);
// The disk has no room left (or the process may write no more).
bool isFull(int rc, int systemErrno);
// Runs one statement that may answer rows; collects the first column of each row.
int runPragma(sqlite3* db, const char* sql, std::vector<std::string>& rows, std::string& error);
// Runs statements that answer nothing; the error text is SQLite's.
int exec(sqlite3* db, const char* sql, std::string& error);
// The busy handler of the store's connections: tries again at once a while, then every
// 100 us, and gives up after about two seconds.
int retryBriefly(void*, int count);
// True when frames of the log's current round check out after one that does not: the
// log was damaged in its middle (a torn last frame is not).
bool logDamagedInTheMiddle(const std::filesystem::path& log);
// "YYYYMMDD-HHMMSS" in local time.
std::string stampOf(std::time_t t);

}  // namespace engine::sqlite_util
