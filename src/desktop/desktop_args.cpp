// Reading the window's command line.
#include <cstdio>
#include <cstdlib>

#include "desktop/app.h"
#include "engine/script/command_line.h"

namespace desktop {

// Each argument is offered to the shared flags first, then to the plain switches, and only then
// treated as a flag with a value. The loop never steps over a value itself, so that is left to the
// helpers that receive i. On false, a may already hold the flags read before the bad one.
bool parseDesktopArgs(int argc, char** argv, DesktopArgs& a, std::string& problem) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    int shared = engine::readCommonFlag(argc, argv, i, a.common, problem);
    if (shared < 0) return false;
    if (shared > 0) continue;
    if (arg == "--no-vsync") {
      a.vsync = false;
      continue;
    }
    if (arg == "--stats") {
      a.stats = true;
      continue;
    }
    if (arg == "--bare-window") {
      a.bareWindow = true;
      continue;
    }
    const char* v = engine::readFlagValue(
        argc, argv, i,
        {"--sprite-sheet", "--furniture-sheet", "--screenshot", "--after", "--after-frames", "--script", "--size"},
        problem);
    if (!v) return false;
    if (arg == "--sprite-sheet") {
      a.spriteSheet = v;
    } else if (arg == "--furniture-sheet") {
      a.furnitureSheet = v;
    } else if (arg == "--screenshot") {
      a.screenshot = v;
    } else if (arg == "--after") {
      char* end = nullptr;
      a.after = std::strtod(v, &end);
      // Empty text and trailing characters are refused: "5s" leaves end at the "s". The negated
      // comparison also refuses NaN, which a plain "below 0" test would let through.
      if (!*v || *end || !(a.after >= 0) || a.after > 3600) {
        problem = "--after takes seconds from 0 to 3600";
        return false;
      }
    } else if (arg == "--after-frames") {
      char* end = nullptr;
      long frames = std::strtol(v, &end, 10);
      // The range is checked on the long, before narrowing to int; a number too big for long comes
      // back as its limit and fails here too.
      if (!*v || *end || frames < 0 || frames > 1000000) {
        problem = "--after-frames takes a count of frames from 0 to 1000000";
        return false;
      }
      a.afterFrames = static_cast<int>(frames);
    } else if (arg == "--script") {
      // Only --size is left of the names listed above, so a new flag with a value needs its own
      // branch before this one.
      a.script = v;
    } else if (!engine::readSizeFlag("--size", v, {320, 200}, {7680, 4320}, a.size, problem)) {
      return false;
    }
  }
  return true;
}

}  // namespace desktop
