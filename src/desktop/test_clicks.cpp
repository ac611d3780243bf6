#include "desktop/test_clicks.h"

#include <SDL_syswm.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <glm/common.hpp>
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

// A player dragging the window's edge to `size`: a window manager resizes the window many
// times a frame, at moments of its own, and the window hears of each only later. Here
// another client of the display does it from a thread of its own, in steps that grow and
// shrink on the way.
void dragFromOutside(SDL_Window* window, glm::ivec2 size) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    glm::ivec2 from;
    SDL_GetWindowSize(window, &from.x, &from.y);
    static std::jthread dragging;
    dragging = std::jthread([from, size, target = info.info.x11.window] {
      Display* other = XOpenDisplay(nullptr);
      if (!other) return;
      constexpr int kSteps = 80;
      for (int i = 1; i <= kSteps; ++i) {
        glm::ivec2 at = from + (size - from) * i / kSteps;
        if (i < kSteps) at += glm::ivec2((i * 37) % 160 - 80, (i * 53) % 120 - 60);
        at = glm::max(at, glm::ivec2(200));
        XResizeWindow(other, target, static_cast<unsigned>(at.x), static_cast<unsigned>(at.y));
        XFlush(other);
        std::this_thread::sleep_for(std::chrono::milliseconds(7));
      }
      XCloseDisplay(other);
    });
    return;
  }
#endif
  SDL_SetWindowSize(window, size.x, size.y);
}

}  // namespace

void pushWindowEvent(SDL_Window* window, FakeWindowEvent& w) {
  SDL_Event e{};
  if (w.size.x > 0) {
    dragFromOutside(window, w.size);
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
