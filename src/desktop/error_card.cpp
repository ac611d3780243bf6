#include "desktop/error_card.h"

#include <chrono>

#include "desktop/gl_renderer.h"
#include "desktop/overlay.h"
#include "desktop/sdl_window.h"
#include "engine/core/world.h"
#include "engine/render/png_file.h"

namespace desktop {

void showCardAndWait(SDL_Window* window, Font& font, const std::string& title, const std::string& body,
                     const std::string& closeLabel, const DesktopArgs& args) {
  using Clock = std::chrono::steady_clock;
  engine::World bare;
  FontGlyphMetrics metrics(font);
  Overlay overlay(metrics);
  GlRenderer renderer(bare, font);
  overlay.dialog(title, body, {{closeLabel, nullptr}});
  auto shotAt = Clock::now() + std::chrono::duration<double>(args.after);
  bool shot = false;
  while (overlay.modal()) {
    engine::DrawList list;
    list.screen = drawableSize(window);
    overlay.draw(list);
    renderer.setWindowPixels(windowPixels(window));
    // Drawn whole each time: the card redraws only now and then, for a window manager
    // that lost the picture.
    renderer.redrawAll();
    renderer.drawFrame(list);
    if (!args.screenshot.empty() && !shot) {
      engine::writePng(args.screenshot, renderer.readScreen());
      shot = true;
    }
    SDL_GL_SwapWindow(window);
    if (shot && Clock::now() >= shotAt) break;
    // Nothing moves on the card: it is drawn again only when something happens (or now
    // and then, for a window manager that lost the picture).
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, 250)) continue;
    do {
      if (e.type == SDL_QUIT) overlay.back();
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) overlay.back();
      if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT)
        overlay.click(toEngine(window, e.button.x, e.button.y), drawableSize(window));
    } while (SDL_PollEvent(&e));
  }
}

}  // namespace desktop
