#include "desktop/test_clicks.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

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
  else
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
                       "\" is not blur|focus|hide|show|f11@seconds; it is left out");
      continue;
    }
    e->at = at;
    out.push_back(*e);
  }
  return out;
}

void pushWindowEvent(SDL_Window* window, FakeWindowEvent& w) {
  SDL_Event e{};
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
