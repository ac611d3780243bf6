/*
 * Reads the shared command-line flags and brings a game to its first scene in a fixed order: game
 * data, data folder, store, platform, then the scene. Each step that fails throws a StartupError
 * whose kind tells the caller which one it was. The constructor does the work that needs no world,
 * services hands the results to a world being built, and begin must follow once that world exists.
 */
#include "engine/script/startup.h"

#include "engine/core/scene_manager.h"
#include "engine/script/command_line.h"

namespace engine {

// On success i rests on the value, so the caller's own ++i goes on to the next flag: with --seed 7
// at i = 1, i becomes 2 and the loop continues at 3. On failure i is unchanged.
const char* readFlagValue(int argc, char** argv, int& i, std::initializer_list<std::string_view> flags,
                          std::string& problem) {
  std::string arg = argv[i];
  bool known = false;
  for (std::string_view f : flags) known |= arg == f;
  if (!known) {
    problem = "unknown argument " + arg;
    return nullptr;
  }
  if (i + 1 >= argc) {
    problem = arg + " needs a value";
    return nullptr;
  }
  return argv[++i];
}

int readCommonFlag(int argc, char** argv, int& i, CommonFlags& out, std::string& problem) {
  std::string arg = argv[i];
  if (arg != "--data-dir" && arg != "--lang" && arg != "--seed") return 0;
  const char* v = readFlagValue(argc, argv, i, {"--data-dir", "--lang", "--seed"}, problem);
  if (!v) return -1;
  if (arg == "--data-dir") {
    // An empty folder name would quietly mean the default save.
    if (!*v) {
      problem = "--data-dir needs a folder";
      return -1;
    }
    out.dataDir = v;
  } else if (arg == "--lang") {
    if (!readLanguageFlag(v, out.lang, problem)) return -1;
  } else {
    if (!readSeedFlag(v, out.seed, problem)) return -1;
    // Recorded apart from the number, so that --seed 0 differs from no seed at all.
    out.seedGiven = true;
  }
  return 1;
}

Startup::Startup(const GameIdentity& game, const CommonFlags& flags) : game_(game), flags_(flags) {
  // The game's data first: a broken configuration leaves no trace in the data folder.
  try {
    // The loader is optional; a game without data of its own leaves the function empty.
    if (game_.loadGameData) game_.loadGameData();
  } catch (const EngineError& e) {
    throw StartupError(StartupError::Kind::GameData,
                       std::string("the game's configuration cannot be read: ") + e.what());
  }
  dataFolder_ =
      flags_.dataDir.empty() ? defaultDataFolder(game_.dataFolderName) : std::filesystem::path(flags_.dataDir);
  std::error_code ec;
  // A folder that already exists is no error. The error_code form keeps a failure from throwing a
  // filesystem exception, so it can be reported as a StartupError.
  std::filesystem::create_directories(dataFolder_, ec);
  if (ec)
    throw StartupError(StartupError::Kind::DataFolder,
                       "the data folder " + dataFolder_.string() + " cannot be made: " + ec.message());
  try {
    store_ = std::make_unique<SqlitePrefsStore>(dataFolder_);
  } catch (const PrefsLockedError& e) {
    throw StartupError(StartupError::Kind::SecondCopy, e.what());
  } catch (const EngineError& e) {
    throw StartupError(StartupError::Kind::Store, e.what());
  }
  platform_ = std::make_unique<DesktopPlatform>(dataFolder_, flags_.lang);
}

// The result holds plain pointers into this Startup and to the given host and clock, so all three
// must outlive the world that uses them.
WorldServices Startup::services(HostActivity& host, Clock& clock, glm::ivec2 screen, uint64_t defaultSeed) {
  WorldServices s;
  s.prefs = store_.get();
  s.host = &host;
  s.platform = platform_.get();
  s.clock = &clock;
  s.seed = flags_.seedGiven ? flags_.seed : defaultSeed;
  s.screenSize = screen;
  return s;
}

void Startup::begin(World& world) const {
  std::filesystem::path first = world.scenes().pathOf(game_.firstScene);
  // Checked before loading, so a missing scene is reported as incomplete content with its path.
  if (!std::filesystem::exists(first))
    throw StartupError(StartupError::Kind::Content,
                       "the first scene " + first.string() + " is missing; the content folder is incomplete");
  world.scenes().loadNow(game_.firstScene);
  // Sent after the load, when the first scene is the current one.
  world.sendApplicationPause(false);
}

}  // namespace engine
