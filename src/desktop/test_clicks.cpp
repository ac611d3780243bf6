#include "desktop/test_clicks.h"

#include <SDL_syswm.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <glm/common.hpp>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/log.h"

namespace desktop {

std::vector<FakeClick> fakeClicksFromEnvironment() {
  std::vector<FakeClick> out;
  const char* v = std::getenv("MEADOWPURRS_CLICKS");
  if (!v) return out;
  std::stringstream in(v);
  std::string item;
  while (std::getline(in, item, ';')) {
    FakeClick c;
    char tail = 0;
    if (std::sscanf(item.c_str(), "%d,%d@%lf%c", &c.x, &c.y, &c.at, &tail) != 3) {
      engine::logError("MEADOWPURRS_CLICKS: \"" + item + "\" is not x,y@seconds; it is left out");
      continue;
    }
    out.push_back(c);
  }
  return out;
}

void pushClickStage(SDL_Window* window, FakeClick& c) {
  SDL_Event e{};
  if (c.stage == 0) {
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window);
    e.motion.which = kTestMouse;
    e.motion.x = c.x;
    e.motion.y = c.y;
  } else {
    bool down = c.stage == 1;
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.which = kTestMouse;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = c.x;
    e.button.y = c.y;
  }
  SDL_PushEvent(&e);
  ++c.stage;
}

std::optional<FakeWindowEvent> windowEventNamed(const std::string& name) {
  FakeWindowEvent e;
  if (name == "blur")
    e.event = SDL_WINDOWEVENT_FOCUS_LOST;
  else if (name == "focus")
    e.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  else if (name == "hide")
    e.event = SDL_WINDOWEVENT_HIDDEN;
  else if (name == "show")
    e.event = SDL_WINDOWEVENT_SHOWN;
  else if (name == "f11")
    e.key = SDLK_F11;
  else if (char tail = 0;
           std::sscanf(name.c_str(), "drag%dx%d%c", &e.size.x, &e.size.y, &tail) != 2 || e.size.x < 1 || e.size.y < 1)
    return std::nullopt;
  return e;
}

std::vector<FakeWindowEvent> fakeWindowEventsFromEnvironment() {
  std::vector<FakeWindowEvent> out;
  const char* v = std::getenv("MEADOWPURRS_WINDOW_EVENTS");
  if (!v) return out;
  std::stringstream in(v);
  std::string item;
  while (std::getline(in, item, ';')) {
    char name[16] = {};
    double at = 0;
    char tail = 0;
    std::optional<FakeWindowEvent> e;
    if (std::sscanf(item.c_str(), "%15[a-z0-9]@%lf%c", name, &at, &tail) == 2) e = windowEventNamed(name);
    if (!e) {
      engine::logError("MEADOWPURRS_WINDOW_EVENTS: \"" + item +
                       "\" is not blur|focus|hide|show|f11|dragWxH@seconds; it is left out");
      continue;
    }
    e->at = at;
    out.push_back(*e);
  }
  return out;
}

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// A player dragging the window's edge: a window manager resizes the window many times a
// frame, at moments of its own, and the window hears of each only later. Here another
// client of the display does it from a thread of its own, in steps that grow and shrink on
// the way. One hand drags at a time: a second drag waits for the first to let go, or the
// two would fight over the window and either could have the last word.
class Dragger {
 public:
  void drag(::Window window, glm::ivec2 from, glm::ivec2 size) {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) {
      at_ = from;
      thread_ = std::jthread([this](std::stop_token stop) { run(stop); });
    }
    queue_.push_back({window, size});
    ++pending_;
    wake_.notify_one();
  }
  bool dragging() const { return pending_ > 0; }

 private:
  struct Drag {
    ::Window window;
    glm::ivec2 size;
  };

  void run(std::stop_token stop) {
    for (;;) {
      Drag d;
      {
        std::unique_lock lock(mutex_);
        if (!wake_.wait(lock, stop, [&] { return !queue_.empty(); })) return;
        d = queue_.front();
        queue_.pop_front();
      }
      dragOnce(d);
      --pending_;
    }
  }

  void dragOnce(const Drag& d) {
    Display* other = XOpenDisplay(nullptr);
    if (!other) {
      engine::logError("MEADOWPURRS_WINDOW_EVENTS: cannot open the display to drag the window; it is left as it is");
      return;
    }
    constexpr int kSteps = 80;
    for (int i = 1; i <= kSteps; ++i) {
      glm::ivec2 at = at_ + (d.size - at_) * i / kSteps;
      if (i < kSteps) at += glm::ivec2((i * 37) % 160 - 80, (i * 53) % 120 - 60);
      at = glm::max(at, glm::ivec2(200));
      XResizeWindow(other, d.window, static_cast<unsigned>(at.x), static_cast<unsigned>(at.y));
      XFlush(other);
      std::this_thread::sleep_for(std::chrono::milliseconds(7));
    }
    // The display has taken the last size before the drag counts as over.
    XSync(other, False);
    XCloseDisplay(other);
    at_ = d.size;
  }

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<Drag> queue_;
  std::atomic<int> pending_{0};
  glm::ivec2 at_{0};
  std::jthread thread_;
};

Dragger& dragger() {
  static Dragger d;
  return d;
}
#endif

}  // namespace

bool windowDragging() {
#if defined(SDL_VIDEO_DRIVER_X11)
  return dragger().dragging();
#else
  return false;
#endif
}

namespace {

void dragTo(SDL_Window* window, glm::ivec2 size) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    glm::ivec2 from;
    SDL_GetWindowSize(window, &from.x, &from.y);
    dragger().drag(info.info.x11.window, from, size);
    return;
  }
#endif
  // Without X the window is resized from its own side, in one step.
  SDL_SetWindowSize(window, size.x, size.y);
}

}  // namespace

void pushWindowEvent(SDL_Window* window, FakeWindowEvent& w) {
  SDL_Event e{};
  if (w.size.x > 0) {
    dragTo(window, w.size);
    w.sent = true;
    return;
  }
  if (w.key) {
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(window);
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = w.key;
  } else {
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window);
    e.window.event = w.event;
  }
  SDL_PushEvent(&e);
  w.sent = true;
}

}  // namespace desktop
