/*
 * Fills images and raw images from their fields and checks the sprite name an image holds. The
 * name is stored as text and looked up in the world's resources at each use, so no pointer to a
 * sprite entry is kept. Configuring only stores the name; an unknown one is reported from awake or
 * a later setSprite.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

namespace engine {

MP_REGISTER_COMPONENT(Image)
MP_REGISTER_COMPONENT(RawImage)

void Graphic::configureGraphic(const Fields& f) {
  // The current value is the fallback, so an absent field leaves the member as it was.
  color = f.get("color", color);
  raycastTarget = f.get("raycastTarget", raycastTarget);
}

void Image::configure(const Fields& f) {
  configureGraphic(f);
  sprite_ = f.get("sprite", sprite_);
  // Unlike the other fields, imageType and fillMethod fall back to a fixed word, so configuring
  // without them sets Simple and Horizontal again.
  std::string t = f.get("imageType", std::string("simple"));
  if (t == "simple")
    type = Type::Simple;
  else if (t == "sliced")
    type = Type::Sliced;
  else if (t == "filled")
    type = Type::Filled;
  else
    f.fail("imageType", "must be \"simple\", \"sliced\" or \"filled\"");
  std::string m = f.get("fillMethod", std::string("horizontal"));
  if (m == "horizontal")
    fillMethod = FillMethod::Horizontal;
  else if (m == "vertical")
    fillMethod = FillMethod::Vertical;
  else if (m == "radial")
    fillMethod = FillMethod::Radial;
  else
    f.fail("fillMethod", "must be \"horizontal\", \"vertical\" or \"radial\"");
  fillOrigin = f.get("fillOrigin", fillOrigin);
  if (fillOrigin < 0 || fillOrigin > 3) f.fail("fillOrigin", "must be 0, 1, 2 or 3");
  fillClockwise = f.get("fillClockwise", fillClockwise);
  float amount = f.get("fillAmount", fillAmount_);
  if (amount < 0 || amount > 1) f.fail("fillAmount", "must lie between 0 and 1");
  fillAmount_ = amount;
  preserveAspect = f.get("preserveAspect", preserveAspect);
}

void Image::awake() { checkSprite(); }

bool Image::checkSprite() {
  if (sprite_.empty()) return true;
  if (world().resources().sprite(sprite_)) return true;
  // Only the last reported name is remembered: one bad name set twice in a row is reported once,
  // but bad names A, B, A give three reports.
  if (reported_ != sprite_) {
    reported_ = sprite_;
    world().reportError(describe() + ": unknown sprite \"" + sprite_ + "\" (is it listed in content/sprites/?)");
  }
  return false;
}

void Image::setSprite(std::string name) {
  sprite_ = std::move(name);
  checkSprite();
}

const SpriteInfo* Image::spriteInfo() const {
  if (sprite_.empty()) return nullptr;
  return world().resources().sprite(sprite_);
}

void Image::setNativeSize() {
  if (sprite_.empty()) {
    world().reportError(describe() + ": setNativeSize without a sprite");
    return;
  }
  const SpriteInfo* info = world().resources().sprite(sprite_);
  if (!info) {
    // Once per name: an animation resizes on every frame.
    if (reportedSize_ == sprite_) return;
    reportedSize_ = sprite_;
    world().reportError(describe() + ": setNativeSize: unknown sprite \"" + sprite_ +
                        "\" (is it listed in content/sprites/?)");
    return;
  }
  object().makeRect();
  RectTransform& r = object().rect();
  // childLayout makes the size from the anchor span plus sizeDelta; with the span closed to zero,
  // sizeDelta is the whole size whatever the parent measures.
  r.anchorMax = r.anchorMin;
  r.sizeDelta = info->size;
}

void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void RawImage::configure(const Fields& f) {
  configureGraphic(f);
  texture = f.get("texture", texture);
  uvRect = f.get("uvRect", uvRect);
}

}  // namespace engine
