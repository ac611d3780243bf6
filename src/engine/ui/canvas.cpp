/*
 * Reads and checks the settings of the interface's containers, keeps enabled canvases listed with
 * the event system and computes the factor from canvas units to pixels. Canvas::scaleFactor passes
 * the current screen size to the scaler on each call, so a resize needs no update step. The group
 * and masks only hold settings.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"

namespace engine {

MP_REGISTER_COMPONENT(Canvas)
MP_REGISTER_COMPONENT(CanvasScaler)
MP_REGISTER_COMPONENT(CanvasGroup)
MP_REGISTER_COMPONENT(Mask)
MP_REGISTER_COMPONENT(RectMask2D)

void Canvas::configure(const Fields& f) { sortingOrder = f.get("sortingOrder", sortingOrder); }
void Canvas::onEnable() { world().events().addCanvas(*this); }
// The event system keeps a raw pointer to the canvas, so each enable needs this counterpart.
void Canvas::onDisable() { world().events().removeCanvas(*this); }

float Canvas::scaleFactor() const {
  const CanvasScaler* s = object().get<CanvasScaler>();
  if (!s || !s->enabled()) return 1.0f;
  return s->scaleFactorFor(glm::vec2(world().screenSize()));
}

void CanvasScaler::configure(const Fields& f) {
  std::string m = f.get("mode", std::string("scaleWithScreenSize"));
  if (m == "scaleWithScreenSize")
    mode = Mode::ScaleWithScreenSize;
  else if (m == "constantPixelSize")
    mode = Mode::ConstantPixelSize;
  else
    f.fail("mode", "must be \"scaleWithScreenSize\" or \"constantPixelSize\"");
  referenceResolution = f.get("referenceResolution", referenceResolution);
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0)
    f.fail("referenceResolution", "must be positive in both directions");
  matchWidthOrHeight = f.get("matchWidthOrHeight", matchWidthOrHeight);
  if (matchWidthOrHeight < 0 || matchWidthOrHeight > 1) f.fail("matchWidthOrHeight", "must lie between 0 and 1");
  scaleFactor = f.get("scaleFactor", scaleFactor);
  if (scaleFactor <= 0) f.fail("scaleFactor", "must be positive");
}

float CanvasScaler::scaleFactorFor(glm::vec2 screen) const {
  if (mode == Mode::ConstantPixelSize) return scaleFactor;
  // The logarithm of a zero or negative ratio is not finite. The fields are public, so the
  // reference is checked here as well as in configure.
  if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  // Blending in log space keeps a screen twice as wide and half as high at scale 1.
  float lw = std::log2(screen.x / referenceResolution.x);
  float lh = std::log2(screen.y / referenceResolution.y);
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // With a 1920x1080 reference and a 3840x1080 screen, lw is 1 and lh is 0: a match of 0 gives 2,
  // 1 gives 1 and 0.5 gives about 1.41.
  return std::exp2(lw + (lh - lw) * m);
}

void CanvasGroup::configure(const Fields& f) {
  alpha = f.get("alpha", alpha);
  if (alpha < 0 || alpha > 1) f.fail("alpha", "must lie between 0 and 1");
  interactable = f.get("interactable", interactable);
  blocksRaycasts = f.get("blocksRaycasts", blocksRaycasts);
  ignoreParentGroups = f.get("ignoreParentGroups", ignoreParentGroups);
}

void Mask::configure(const Fields& f) { showMaskGraphic = f.get("showMaskGraphic", showMaskGraphic); }

}  // namespace engine
