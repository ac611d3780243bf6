// Showing a frame on the window when only a few rectangles of it changed. A whole swap
// sends every pixel of the window to the display, which on a software renderer costs as
// much as drawing a still house does; copying the changed rectangles alone
// (GLX_MESA_copy_sub_buffer) costs their size. Such a window never swaps, so its back
// picture keeps every frame and the next is drawn over it. Where the window has no such
// copy, the frame is swapped whole as always.
#pragma once
#include <SDL.h>

#include "desktop/frame_damage.h"

namespace desktop {

class PartialPresent {
 public:
  explicit PartialPresent(SDL_Window* window);
  // False when the window cannot copy rectangles (no X11, no GLX, or the extension
  // missing): each frame is swapped whole.
  bool available() const { return copy_ != nullptr; }
  // Shows `areas` (window pixels, origin bottom left) of the back picture, or all of it
  // when they cover most of the window. Only while available(). False when the display
  // refused the copy (the window changed size since the driver last looked): the window
  // must then swap once, so the driver looks again, and be drawn whole.
  bool show(const Damage& areas, glm::ivec2 window) const;

 private:
  using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int w, int h);
  CopySubBuffer copy_ = nullptr;
  void* display_ = nullptr;
  unsigned long drawable_ = 0;
};

}  // namespace desktop
