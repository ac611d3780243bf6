/*
 * Runs a script against the game without a window and turns the outcome into an exit status. The
 * arguments and the script are read first, then Startup prepares the data folder and the store,
 * and a world is built on a recording host and a manual clock. The first scene is loaded before
 * the script's first line runs. Startup, host and clock are declared before the world that points
 * to them, so they are destroyed after it.
 */
#include "engine/script/headless_runner.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/host/host_activity.h"
#include "engine/render/renderer.h"
#include "engine/script/command_line.h"
#include "engine/script/script.h"

namespace engine {

namespace {

struct Args {
  CommonFlags common;
  std::string script;
  glm::ivec2 screen{1920, 1080};
};

// Fills `a` from the command line and stops at the first bad argument with `problem` set. A
// repeated flag overrides the earlier one.
bool parseArgs(int argc, char** argv, Args& a, std::string& problem) {
  a.common.seed = 1;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--headless") continue;
    // This may move i on to the flag's value; `arg` was copied before, so it still holds the
    // flag's name.
    int shared = readCommonFlag(argc, argv, i, a.common, problem);
    if (shared < 0) return false;
    if (shared > 0) continue;
    const char* v = readFlagValue(argc, argv, i, {"--script", "--screen"}, problem);
    if (!v) return false;
    if (arg == "--script")
      a.script = v;
    else if (!readSizeFlag("--screen", v, {1, 1}, {16384, 16384}, a.screen, problem))
      return false;
  }
  if (a.script.empty()) {
    problem = "--headless needs --script FILE";
    return false;
  }
  return true;
}

}  // namespace

int runHeadless(int argc, char** argv, const GameIdentity& game) {
  const std::string& me = game.programName;
  Args args;
  std::string problem;
  if (!parseArgs(argc, argv, args, problem)) {
    std::cerr << me << ": " << problem << "\n"
              << "usage: " << me
              << " --headless --script FILE [--data-dir DIR] [--lang zh|en] [--seed N] [--screen WxH]\n";
    return 2;
  }
  std::ifstream in(args.script);
  if (!in) {
    std::cerr << me << ": cannot read the script " << args.script << "\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();

  try {
    // The script is parsed before Startup runs, so an unclosed quote ends the run before a data
    // folder is made or a store opened.
    auto lines = parseScript(text.str(), args.script);
    // The store reports what it kept aside and recovered in the log itself.
    Startup startup(game, args.common);
    RecordingHost host;
    // The clock starts at the real time, and the script's `clock` and `advance` commands set it
    // from there.
    ManualClock clock(SystemClock().now());
    World world(startup.services(host, clock, args.screen, 1));
    world.scenes().setFinishReadsEachFrame(true);
    // Without a window a camera still renders, into a plain picture, so photos work headless.
    NullRenderer renderer(world);
    // The renderer is in place before begin, so the first scene already loads into a world that
    // has one.
    world.setRenderer(&renderer);
    startup.begin(world);
    // The empty screenshot, mouse and window hooks tell the script that there is no window.
    ScriptContext context{world, host, clock, std::cout, {}};
    int status = runScript(context, lines, args.script, std::cerr);
    // A failed line comes back as a status and not as an exception, so this runs for it too.
    world.prefs().quietMoment();
    return status;
  } catch (const StartupError& e) {
    std::cerr << me << ": " << printableText(e.what()) << "\n";
    return e.kind() == StartupError::Kind::GameData ? 1 : 2;
  } catch (const std::exception& e) {
    std::cerr << me << ": " << printableText(e.what()) << "\n";
    return 2;
  }
}

}  // namespace engine
