// The program's entry: the window by default, the headless runner with --headless. Both
// start the same way (engine/script/startup.h) with the game's identity.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "core/start/game_identity.h"
#include "engine/script/headless_runner.h"
#ifdef MP_DESKTOP
#include "desktop/app.h"
#endif

int main(int argc, char** argv) {
  engine::GameIdentity game = mp::gameIdentity();
  // The whole command line is searched before the window's own parser runs, so --headless counts
  // at any position and parseDesktopArgs never meets it.
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--headless") == 0) return engine::runHeadless(argc, argv, game);
#ifdef MP_DESKTOP
  desktop::DesktopArgs args;
  std::string problem;
  if (!desktop::parseDesktopArgs(argc, argv, args, problem)) {
    std::cerr
        << "meadowpurrs: " << problem << "\n"
        << "usage: meadowpurrs [--data-dir DIR] [--lang zh|en] [--seed N] [--screenshot FILE --after SECONDS]\n"
           "                   [--script FILE] [--size WxH] [--no-vsync] [--stats]\n"
           "       meadowpurrs --headless --script FILE [--data-dir DIR] [--lang zh|en] [--seed N] [--screen WxH]\n";
    // Bad arguments end the program with 2 before any window is opened.
    return 2;
  }
  return desktop::runDesktop(args, game);
#else
  // Without MP_DESKTOP the headless run above is the sole way to play, so getting here means the
  // switch was missing; it ends with 2, like bad arguments.
  std::fprintf(stderr, "meadowpurrs: this build has no window; run with --headless --script FILE\n");
  return 2;
#endif
}
