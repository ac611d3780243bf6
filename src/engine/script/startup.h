// One start-up for the window and the headless run, so that the two cannot drift: the
// game's own data, the data folder, the store, the platform and the world's services,
// then the first scene and the launch's resume report. The game names itself in a
// GameIdentity; the engine knows no game.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/world.h"
#include "engine/prefs/sqlite_prefs_store.h"

namespace engine {

class Clock;
class HostActivity;

struct GameIdentity {
  std::string programName;     // how messages name the program
  std::string dataFolderName;  // the save's folder below $XDG_DATA_HOME
  std::string firstScene;      // every run starts on this scene
  // Reads the game's own data (its configuration); throws EngineError naming what is wrong.
  std::function<void()> loadGameData;
};

// The flags the window and the headless run share.
struct CommonFlags {
  std::string dataDir, lang;
  uint64_t seed = 0;
  bool seedGiven = false;
};

// Takes argv[i] (and its value, moving i past it) when it is one of the shared flags.
// Returns 1 when taken, 0 when argv[i] is no shared flag, -1 with `problem` set when the
// value is wrong.
int readCommonFlag(int argc, char** argv, int& i, CommonFlags& out, std::string& problem);
// The value of argv[i] when it is one of `flags` (i moved past the value); null with
// `problem` set when it is no such flag or its value is missing.
const char* readFlagValue(int argc, char** argv, int& i, std::initializer_list<std::string_view> flags,
                          std::string& problem);

// What stopped the game before its first scene, for the player (by kind) and the log.
class StartupError : public EngineError {
 public:
  enum class Kind { GameData, DataFolder, Store, SecondCopy, Content };
  StartupError(Kind kind, const std::string& detail) : EngineError(detail), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

class Startup {
 public:
  // Reads the game's data, makes the data folder and opens the store. Throws StartupError.
  Startup(const GameIdentity& game, const CommonFlags& flags);

  SqlitePrefsStore& store() { return *store_; }
  Platform& platform() { return *platform_; }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  // The world's services for a run with this host, clock and screen. Without --seed the
  // run takes `defaultSeed`.
  WorldServices services(HostActivity& host, Clock& clock, glm::ivec2 screen, uint64_t defaultSeed);
  // Loads the first scene and sends the launch's resume report, as a phone does.
  // Throws StartupError when the first scene is missing.
  void begin(World& world) const;

 private:
  GameIdentity game_;
  CommonFlags flags_;
  std::filesystem::path dataFolder_;
  std::unique_ptr<SqlitePrefsStore> store_;
  std::unique_ptr<DesktopPlatform> platform_;
};

}  // namespace engine
