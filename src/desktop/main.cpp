// The program's entry: the window by default, the headless runner with --headless.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "core/config/res.h"
#include "engine/core/world.h"
#include "engine/script/headless_runner.h"
#ifdef MP_DESKTOP
#include <SDL.h>

#include "desktop/app.h"
#endif

int main(int argc, char** argv) {
  // A broken configuration stops the game here, naming the file, list, row and
  // attribute, instead of letting the house run on half a table.
  try {
    mp::Res::LoadOnce(engine::defaultContentDir());
  } catch (const std::exception& e) {
    std::string message = std::string("the game's configuration cannot be read: ") + e.what();
    std::cerr << "meadowpurrs: " << message << "\n";
#ifdef MP_DESKTOP
    // A player who started the game from the desktop sees no terminal: say it in a box too.
    bool headless = false;
    for (int i = 1; i < argc; ++i) headless |= std::strcmp(argv[i], "--headless") == 0;
    if (!headless && (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")))
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Meadow Purrs", message.c_str(), nullptr);
#endif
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
