// The program's entry: the window by default, the headless runner with --headless.
#include <cstdio>
#include <cstring>
#include <iostream>

#include "core/config/res.h"
#include "engine/core/world.h"
#include "engine/script/headless_runner.h"
#ifdef MP_DESKTOP
#include "desktop/app.h"
#endif

int main(int argc, char** argv) {
  // A broken configuration stops the game here, naming the file, list, row and
  // attribute, instead of letting the house run on half a table.
  try {
    mp::Res::LoadOnce(engine::defaultContentDir());
  } catch (const std::exception& e) {
    std::cerr << "meadowpurrs: the game's configuration cannot be read: " << e.what() << "\n";
    return 1;
  }
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--headless") == 0) return engine::runHeadless(argc, argv);
#ifdef MP_DESKTOP
  desktop::DesktopArgs args;
  std::string problem;
  if (!desktop::parseDesktopArgs(argc, argv, args, problem)) {
    std::cerr
        << "meadowpurrs: " << problem << "\n"
        << "usage: meadowpurrs [--data-dir DIR] [--lang zh|en] [--seed N] [--screenshot FILE --after SECONDS]\n"
           "                   [--script FILE] [--size WxH] [--no-vsync] [--stats]\n"
           "       meadowpurrs --headless --script FILE [--data-dir DIR] [--lang zh|en] [--seed N] [--screen WxH]\n";
    return 2;
  }
  return desktop::runDesktop(args);
#else
  std::fprintf(stderr, "meadowpurrs: this build has no window; run with --headless --script FILE\n");
  return 2;
#endif
}
