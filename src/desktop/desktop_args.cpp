// Reading the window's command line.
#include <cstdio>
#include <cstdlib>

#include "desktop/app.h"
#include "engine/script/command_line.h"

namespace desktop {

bool parseDesktopArgs(int argc, char** argv, DesktopArgs& a, std::string& problem) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        problem = arg + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    const char* v = nullptr;
    if (arg == "--no-vsync") {
      a.vsync = false;
    } else if (arg == "--stats") {
      a.stats = true;
    } else if (arg == "--sprite-sheet") {
      if (!(v = value())) return false;
      a.spriteSheet = v;
    } else if (arg == "--data-dir" || arg == "--lang" || arg == "--seed" || arg == "--screenshot" || arg == "--after" ||
               arg == "--script" || arg == "--size") {
      if (!(v = value())) return false;
      if (arg == "--data-dir") {
        a.dataDir = v;
      } else if (arg == "--lang") {
        if (!engine::readLanguageFlag(v, a.lang, problem)) return false;
      } else if (arg == "--seed") {
        if (!engine::readSeedFlag(v, a.seed, problem)) return false;
        a.seedGiven = true;
      } else if (arg == "--screenshot") {
        a.screenshot = v;
      } else if (arg == "--after") {
        char* end = nullptr;
        a.after = std::strtod(v, &end);
        if (!*v || *end || !(a.after >= 0) || a.after > 3600) {
          problem = "--after takes seconds from 0 to 3600";
          return false;
        }
      } else if (arg == "--script") {
        a.script = v;
      } else {
        if (!engine::readSizeFlag("--size", v, {320, 200}, {7680, 4320}, a.size, problem)) return false;
      }
    } else {
      problem = "unknown argument " + arg;
      return false;
    }
  }
  return true;
}

}  // namespace desktop
