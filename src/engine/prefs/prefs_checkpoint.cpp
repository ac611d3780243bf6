// The store's checkpoint thread: it folds the log back into the database and empties it
// (SQLite's TRUNCATE checkpoint) whenever the log passes its bound or the game is quiet,
// on a connection of its own so that the game's writes never fold the log themselves.
//
// Emptying the log each time, instead of folding part of it while writes go on, keeps it
// small in any burst and means the log never holds a page older than the database's: a
// log damaged in the middle can lose the newest writes, never roll the save back.
#include <sqlite3.h>
#include <unistd.h>

#include <vector>

#include "engine/prefs/sqlite_prefs_store.h"
#include "engine/prefs/sqlite_util.h"

namespace engine {

using namespace sqlite_util;

int SqlitePrefsStore::walHook(void* self, sqlite3* db, const char*, int pages) {
  // Runs on the writing thread after each commit; it must stay cheap.
  auto* store = static_cast<SqlitePrefsStore*>(self);
  store->walPages_.store(pages, std::memory_order_relaxed);
  // The thread could not keep up (a machine under load): past half again the bound the writer
  // empties the log itself, so the bound holds whatever happens.
  if (pages >= store->limitPages_ + store->limitPages_ / 2) {
    int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK)
      store->walPages_.store(0, std::memory_order_relaxed);
    else if (rc == SQLITE_BUSY)
      usleep(500);  // the thread is at it and waits for the writer's lock: let it have it
    return SQLITE_OK;
  }
  if (pages >= store->limitPages_ && !store->checkpointAsked_.exchange(true)) {
    {
      std::lock_guard lock(store->checkpointMutex_);
      store->checkpointWanted_ = true;
    }
    store->checkpointWake_.notify_one();
  }
  return SQLITE_OK;
}

void SqlitePrefsStore::quietMoment() {
  if (walPages_.load(std::memory_order_relaxed) == 0 || !checkpointer_.joinable()) return;
  checkpointAsked_.store(true);
  {
    std::lock_guard lock(checkpointMutex_);
    checkpointWanted_ = true;
  }
  checkpointWake_.notify_one();
}

void SqlitePrefsStore::checkpointNow() {
  if (!db_ || readOnly_) return;
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK && rc != SQLITE_BUSY)
    throw EngineError("checkpoint of " + file_.string() + " failed: " + sqlite3_errmsg(db_));
  if (rc == SQLITE_OK) walPages_.store(0, std::memory_order_relaxed);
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
  // Emptying the log waits for the game's write of the moment to end.
  sqlite3_busy_handler(ck, &retryBriefly, nullptr);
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
  checkpointer_ = std::thread([this, ck] {
    bool warned = false;
    for (;;) {
      {
        std::unique_lock lock(checkpointMutex_);
        checkpointWake_.wait(lock, [&] { return checkpointWanted_ || stopping_; });
        if (stopping_) break;
        checkpointWanted_ = false;
      }
      int rc = sqlite3_wal_checkpoint_v2(ck, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
      if (rc == SQLITE_OK) {
        checkpointsDone_.fetch_add(1);
        warned = false;
      } else if (rc != SQLITE_BUSY && !warned) {
        // Once for a stretch of failures (a full disk fails every try).
        logWarning("the saved game's log in " + file_.string() +
                   " could not be folded back yet: " + sqlite3_errmsg(ck));
        warned = true;
      }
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
