// The window's frame loop: the player's input to the engine, one step of the game, the
// frame drawn at the pace FramePacer sets, the save's trouble told to the player, and the
// figures --stats prints.
#pragma once
#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "desktop/app.h"
#include "desktop/frame_pacer.h"
#include "desktop/partial_present.h"
#include "desktop/test_clicks.h"
#include "engine/ui/text.h"

namespace engine {
class World;
class SqlitePrefsStore;
}  // namespace engine

namespace desktop {

class GlRenderer;
class Overlay;

struct PlayParts {
  SDL_Window* window;
  engine::World& world;
  Overlay& overlay;
  GlRenderer& renderer;
  const engine::GlyphMetrics& metrics;
  engine::SqlitePrefsStore& store;
  const DesktopArgs& args;
  bool chinese;
  double refreshHz;
};

class PlayLoop {
 public:
  explicit PlayLoop(PlayParts parts);

  // One frame of the window while a card waits for the player (the game does not step);
  // false once the window was closed.
  bool pump();
  // Draws the frame and writes it to a PNG file.
  void shoot(const std::filesystem::path& file);
  // A script's click of the window's mouse and a script's window event: through the
  // window's own event queue and handling, each step followed by one of the script's frames.
  void scriptedClick(int x, int y, const std::function<void()>& frame);
  bool scriptedWindowEvent(const std::string& name, const std::function<void()>& frame);
  // Plays until the window is closed (or the screenshot is taken); returns the exit status.
  int play();
  void quit() { running_ = false; }
  using Clock = std::chrono::steady_clock;
  // What --stats prints after play.
  void printStats(const std::string& phases, Clock::time_point launched) const;

 private:
  void handleEvents();
  void windowEvent(const SDL_WindowEvent& e);
  void stepWorld(double dt);
  void drawFrame();
  // Shows the frame drawn: the rectangles that changed where the window can, else a swap.
  // Returns the seconds it took.
  double showFrame();
  // MEADOWPURRS_CHECK_FRAMES: logs whether the window shows the frame drawn whole.
  void checkShownFrame();
  void watchStore();
  FramePacer::Mode mode() const;
  double seconds(Clock::time_point t) const { return std::chrono::duration<double>(t - epoch_).count(); }

  PlayParts p_;
  FramePacer pacer_;
  PartialPresent partial_;
  Clock::time_point epoch_ = Clock::now();
  bool running_ = true, focused_ = true, hidden_ = false, fullscreen_ = false, playing_ = false;
  SDL_Rect windowed_{0, 0, 0, 0};  // where the window was before F11 filled the screen
  Clock::time_point playStart_ = Clock::now(), last_ = Clock::now();
  std::vector<FakeClick> clicks_;
  std::vector<FakeWindowEvent> windowEvents_;
  bool testing_ = false;
  // MEADOWPURRS_CHECK_FRAMES=1: each script screenshot checks the window's picture against
  // the frame drawn whole.
  bool checkFrames_ = false;
  int playFrames_ = 0;          // frames of play so far, for --after-frames
  int framesAtRest_ = 1000;     // frames since the window was last dragged
  glm::ivec2 windowPixels_{0};  // the window's size in pixels at the last frame drawn
  bool changed_ = true;         // something happened since the last frame drawn (a paused window waits for it)
  int troubleShown_ = 0;
  double nextRetry_ = 0;

  // For --stats.
  bool firstFrameSeen_ = false;
  Clock::time_point statsFrom_ = Clock::now();
  int statsFrames_ = 0, drawnFrames_ = 0;
  double buildSeconds_ = 0, drawSeconds_ = 0, stepSeconds_ = 0, swapSeconds_ = 0;
};

}  // namespace desktop
