// Showing a frame on the window when only a few rectangles of it changed. A whole swap
// sends every pixel of the window to the display, which on a software renderer costs as
// much as drawing a still house does; copying the changed rectangles alone
// (GLX_MESA_copy_sub_buffer) costs their size. Where the window has no such copy, the
// frame is swapped whole as always.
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
  // Shows `areas` (window pixels, origin bottom left) of the back picture, when they are
  // few and small enough to be worth it; false when the caller must swap whole.
  bool show(const Damage& areas, glm::ivec2 window) const;

 private:
  using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int w, int h);
  CopySubBuffer copy_ = nullptr;
  void* display_ = nullptr;
  unsigned long drawable_ = 0;
};

}  // namespace desktop
