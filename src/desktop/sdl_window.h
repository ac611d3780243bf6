// The SDL window with its OpenGL 3.3 context, and the conversions between the window's
// coordinates and the engine's pixels.
#pragma once
#include <SDL.h>

#include <glm/glm.hpp>
#include <string>

#include "engine/render/render_backend.h"

namespace desktop {

struct SdlWindow {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  SdlWindow() = default;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  ~SdlWindow();

  // Opens SDL's video, the window and its context; false with `problem` set (for the log).
  bool open(glm::ivec2 size, bool vsync, std::string& problem);
  // The display's refresh rate, or 60 when SDL does not know it.
  double refreshHz() const;
};

// F11: the whole screen, or back to where the window was (kept in `windowed`). Under an X
// server without a window manager nobody grants the full screen, so the window is moved
// and sized itself.
void setFullscreen(SDL_Window* w, bool on, SDL_Rect& windowed);

// The window's drawable in pixels (as the X server has it, where SDL's own idea can lag
// behind), and the game's own screen: the band of it the house is
// laid out in (see letterbox.h).
glm::ivec2 windowPixels(SDL_Window* w);
glm::ivec2 drawableSize(SDL_Window* w);
// What the display shows of the window, read back from the X server (rows from the top);
// empty where the window is not an X11 one or does not lie wholly on the screen.
engine::PixelImage windowImage(SDL_Window* w);

// Window coordinates (origin top left) to the engine's pixels (origin bottom left, y up,
// in the game's band).
glm::vec2 toEngine(SDL_Window* w, int x, int y);

}  // namespace desktop
