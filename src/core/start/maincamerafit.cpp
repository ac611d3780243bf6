// The canvas fit of the house.
#include "core/start/maincamerafit.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace mp {

// Fits the house to the screen through two separate settings, the play room's scale and the side
// the canvas scaler matches. The paths read here are resolved in awake(); start() and later size
// changes then call fit() only while the screen has a size.
void maincamerafit::configure(const engine::Fields& f) {
  playroomPath_ = f.require("playroom").get<std::string>();
  const char* names[4] = {"UI1", "UI2", "UI3", "UI4"};
  for (int i = 0; i < 4; ++i) uiPaths_[i] = f.get(names[i], std::string());
}

void maincamerafit::awake() {
  playroom = &world().at(playroomPath_);
  // Saved before fit() first overwrites it, so a window narrowed to 1920 or less gets its own
  // scale back.
  playroomScale_ = playroom->localScale();
  engine::Object** uis[4] = {&UI1, &UI2, &UI3, &UI4};
  for (int i = 0; i < 4; ++i)
    if (!uiPaths_[i].empty()) *uis[i] = &world().at(uiPaths_[i]);
}

void maincamerafit::start() {
  if (world().screenSize().x <= 0 || world().screenSize().y <= 0) {
    world().reportError(describe() + ": the screen has no size; the canvas keeps its fit");
    return;
  }
  fit();
}

// A window shrunk to nothing (minimised) shows nothing to fit; its old fit waits.
void maincamerafit::onScreenSizeChanged() {
  if (world().screenSize().x > 0 && world().screenSize().y > 0) fit();
}

void maincamerafit::fit() {
  const glm::ivec2 screen = world().screenSize();
  const float W = static_cast<float>(screen.x), H = static_cast<float>(screen.y);
  playroom->localScale() = screen.x > 1920 ? glm::vec3(1.2f, 1.0f, 1.0f) : playroomScale_;
  auto* scaler = object().get<engine::CanvasScaler>();
  if (!scaler) {
    world().reportError(describe() + ": no CanvasScaler on this object to fit; add one beside maincamerafit");
    return;
  }
  // 1 matches by height, 0 by width. 1920x1080 is exactly 16:9 and gives 1; 2560x1600 is 1.6 and
  // gives 0, although its width still widens the play room.
  scaler->matchWidthOrHeight = (W / H >= 16.0f / 9.0f) ? 1.0f : 0.0f;
}

}  // namespace mp

using mp::maincamerafit;
MP_REGISTER_COMPONENT(maincamerafit)
