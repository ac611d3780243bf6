#include "desktop/partial_present.h"

#include <SDL_syswm.h>
#include <epoxy/glx.h>

#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace desktop {

namespace {

// Past this share of the window, copying the rectangles one by one saves little over
// copying the whole window once.
constexpr double kMostOfTheWindow = 0.5;

#if defined(SDL_VIDEO_DRIVER_X11)
// The copies' own errors, caught while they are made. The driver's picture of the window
// is as large as the window was at its last swap, and a window resized since (the
// player dragging its edge) may no longer fit a copy of the new size: the X server
// refuses that copy, and Xlib's own handler would end the program.
unsigned long firstCopy = 0;
XErrorHandler othersHandler = nullptr;
bool copyRefused = false;

int catchCopyErrors(Display* display, XErrorEvent* e) {
  if (e->serial >= firstCopy) {
    copyRefused = true;
    return 0;
  }
  return othersHandler ? othersHandler(display, e) : 0;
}
#endif

}  // namespace

PartialPresent::PartialPresent(SDL_Window* window) {
  // MEADOWPURRS_WHOLE_SWAPS=1 keeps the whole swap (to compare, and a way out should a
  // driver show the copies wrongly).
  if (const char* whole = std::getenv("MEADOWPURRS_WHOLE_SWAPS"); whole && std::string(whole) == "1") return;
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return;
  // SDL makes its GL context on the X window itself, so the window is the GLX drawable;
  // a context made through EGL is not a GLX one and keeps whole swaps.
  if (!glXGetCurrentContext() || glXGetCurrentDrawable() != info.info.x11.window) return;
  // A graphics card swaps a whole frame for next to nothing, in step with the screen;
  // only a software renderer pays for every pixel of the swap.
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::string name = renderer ? renderer : "";
  if (name.find("llvmpipe") == std::string::npos && name.find("softpipe") == std::string::npos &&
      name.find("swrast") == std::string::npos)
    return;
  Display* display = info.info.x11.display;
  if (!epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer")) return;
  copy_ = reinterpret_cast<CopySubBuffer>(glXCopySubBufferMESA);
  display_ = display;
  drawable_ = info.info.x11.window;
  engine::logInfo("the window shows only what changed in each frame (GLX_MESA_copy_sub_buffer)");
#else
  (void)window;
#endif
}

bool PartialPresent::show(const Damage& areas, glm::ivec2 window) const {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (!copy_) throw engine::EngineError("the window cannot show parts of its picture");
  auto* display = static_cast<Display*>(display_);
  firstCopy = NextRequest(display);
  copyRefused = false;
  othersHandler = XSetErrorHandler(catchCopyErrors);
  double changed = 0;
  for (const ScreenBox& a : areas) changed += double(a.hi.x - a.lo.x) * double(a.hi.y - a.lo.y);
  if (changed > kMostOfTheWindow * double(window.x) * double(window.y)) {
    copy_(display_, drawable_, 0, 0, window.x, window.y);
  } else {
    for (const ScreenBox& a : areas) {
      glm::ivec2 lo = glm::max(a.lo, glm::ivec2(0)), hi = glm::min(a.hi, window);
      if (hi.x > lo.x && hi.y > lo.y) copy_(display_, drawable_, lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
    }
  }
  // Waits for the copies' answers, so that a refusal is known here.
  XSync(display, False);
  XSetErrorHandler(othersHandler);
  return !copyRefused;
#else
  (void)areas;
  (void)window;
  throw engine::EngineError("the window cannot show parts of its picture");
#endif
}

}  // namespace desktop
