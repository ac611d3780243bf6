// The preference store on disk: one SQLite row per key with its kind, every value held in
// memory for reads, every write an upsert committed at once.
//
// A write only appends to the WAL and never waits for it to be folded back: automatic
// checkpoints are off on the game's connection, a thread of the store's own folds the log
// back into the database on its own connection without taking the writer's lock (a
// passive checkpoint), and the log starts over between frames, where nothing waits for
// it: cheaply once the thread has folded it all, by the game's thread itself once the log
// passes half again its bound. A log found damaged in its middle when the store opens is
// kept aside rather than read, so it can never roll the save back behind the database.
//
// A write the disk refuses (full, read-only) is not lost: the value stays in memory, is
// held as pending and written as soon as a write goes through again or retryPending() is
// called; trouble() says what is wrong so that the player can be told.
//
// A second copy of the game on the same folder is kept out by an flock on the data folder
// itself, which nobody deletes by accident while the game runs.
//
// Kinds: a key holds an integer, a float or a string. hasKey sees every kind; reading a
// key as another kind than it was written gives the default, exactly like a missing key.
#pragma once
#include <atomic>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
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

// Why the disk refuses the store's writes.
enum class WriteTrouble { None, DiskFull, ReadOnly, Other };

// What could be read back from a store that had to be kept aside.
struct SalvageReport {
  bool attempted = false;
  std::map<std::string, PrefsStore::Value> recovered;  // written into the new store
  int skipped = 0;                                     // rows that could not be read
};

class SqlitePrefsStore : public PrefsStore {
 public:
  struct Options {
    // The log size (in bytes) past which the checkpoint thread folds it back; past half
    // again this size the game's thread starts it over between frames, and past three
    // quarters again (writes with no frame between them) inside a write.
    long logLimitBytes = 2 * 1024 * 1024;
    // The moment used to name a store that had to be moved aside (tests pin it).
    std::function<std::time_t()> now;
  };

  // Opens (or creates) <dataFolder>/prefs.sqlite. Throws PrefsLockedError when another
  // game holds the folder and EngineError when the folder or file cannot be used at all.
  // A file that is not a readable store is moved aside, what can still be read of it goes
  // into the new store (salvage()), and notice() says so. A store on a read-only disk is
  // read and runs in memory with trouble() ReadOnly.
  explicit SqlitePrefsStore(const std::filesystem::path& dataFolder);
  SqlitePrefsStore(const std::filesystem::path& dataFolder, Options options);
  ~SqlitePrefsStore() override;
  SqlitePrefsStore(const SqlitePrefsStore&) = delete;
  SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

  int getInt(const std::string& key, int def = 0) const override;
  float getFloat(const std::string& key, float def = 0.0f) const override;
  std::string getString(const std::string& key, const std::string& def = "") const override;
  bool hasKey(const std::string& key) const override { return values_.count(key) > 0; }
  // Each is committed when it returns, or, when the disk refuses it, kept in memory and
  // held as pending (see trouble()); it never throws for a refused write.
  void setInt(const std::string& key, int value) override { put(key, Value(value)); }
  void setFloat(const std::string& key, float value) override { put(key, Value(value)); }
  void setString(const std::string& key, const std::string& value) override { put(key, Value(value)); }
  void deleteKey(const std::string& key) override { put(key, std::nullopt); }
  // Wakes the checkpoint thread; returns at once. The log file is emptied at a frame's end
  // once the thread has folded it back.
  void quietMoment() override;
  // Wakes the checkpoint thread or starts the log over when it is due (see above); costs an
  // atomic read when nothing is.
  void betweenFrames() override;
  std::map<std::string, Value> snapshot() const override;

  // What is wrong with the writes now, and how many changes wait for the disk.
  WriteTrouble trouble() const { return trouble_; }
  size_t pendingWrites() const { return pending_.size(); }
  // Counts the times a trouble began, so that a window tells the player once each time.
  int troubleCount() const { return troubleCount_; }
  // Writes every pending change in one transaction; true when none is left.
  bool retryPending();

  // What the log must be told after the open (a store moved aside), or "".
  const std::string& notice() const { return notice_; }
  // Where a store that could not be read was kept, or empty.
  const std::filesystem::path& movedAsideTo() const { return movedAside_; }
  // Where a log damaged in its middle was kept instead of being read, or empty.
  const std::filesystem::path& damagedLogKeptAs() const { return damagedLog_; }
  const SalvageReport& salvage() const { return salvage_; }
  const std::filesystem::path& file() const { return file_; }

  // Folds the log back and empties it on the calling thread (tests, shutdown).
  void checkpointNow();
  // Passes finished by the checkpoint thread so far.
  int checkpointsDone() const { return checkpointsDone_.load(); }
  // The log size in frames after the last write.
  int walPages() const { return walPages_.load(std::memory_order_relaxed); }

 private:
  enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };
  void lockFolder();
  bool openAndLoad(std::string& whyUnreadable);
  bool openReadOnly(std::string& why, WriteTrouble kind);
  bool loadRows(std::string& why, int& code, bool tableMayBeMissing);
  void useSmallPages();
  void moveAside(const std::string& why);
  void salvageFrom(const std::filesystem::path& kept);
  void closeDb();
  void prepare();
  void put(const std::string& key, std::optional<Value> value);
  int writeRow(const std::string& key, const std::optional<Value>& value);
  void noteTrouble(const std::string& key, int rc);
  void keepDamagedLogAside();
  bool startLogOver(sqlite3* db, int mode);
  void wakeCheckpointer();
  void startCheckpointThread();
  void stopCheckpointThread();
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
  SalvageReport salvage_;
  std::filesystem::path damagedLog_;

  // Writes the disk refused: the key and its value (none for a deletion).
  std::map<std::string, std::optional<Value>> pending_;
  WriteTrouble trouble_ = WriteTrouble::None;
  int troubleCount_ = 0;
  bool readOnly_ = false;  // opened from a disk that takes no writes

  // The checkpoint thread and its own connection. The game's thread wakes it through an
  // atomic counter, never a mutex the thread could hold while a write waits.
  std::thread checkpointer_;
  std::atomic<unsigned> wakeCount_{0};
  std::atomic<bool> stopping_{false};
  std::atomic<int> checkpointsDone_{0};
  std::atomic<int> walPages_{0};
  // The log's size in frames when the thread last found all of it folded back, or -1.
  std::atomic<int> foldedWhole_{-1};
  std::atomic<bool> passing_{false};  // the thread is folding the log back
  bool tidyWanted_ = false;           // a quiet moment asked for an empty log file
  bool wokenThisRound_ = false;       // the thread was woken since the log last started over
  bool logEmpty_ = false;             // the log file is empty (nothing written since)
  int limitPages_ = 2048;             // the log bound in frames, from the page size
};

}  // namespace engine
