#include "desktop/play_loop.h"

#include <epoxy/gl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "desktop/gl_renderer.h"
#include "desktop/letterbox.h"
#include "desktop/overlay.h"
#include "desktop/sdl_window.h"
#include "desktop/window_words.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "engine/render/png_file.h"

namespace desktop {

namespace {

// A stall (a scene loading, the window dragged) must not jump the game forwards.
constexpr double kMaxFrameTime = 0.1;
// How often the writes that wait for the disk are tried again by themselves.
constexpr double kRetrySeconds = 5;

double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * (static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0);
}

Words troubleWords(engine::WriteTrouble t) {
  switch (t) {
    case engine::WriteTrouble::DiskFull:
      return Words::SaveFailFull;
    case engine::WriteTrouble::ReadOnly:
      return Words::SaveFailReadOnly;
    default:
      return Words::SaveFailOther;
  }
}

}  // namespace

PlayLoop::PlayLoop(PlayParts parts)
    : p_(parts),
      pacer_(FramePacer::Options{parts.refreshHz, parts.args.vsync, 4, 10}),
      partial_(parts.window),
      clicks_(fakeClicksFromEnvironment()),
      windowEvents_(fakeWindowEventsFromEnvironment()) {
  testing_ = !clicks_.empty();
  p_.renderer.setPartialFrames(partial_.available());
  if (const char* env = std::getenv("MEADOWPURRS_CHECK_FRAMES")) checkFrames_ = std::string(env) == "1";
}

FramePacer::Mode PlayLoop::mode() const {
  if (hidden_) return FramePacer::Mode::Hidden;
  return focused_ ? FramePacer::Mode::Playing : FramePacer::Mode::Paused;
}

void PlayLoop::windowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (!focused_) break;
      // Like a phone app in the background, the game waits while the window is away.
      focused_ = false;
      p_.world.sendApplicationPause(true);
      p_.overlay.setPaused(words(Words::Paused, p_.chinese));
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (focused_) break;
      focused_ = true;
      p_.world.sendApplicationPause(false);
      p_.overlay.setPaused("");
      break;
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
      hidden_ = true;
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_EXPOSED:
      hidden_ = false;
      // The window may have lost its picture: the next frame is drawn whole and shown.
      p_.renderer.redrawAll();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      p_.world.setScreenSize(drawableSize(p_.window));
      p_.renderer.redrawAll();
      break;
    default:
      break;
  }
}

void PlayLoop::handleEvents() {
  double now = playing_ ? std::chrono::duration<double>(Clock::now() - playStart_).count() : -1.0;
  for (auto& c : clicks_)
    if (c.stage < 3 && (c.stage > 0 || (now >= 0 && now >= c.at))) pushClickStage(p_.window, c);
  for (auto& w : windowEvents_)
    if (!w.sent && now >= 0 && now >= w.at) pushWindowEvent(p_.window, w);
  engine::Input& input = p_.world.input();
  SDL_Window* window = p_.window;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    changed_ = true;
    switch (e.type) {
      case SDL_QUIT:
        running_ = false;
        break;
      case SDL_WINDOWEVENT:
        windowEvent(e.window);
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11) {
          fullscreen_ = !fullscreen_;
          setFullscreen(window, fullscreen_, windowed_);
        } else if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
          if (!p_.overlay.back()) input.pressBack();
        } else if (!p_.overlay.modal()) {
          input.pressKey();
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT || (testing_ && e.button.which != kTestMouse)) break;
        if (p_.overlay.click(toEngine(window, e.button.x, e.button.y), drawableSize(window))) break;
        input.pointerDown(toEngine(window, e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (testing_ && e.button.which != kTestMouse) break;
        if (e.button.button == SDL_BUTTON_LEFT) input.pointerUp(toEngine(window, e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (testing_ && e.motion.which != kTestMouse) break;
        input.pointerMove(toEngine(window, e.motion.x, e.motion.y));
        break;
      default:
        break;
    }
  }
}

void PlayLoop::stepWorld(double dt) {
  if (!focused_) return;
  // The world guards its frame: a fault ends what the game was doing, not the game. It is
  // logged (and counted when it repeats); the player is told once in plain words.
  if (!p_.world.runFrame(dt) && p_.world.timesReported(p_.world.lastError()) == 1)
    p_.overlay.notice(words(Words::SomethingWrong, p_.chinese), 6.0);
}

void PlayLoop::watchStore() {
  engine::SqlitePrefsStore& store = p_.store;
  double now = seconds(Clock::now());
  auto retry = [this, &store] {
    if (store.retryPending()) p_.overlay.notice(words(Words::SavedAgain, p_.chinese), 5.0);
    nextRetry_ = seconds(Clock::now()) + kRetrySeconds;
  };
  if (store.troubleCount() > troubleShown_) {
    troubleShown_ = store.troubleCount();
    nextRetry_ = now + kRetrySeconds;
    // The card says what is wrong and how to mend it; the game goes on in memory meanwhile.
    p_.overlay.dialog(words(Words::SaveFailTitle, p_.chinese), words(troubleWords(store.trouble()), p_.chinese),
                      {{words(Words::TryAgain, p_.chinese),
                        [this, &store, retry] {
                          retry();
                          // Asked and still refused: the player sees the card again.
                          if (store.trouble() != engine::WriteTrouble::None) troubleShown_ = 0;
                        }},
                       {words(Words::KeepPlaying, p_.chinese), nullptr}});
  } else if (store.trouble() != engine::WriteTrouble::None && now >= nextRetry_) {
    // Space may have come back by itself.
    retry();
  }
}

void PlayLoop::drawFrame() {
  // Asked of the display once a frame: each question waits for its answer.
  glm::ivec2 window = windowPixels(p_.window);
  // A window shown in rectangles never swaps, and the driver learns the window's new size
  // only from a swap: one is made when the size changes, and the frame is drawn whole.
  if (p_.renderer.partialFrames() && windowPixels_.x > 0 && window != windowPixels_) {
    SDL_GL_SwapWindow(p_.window);
    p_.renderer.redrawAll();
  }
  windowPixels_ = window;
  p_.world.setScreenSize(gameArea(windowPixels_).size);
  auto t0 = Clock::now();
  engine::DrawList list = engine::buildDrawList(p_.world, p_.metrics);
  p_.overlay.draw(list);
  auto t1 = Clock::now();
  p_.renderer.setWindowPixels(windowPixels_);
  p_.renderer.drawFrame(list);
  buildSeconds_ += std::chrono::duration<double>(t1 - t0).count();
  drawSeconds_ += std::chrono::duration<double>(Clock::now() - t1).count();
}

double PlayLoop::showFrame() {
  auto before = Clock::now();
  if (!p_.renderer.partialFrames()) {
    SDL_GL_SwapWindow(p_.window);
  } else if (!partial_.show(p_.renderer.shownAreas(), windowPixels_)) {
    SDL_GL_SwapWindow(p_.window);
    p_.renderer.redrawAll();
  }
  return std::chrono::duration<double>(Clock::now() - before).count();
}

void PlayLoop::shoot(const std::filesystem::path& file) {
  drawFrame();
  // What the window shows: the frame goes to the window first.
  if (!p_.renderer.frameSkipped()) showFrame();
  engine::writePng(file, p_.renderer.readScreen());
  if (checkFrames_) checkShownFrame();
}

void PlayLoop::checkShownFrame() {
  // The window tests' check that showing only what changed shows the frame whole.
  bool still = p_.renderer.stillPictureInUse();
  engine::PixelImage shown = windowImage(p_.window);
  if (shown.rgba.empty()) {
    engine::logError(
        "frame check: the window cannot be read back from the display (not X11, or partly off the screen)");
    return;
  }
  std::string differs = p_.renderer.checkFrame(shown);
  if (differs.empty())
    engine::logInfo(std::string("frame check: the window shows the frame drawn whole") +
                    (still ? ", drawn over the still picture" : ""));
  else
    engine::logError("frame check: " + differs);
}

void PlayLoop::scriptedClick(int x, int y, const std::function<void()>& frame) {
  // As for the environment's clicks, the display's own pointer is left out from now on.
  testing_ = true;
  FakeClick click{x, y, 0, 0};
  while (click.stage < 3) {
    pushClickStage(p_.window, click);
    handleEvents();
    frame();
  }
}

bool PlayLoop::scriptedWindowEvent(const std::string& name, const std::function<void()>& frame) {
  std::optional<FakeWindowEvent> event = windowEventNamed(name);
  if (!event) return false;
  pushWindowEvent(p_.window, *event);
  handleEvents();
  frame();
  return true;
}

bool PlayLoop::pump() {
  handleEvents();
  auto now = Clock::now();
  p_.overlay.update(std::min(std::chrono::duration<double>(now - last_).count(), kMaxFrameTime));
  last_ = now;
  drawFrame();
  if (!p_.renderer.frameSkipped()) showFrame();
  return running_;
}

int PlayLoop::play() {
  last_ = playStart_ = Clock::now();
  playing_ = true;
  while (running_) {
    FramePacer::Mode m = mode();
    double wait = pacer_.waitBefore(seconds(Clock::now()), m);
    if (wait > 0.0005) {
      int ms = static_cast<int>(wait * 1000.0 + 0.5);
      // Playing, the pacer holds the rate whatever the mouse does; paused or hidden, an
      // event ends the wait at once.
      if (m == FramePacer::Mode::Playing)
        SDL_Delay(static_cast<Uint32>(ms));
      else
        SDL_WaitEventTimeout(nullptr, ms);
    }
    double began = seconds(Clock::now());
    pacer_.frameBegins(began, m);
    handleEvents();
    auto now = Clock::now();
    double dt = std::min(std::chrono::duration<double>(now - last_).count(), kMaxFrameTime);
    last_ = now;
    // Hidden, the game's clock and timers keep going; only the drawing stops.
    stepWorld(dt);
    stepSeconds_ += std::chrono::duration<double>(Clock::now() - now).count();
    watchStore();
    p_.overlay.update(dt);
    m = mode();
    double played = std::chrono::duration<double>(Clock::now() - playStart_).count();
    // A window being dragged is shot only once it has rested a few frames at its last size.
    framesAtRest_ = windowDragging() ? 0 : framesAtRest_ + 1;
    bool shotDue = !p_.args.screenshot.empty() && framesAtRest_ > 10 &&
                   (p_.args.afterFrames >= 0 ? playFrames_ >= p_.args.afterFrames : played >= p_.args.after);
    ++playFrames_;
    // Paused, the picture stays as it was until something happens or moves on the overlay.
    bool draw = m == FramePacer::Mode::Playing ||
                (m == FramePacer::Mode::Paused && (changed_ || p_.overlay.animating() || shotDue));
    double shownIn = -1;  // nothing shown yet this frame
    if (draw) {
      changed_ = false;
      drawFrame();
      // Nothing on screen changed: the window keeps showing the last frame.
      bool shown = !p_.renderer.frameSkipped();
      if (shown) {
        ++drawnFrames_;
        shownIn = showFrame();
        swapSeconds_ += shownIn;
      }
      if (shotDue) {
        engine::writePng(p_.args.screenshot, p_.renderer.readScreen());
        if (checkFrames_) checkShownFrame();
        running_ = false;
      }
      if (!shown && p_.args.vsync) {
        // No swap waited for the screen: the frame keeps the display's pace by itself,
        // or a still house under a vsync that takes effect would spin.
        double left = pacer_.refreshPeriod() - (seconds(Clock::now()) - began);
        if (left > 0.0005) SDL_Delay(static_cast<Uint32>(left * 1000.0));
      }
    }
    pacer_.frameShown(seconds(Clock::now()), m, shownIn);
    ++statsFrames_;
    if (!firstFrameSeen_) {
      firstFrameSeen_ = true;
      statsFrom_ = Clock::now();
      statsFrames_ = drawnFrames_ = 0;
      buildSeconds_ = drawSeconds_ = stepSeconds_ = swapSeconds_ = 0;
    }
  }
  p_.world.prefs().quietMoment();
  return 0;
}

void PlayLoop::printStats(const std::string& phases, Clock::time_point launched) const {
  double firstFrameMs = std::chrono::duration<double, std::milli>(statsFrom_ - launched).count();
  double secs = std::chrono::duration<double>(Clock::now() - statsFrom_).count();
  std::printf("video driver %s, %s\n", SDL_GetCurrentVideoDriver(), glGetString(GL_RENDERER));
  std::fputs(phases.c_str(), stdout);
  std::printf(
      "first frame after %.0f ms\n%d frames in %.2f s after it (%d drawn): %.1f frames per second\n"
      "drawn and shown: %.1f frames per second\npacing: %s at %.0f Hz\nresident memory %.1f MB\n",
      firstFrameMs, statsFrames_, secs, drawnFrames_, secs > 0 ? statsFrames_ / secs : 0.0,
      secs > 0 ? drawnFrames_ / secs : 0.0,
      !p_.args.vsync              ? "no vsync and no cap (--no-vsync)"
      : pacer_.vsyncTakesEffect() ? "vsync takes effect"
      : pacer_.capping()          ? "vsync has no effect here; the window caps the frames"
                                  : "still measuring",
      p_.refreshHz, residentMegabytes());
  if (drawnFrames_ > 0)
    std::printf("per frame: game %.2f ms, draw list %.2f ms, drawing %.2f ms, showing %.2f ms\n",
                stepSeconds_ * 1e3 / statsFrames_, buildSeconds_ * 1e3 / drawnFrames_,
                drawSeconds_ * 1e3 / drawnFrames_, swapSeconds_ * 1e3 / drawnFrames_);
}

}  // namespace desktop
