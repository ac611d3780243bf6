/*
 * Brings up SDL with a GL 3.3 core window, then answers questions about that window in pixels.
 * With X11 support built in, the functions after open() reach through SDL to the Xlib display and
 * window, and do without them when the window runs on another driver. windowPixels is the base
 * measure: drawableSize takes the game's area out of it, and toEngine scales and flips window
 * positions by it. Sizes are asked for afresh on each call, so a resize leaves no stale value
 * here.
 */
#include "desktop/sdl_window.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cstdlib>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

#include "desktop/letterbox.h"

namespace desktop {

SdlWindow::~SdlWindow() {
  // The context goes before its window, and SDL itself last. The null checks cover an open() that
  // failed halfway, since its early returns leave the cleanup to this destructor.
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
}

bool SdlWindow::open(glm::ivec2 size, bool vsync, std::string& problem) {
  // Without a display SDL may fall back on drivers that show nothing to anyone; say so
  // instead of playing to an empty room.
  auto set = [](const char* v) { return std::getenv(v) && *std::getenv(v); };
  // A variable set to the empty string counts as unset. SDL_VIDEODRIVER alone is enough to go on,
  // so a driver named explicitly is tried even without a display.
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
    problem =
        "no display found (DISPLAY and WAYLAND_DISPLAY are not set); run it in a desktop session, under xvfb-run, "
        "or with --headless --script FILE";
    return false;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    problem =
        std::string("no window can be opened (") + SDL_GetError() + "); without a display run --headless --script FILE";
    return false;
  }
  // These must be set before SDL_CreateWindow, which picks the window's pixel format from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window = SDL_CreateWindow("Meadow Purrs", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    problem = std::string("the window cannot be opened: ") + SDL_GetError();
    return false;
  }
  context = SDL_GL_CreateContext(window);
  if (!context) {
    problem = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
    return false;
  }
  // Whether the swap really waits for the screen is seen from the frames (FramePacer).
  SDL_GL_SetSwapInterval(vsync ? 1 : 0);
  return true;
}

double SdlWindow::refreshHz() const {
  SDL_DisplayMode mode;
  int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  // SDL reports a rate of 0 when it is unspecified and a negative index on failure; both end at
  // 60.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
bool x11Window(SDL_Window* w, Display*& display, Window& window) {
  SDL_SysWMinfo info;
  // SDL reads the version in `info` to know which layout the caller was built with, so it is
  // filled in before the call.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  window = info.info.x11.window;
  return display != nullptr;
}

// Whether a window manager runs (it names itself on the root window).
bool windowManagerRuns(Display* display) {
  // True asks only for an existing atom: None means nobody has ever named it on this server, so
  // the property cannot be there.
  Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, left = 0;
  unsigned char* data = nullptr;
  // Success is also returned when the property does not exist, hence the count of items as well.
  bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                                  &items, &left, &data) == Success &&
               items > 0;
  if (data) XFree(data);
  return found;
}
#endif

}  // namespace

void setFullscreen(SDL_Window* window, bool on, SDL_Rect& windowed) {
  if (on) {
    // Saved before the switch, while the window still has its own place; the caller keeps the
    // rectangle until it passes `on` as false.
    SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
    SDL_GetWindowSize(window, &windowed.w, &windowed.h);
  }
  SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
#if defined(SDL_VIDEO_DRIVER_X11)
  Display* display = nullptr;
  Window xw = 0;
  if (!x11Window(window, display, xw) || windowManagerRuns(display)) return;
  SDL_Rect r = windowed;
  if (on) SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &r);
  // A rectangle never filled in is all zeros, and X rejects a window of zero size.
  if (r.w > 0 && r.h > 0)
    XMoveResizeWindow(display, xw, r.x, r.y, static_cast<unsigned>(r.w), static_cast<unsigned>(r.h));
  // Waits until the server has handled the move; False keeps the queued events for SDL to read.
  XSync(display, False);
#endif
}

glm::ivec2 windowPixels(SDL_Window* w) {
  int x = 0, y = 0;
  SDL_GL_GetDrawableSize(w, &x, &y);
#if defined(SDL_VIDEO_DRIVER_X11)
  // SDL takes a full screen for granted that the X server may not have given.
  Display* display = nullptr;
  Window xw = 0;
  XWindowAttributes a;
  if (x11Window(w, display, xw) && XGetWindowAttributes(display, xw, &a) && a.width > 0 && a.height > 0)
    return {a.width, a.height};
#endif
  return {x, y};
}

engine::PixelImage windowImage(SDL_Window* w) {
  engine::PixelImage img;
#if defined(SDL_VIDEO_DRIVER_X11)
  Display* display = nullptr;
  Window xw = 0;
  XWindowAttributes a;
  if (!x11Window(w, display, xw) || !XGetWindowAttributes(display, xw, &a) || a.width <= 0 || a.height <= 0) return img;
  // The X server gives back only a window that lies wholly on the screen (else it fails
  // the request, and Xlib ends the program).
  int rootX = 0, rootY = 0;
  Window child = 0;
  XTranslateCoordinates(display, xw, a.root, 0, 0, &rootX, &rootY, &child);
  XWindowAttributes root;
  // A window 800 wide at x 1200 on a root 1920 wide ends at 2000, so the image stays empty.
  if (a.map_state != IsViewable || !XGetWindowAttributes(display, a.root, &root) || rootX < 0 || rootY < 0 ||
      rootX + a.width > root.width || rootY + a.height > root.height)
    return img;
  XImage* x =
      XGetImage(display, xw, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  if (!x) return img;
  img.width = a.width;
  img.height = a.height;
  img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
  // The masks say where each colour lies in a pixel, whatever the display's depth.
  auto channel = [](unsigned long pixel, unsigned long mask) -> uint8_t {
    // An empty mask has no set bit, and the loop below would never end.
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    unsigned long top = mask >> shift;
    // Stretches the channel to 0..255: with mask 0xF800 the shift is 11 and top is 31, so 31 gives
    // 255 and 16 gives 131.
    return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / top);
  };
  for (int y = 0; y < img.height; ++y)
    for (int px = 0; px < img.width; ++px) {
      unsigned long p = XGetPixel(x, px, y);
      uint8_t* out = &img.rgba[(static_cast<size_t>(y) * img.width + px) * 4];
      out[0] = channel(p, x->red_mask);
      out[1] = channel(p, x->green_mask);
      out[2] = channel(p, x->blue_mask);
      out[3] = 255;
    }
  XDestroyImage(x);
#else
  (void)w;
#endif
  return img;
}

glm::ivec2 drawableSize(SDL_Window* w) { return gameArea(windowPixels(w)).size; }

glm::vec2 toEngine(SDL_Window* w, int x, int y) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(w, &ww, &wh);
  glm::vec2 d(windowPixels(w));
  // Pixels per window unit, above 1 on high-DPI screens; the max keeps a zero size from dividing.
  glm::vec2 k = d / glm::vec2(std::max(ww, 1), std::max(wh, 1));
  // With an 800x600 window of 1600x1200 pixels, (100, 50) becomes (200, 1100) before the area's
  // offset comes off. Positions outside the game's area are not clamped and may come out negative.
  return glm::vec2(x * k.x, d.y - y * k.y) - glm::vec2(gameArea(windowPixels(w)).offset);
}

}  // namespace desktop
