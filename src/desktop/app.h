// The windowed game: `meadowpurrs [--data-dir DIR] [--lang zh|en] [--seed N]
// [--screenshot FILE --after SECONDS|--after-frames N] [--script FILE] [--size WxH] [--no-vsync] [--stats]
// [--sprite-sheet FILE] [--furniture-sheet FILE] [--bare-window]`. The screenshot is taken
// SECONDS after the first frame of play (after the script, when there is one), or after N
// frames of play.
#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/script/startup.h"

namespace desktop {

struct DesktopArgs {
  engine::CommonFlags common;  // --data-dir, --lang, --seed: as the headless run reads them
  std::string script, screenshot;
  double after = 2.0;
  int afterFrames = -1;  // --after-frames: the screenshot after this many frames of play instead
  glm::ivec2 size{1280, 720};
  bool vsync = true;           // --no-vsync: neither vsync nor a frame cap, for measuring
  bool stats = false;          // print start-up time, frame rate and memory at exit
  std::string spriteSheet;     // paint every picture onto one sheet and stop (for artists)
  std::string furnitureSheet;  // draw every piece of furniture onto one sheet and stop
  bool bareWindow = false;     // a window that only clears and swaps: the idle benchmark's yardstick
};

// Reads the arguments; false with `problem` set when one is wrong.
bool parseDesktopArgs(int argc, char** argv, DesktopArgs& out, std::string& problem);

// Paints every sprite of the content on a labelled sheet; returns the exit status.
int writeSpriteSheet(const DesktopArgs& args);

// Draws every piece of furniture of content/prefabs/Furniture/ on a labelled sheet (it
// needs a display for the graphics driver); returns the exit status.
int writeFurnitureSheet(const DesktopArgs& args);

// Opens the window and plays; returns the process exit status.
int runDesktop(const DesktopArgs& args, const engine::GameIdentity& game);

}  // namespace desktop
