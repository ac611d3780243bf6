// The preference store on disk: one SQLite row per key with its kind, every value held in
// memory for reads, every write an upsert committed at once.
//
// Writes never wait for the WAL to be folded back into the database: automatic
// checkpoints are off on the game's connection, and a thread of the store's own runs them
// on a second connection when the log grows or at a quiet moment. A second copy of the
// game on the same folder is kept out by an flock on "prefs.lock".
//
// Kinds: a key holds an integer, a float or a string. hasKey sees every kind; reading a
// key as another kind than it was written gives the default, exactly like a missing key.
#pragma once
#include <atomic>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Another running game holds the data folder.
class PrefsLockedError : public EngineError {
 public:
  using EngineError::EngineError;
};

class SqlitePrefsStore : public PrefsStore {
 public:
  struct Options {
    // The log size (in pages) at which the checkpoint thread is woken.
    int checkpointPages = 1000;
    // The moment used to name a store that had to be moved aside (tests pin it).
    std::function<std::time_t()> now;
  };

  // Opens (or creates) <dataFolder>/prefs.sqlite. Throws PrefsLockedError when another
  // game holds the folder and EngineError when the folder or file cannot be used at all.
  // A file that is not a readable store is moved aside and the store starts empty; see notice().
  explicit SqlitePrefsStore(const std::filesystem::path& dataFolder);
  SqlitePrefsStore(const std::filesystem::path& dataFolder, Options options);
  ~SqlitePrefsStore() override;
  SqlitePrefsStore(const SqlitePrefsStore&) = delete;
  SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

  int getInt(const std::string& key, int def = 0) const override;
  float getFloat(const std::string& key, float def = 0.0f) const override;
  std::string getString(const std::string& key, const std::string& def = "") const override;
  bool hasKey(const std::string& key) const override { return values_.count(key) > 0; }
  // Each throws EngineError naming the key and SQLite's message when the write fails;
  // the value in memory is then left as it was.
  void setInt(const std::string& key, int value) override;
  void setFloat(const std::string& key, float value) override;
  void setString(const std::string& key, const std::string& value) override;
  void deleteKey(const std::string& key) override;
  // Wakes the checkpoint thread; returns at once.
  void quietMoment() override;
  std::map<std::string, Value> snapshot() const override;

  // What the player must be told after the open (a store moved aside), or "".
  const std::string& notice() const { return notice_; }
  // Where a store that could not be read was kept, or empty.
  const std::filesystem::path& movedAsideTo() const { return movedAside_; }
  const std::filesystem::path& file() const { return file_; }

  // Runs a checkpoint on the calling thread and waits for it (tests, shutdown).
  void checkpointNow();
  // Checkpoints finished by the checkpoint thread so far.
  int checkpointsDone() const { return checkpointsDone_.load(); }
  // The log size in pages after the last write.
  int walPages() const { return walPages_.load(std::memory_order_relaxed); }
  // The frames in the log and those folded back at the thread's last checkpoint.
  std::pair<int, int> lastCheckpoint() const { return {lastLogFrames_.load(), lastFolded_.load()}; }

 private:
  enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };
  bool openAndLoad(std::string& whyUnreadable);
  void moveAside(const std::string& why);
  void closeDb();
  void prepare();
  [[noreturn]] void writeFailed(const std::string& key, const char* what, int rc);
  void startCheckpointThread();
  void stopCheckpointThread();
  void checkpointLoop();
  static int walHook(void* self, sqlite3* db, const char* dbName, int pages);

  std::filesystem::path folder_;
  std::filesystem::path file_;
  Options options_;
  int lockFd_ = -1;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsertInt_ = nullptr;
  sqlite3_stmt* upsertFloat_ = nullptr;
  sqlite3_stmt* upsertString_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  std::unordered_map<std::string, Value> values_;
  std::string notice_;
  std::filesystem::path movedAside_;

  // The checkpoint thread and its own connection.
  std::thread checkpointer_;
  std::mutex checkpointMutex_;
  std::condition_variable checkpointWake_;
  bool checkpointWanted_ = false;
  bool stopping_ = false;
  std::atomic<bool> checkpointAsked_{false};
  std::atomic<int> checkpointsDone_{0};
  std::atomic<int> walPages_{0};
  std::atomic<int> lastLogFrames_{0};
  std::atomic<int> lastFolded_{0};
  int nextCheckpointAt_ = 0;  // touched only by the writing thread
};

}  // namespace engine
