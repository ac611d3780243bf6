// Reading the window's command line.
#include <cstdio>
#include <cstdlib>

#include "desktop/app.h"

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
        a.lang = v;
        if (a.lang != "zh" && a.lang != "en") {
          problem = "--lang takes zh or en";
          return false;
        }
      } else if (arg == "--seed") {
        char* end = nullptr;
        a.seed = std::strtoull(v, &end, 10);
        if (!*v || *end) {
          problem = "--seed takes a whole number";
          return false;
        }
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
        int w = 0, h = 0;
        char tail = 0;
        if (std::sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w < 320 || h < 200 || w > 7680 || h > 4320) {
          problem = "--size takes WIDTHxHEIGHT, for example 1280x720";
          return false;
        }
        a.size = {w, h};
      }
    } else {
      problem = "unknown argument " + arg;
      return false;
    }
  }
  return true;
}

}  // namespace desktop
