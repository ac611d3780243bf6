// The store's checkpoints. A thread of its own folds the log back into the database on a
// connection of its own with SQLite's passive checkpoint, which takes neither the writer's
// lock nor waits for anything, so a write never waits for it. Starting the log over needs
// the writer's lock, so only the game's thread does that, between frames: as soon as the
// thread has folded all of it (no copy and no sync are left then), or, when the thread
// cannot keep up with a burst, past half again the bound (the game's thread folds the rest
// itself). The log starts over in place, so a burst does not grow the file again; a quiet
// moment empties the file.
//
// A log that has been folded back but not yet started over holds pages older than the
// database's; a log damaged in the middle is therefore never read (prefs_log_check.cpp).
#include <sqlite3.h>

#include <vector>

#include "engine/prefs/sqlite_prefs_store.h"
#include "engine/prefs/sqlite_util.h"

namespace engine {

using namespace sqlite_util;

int SqlitePrefsStore::walHook(void* self, sqlite3* db, const char*, int pages) {
  // Runs on the writing thread after each commit; it must stay cheap.
  auto* store = static_cast<SqlitePrefsStore*>(self);
  store->walPages_.store(pages, std::memory_order_relaxed);
  store->logEmpty_ = false;
  // Writes with no frame ending between them (a loop that never lets the game draw): past
  // three quarters again the bound the writer starts the log over itself, so the bound
  // holds all the same. The game, which ends a frame every few writes, never comes here.
  if (pages >= store->limitPages_ + store->limitPages_ * 3 / 4) store->startLogOver(db, SQLITE_CHECKPOINT_RESTART);
  return SQLITE_OK;
}

void SqlitePrefsStore::wakeCheckpointer() {
  wakeCount_.fetch_add(1);
  wakeCount_.notify_one();
}

bool SqlitePrefsStore::startLogOver(sqlite3* db, int mode) {
  // A pass of the thread holds the checkpoint lock; it ends by itself. Only the game's
  // thread wakes the thread, so none begins while this one runs (but for one woken just
  // before, which makes this try fail and the next one wait for it).
  passing_.wait(true);
  int rc = sqlite3_wal_checkpoint_v2(db, nullptr, mode, nullptr, nullptr);
  if (rc != SQLITE_OK) return false;
  walPages_.store(0, std::memory_order_relaxed);
  foldedWhole_.store(-1);
  logEmpty_ = mode == SQLITE_CHECKPOINT_TRUNCATE;
  return true;
}

void SqlitePrefsStore::quietMoment() {
  if (logEmpty_ || !checkpointer_.joinable()) return;
  tidyWanted_ = true;
  wakeCheckpointer();
}

void SqlitePrefsStore::betweenFrames() {
  int pages = walPages_.load(std::memory_order_relaxed);
  if (pages < limitPages_) wokenThisRound_ = false;  // the log started over
  if ((!tidyWanted_ && pages < limitPages_) || !db_ || readOnly_) return;
  bool folded = pages == 0 || (foldedWhole_.load() == pages && !passing_.load());
  if (folded || pages >= limitPages_ + limitPages_ / 2) {
    if (startLogOver(db_, tidyWanted_ ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_RESTART)) tidyWanted_ = false;
  } else if (!wokenThisRound_) {
    // One pass a round: in a burst every pass would sync the disk again for the few frames
    // written meanwhile, and syncs slow the writes down.
    wokenThisRound_ = true;
    wakeCheckpointer();
  }
}

void SqlitePrefsStore::checkpointNow() {
  if (!db_ || readOnly_) return;
  passing_.wait(true);
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK && rc != SQLITE_BUSY)
    throw EngineError("checkpoint of " + file_.string() + " failed: " + sqlite3_errmsg(db_));
  if (rc == SQLITE_OK) {
    walPages_.store(0, std::memory_order_relaxed);
    foldedWhole_.store(-1);
    logEmpty_ = true;
  }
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
  // Only the game's connection empties the log; closing this one must not try.
  sqlite3_db_config(ck, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  stopping_.store(false);
  checkpointer_ = std::thread([this, ck] {
    bool warned = false;
    unsigned seen = 0;
    for (;;) {
      wakeCount_.wait(seen);
      seen = wakeCount_.load();
      if (stopping_.load()) break;
      passing_.store(true);
      int logFrames = 0, folded = 0;
      int rc = sqlite3_wal_checkpoint_v2(ck, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &folded);
      if (rc == SQLITE_OK && logFrames > 0 && logFrames == folded) foldedWhole_.store(logFrames);
      passing_.store(false);
      passing_.notify_all();
      if (rc == SQLITE_OK) {
        checkpointsDone_.fetch_add(1);
        warned = false;
      } else if (rc != SQLITE_BUSY && !warned) {
        // Once for a stretch of failures (a full disk fails every try).
        logWarning("the saved game's log in " + file_.string() +
                   " could not be folded back yet: " + sqlite3_errmsg(ck));
        warned = true;
      }
    }
    sqlite3_close_v2(ck);
  });
}

void SqlitePrefsStore::stopCheckpointThread() {
  if (!checkpointer_.joinable()) return;
  stopping_.store(true);
  wakeCheckpointer();
  checkpointer_.join();
}

}  // namespace engine
