#include "engine/script/headless_runner.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/host/host_activity.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "engine/render/renderer.h"
#include "engine/script/command_line.h"
#include "engine/script/script.h"

namespace engine {

namespace {

struct Args {
  std::string script, dataDir, lang;
  uint64_t seed = 1;
  glm::ivec2 screen{1920, 1080};
};

bool parseArgs(int argc, char** argv, Args& a, std::string& problem) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        problem = std::string(name) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (arg == "--headless") continue;
    if (arg == "--script") {
      const char* v = value("--script");
      if (!v) return false;
      a.script = v;
    } else if (arg == "--data-dir") {
      const char* v = value("--data-dir");
      if (!v) return false;
      a.dataDir = v;
    } else if (arg == "--lang") {
      const char* v = value("--lang");
      if (!v) return false;
      if (!readLanguageFlag(v, a.lang, problem)) return false;
    } else if (arg == "--seed") {
      const char* v = value("--seed");
      if (!v) return false;
      if (!readSeedFlag(v, a.seed, problem)) return false;
    } else if (arg == "--screen") {
      const char* v = value("--screen");
      if (!v) return false;
      if (!readSizeFlag("--screen", v, {1, 1}, {16384, 16384}, a.screen, problem)) return false;
    } else {
      problem = "unknown argument " + arg;
      return false;
    }
  }
  if (a.script.empty()) {
    problem = "--headless needs --script FILE";
    return false;
  }
  return true;
}

}  // namespace

int runHeadless(int argc, char** argv) {
  Args args;
  std::string problem;
  if (!parseArgs(argc, argv, args, problem)) {
    std::cerr
        << "meadowpurrs: " << problem << "\n"
        << "usage: meadowpurrs --headless --script FILE [--data-dir DIR] [--lang zh|en] [--seed N] [--screen WxH]\n";
    return 2;
  }
  std::ifstream in(args.script);
  if (!in) {
    std::cerr << "meadowpurrs: cannot read the script " << args.script << "\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();

  try {
    auto lines = parseScript(text.str(), args.script);
    std::filesystem::path dataDir = args.dataDir.empty() ? defaultDataFolder() : std::filesystem::path(args.dataDir);
    std::filesystem::create_directories(dataDir);
    SqlitePrefsStore store(dataDir);
    if (!store.notice().empty()) logWarning(store.notice());
    RecordingHost host;
    ManualClock clock(SystemClock().now());
    DesktopPlatform platform(dataDir, args.lang);
    WorldServices services;
    services.prefs = &store;
    services.host = &host;
    services.platform = &platform;
    services.clock = &clock;
    services.seed = args.seed;
    services.screenSize = args.screen;
    World world(services);
    world.scenes().setFinishReadsEachFrame(true);
    // Without a window a camera still renders, into a plain picture, so photos work headless.
    NullRenderer renderer(world);
    world.setRenderer(&renderer);
    // The run starts on the start screen, and like a phone the app reports one resume at launch.
    if (std::filesystem::exists(world.scenes().pathOf("loading"))) world.scenes().loadNow("loading");
    world.sendApplicationPause(false);
    ScriptContext context{world, host, clock, std::cout, {}};
    int status = runScript(context, lines, args.script, std::cerr);
    world.prefs().quietMoment();
    return status;
  } catch (const PrefsLockedError& e) {
    std::cerr << "meadowpurrs: " << e.what() << "\n";
    return 2;
  } catch (const EngineError& e) {
    std::cerr << "meadowpurrs: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "meadowpurrs: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace engine
