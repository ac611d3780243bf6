// Clicks a test asks for (MEADOWPURRS_CLICKS="x,y@seconds;..." in window coordinates,
// seconds after the first frame of play), and window events (MEADOWPURRS_WINDOW_EVENTS=
// "blur@1;focus@2;hide@3;show@4;drag900x700@5": the focus lost and back, the window
// hidden and shown, the window dragged to a new size).
// They go through the window's own event queue, so the test sees what a player's mouse
// and desktop do.
#pragma once
#include <SDL.h>

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct FakeClick {
  int x = 0, y = 0;
  double at = 0;
  // The pointer arrives, the button goes down a frame later and up a frame after that, as
  // a hand would do it.
  int stage = 0;
};

// The mouse the test clicks come from. While a test clicks, the display's own pointer is
// left out: other windows on the same display move it.
constexpr Uint32 kTestMouse = 0x7e57;

// The clicks of the environment; a malformed entry is logged and left out.
std::vector<FakeClick> fakeClicksFromEnvironment();
// Sends the click's next step (move, press, release) to the window's queue.
void pushClickStage(SDL_Window* window, FakeClick& click);

struct FakeWindowEvent {
  Uint8 event = 0;      // SDL_WINDOWEVENT_FOCUS_LOST, ..._FOCUS_GAINED, ..._HIDDEN, ..._SHOWN
  SDL_Keycode key = 0;  // or a key press ("f11")
  glm::ivec2 size{0};   // or the window dragged to this size by its edge ("drag900x700")
  double at = 0;
  bool sent = false;
};
// The event a name stands for (blur, focus, hide, show, f11, dragWxH), or none.
std::optional<FakeWindowEvent> windowEventNamed(const std::string& name);
std::vector<FakeWindowEvent> fakeWindowEventsFromEnvironment();
void pushWindowEvent(SDL_Window* window, FakeWindowEvent& event);
// A drag asked for is still under way; a screenshot waits for the window to come to rest.
bool windowDragging();

}  // namespace desktop
