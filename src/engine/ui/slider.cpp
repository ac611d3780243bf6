/*
 * Turns a press or drag into a value and the value into the width of a fill rect. The pointer's
 * place across the slider becomes a fraction, then a value that setValue limits and compares
 * before it moves the fill and calls the listeners. Loading goes round setValue: configure stores
 * the value and awake draws it, so no listener hears the starting value.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_layout.h"

namespace engine {

MP_REGISTER_COMPONENT(Slider)

void Slider::configure(const Fields& f) {
  interactable = f.get("interactable", interactable);
  minValue = f.get("minValue", minValue);
  maxValue = f.get("maxValue", maxValue);
  if (maxValue < minValue) f.fail("maxValue", "must not be below minValue");
  wholeNumbers = f.get("wholeNumbers", wholeNumbers);
  value_ = f.get("value", minValue);
  if (value_ < minValue || value_ > maxValue) f.fail("value", "must lie between minValue and maxValue");
  fillPath_ = f.get("fillRect", fillPath_);
}

void Slider::awake() {
  if (!fillPath_.empty()) {
    setFillRect(object().find(fillPath_));
    if (!fill_) world().reportError(describe() + ": fill rect \"" + fillPath_ + "\" is not below the slider");
  }
  applyFill();
}

void Slider::setFillRect(Object* fill) {
  fill_ = fill;
  // The watch brings objectGone, which clears fill_ so that applyFill never writes through a
  // pointer to a destroyed object.
  if (fill) world().events().watch(*this, *this);
  applyFill();
}

void Slider::onDestroy() { world().events().unwatch(*this); }

void Slider::objectGone(Object& o) {
  if (fill_ == &o) fill_ = nullptr;
}

void Slider::setValue(float v) {
  v = std::clamp(v, minValue, maxValue);
  if (wholeNumbers) v = std::round(v);
  // With whole numbers from 0 to 10, dragging from 0.52 to 0.54 gives 5 both times, so listeners
  // are not called again.
  if (v == value_) return;
  value_ = v;
  applyFill();
  onValueChanged.invoke(*this, value_);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero; it counts as 0.
  if (maxValue <= minValue) return 0.0f;
  return (value_ - minValue) / (maxValue - minValue);
}

void Slider::setNormalizedValue(float n) { setValue(minValue + std::clamp(n, 0.0f, 1.0f) * (maxValue - minValue)); }

void Slider::applyFill() {
  if (!fill_) return;
  fill_->makeRect();
  RectTransform& r = fill_->rect();
  r.anchorMin.x = 0.0f;
  r.anchorMax.x = normalizedValue();
}

void Slider::setFromScreen(glm::vec2 p) {
  if (!isInteractable()) return;
  RectLayout l = layoutOf(object());
  glm::vec2 local = l.screenToLocal(p);
  float w = l.size.x;
  if (w <= 0) return;
  setNormalizedValue((local.x - l.localMin().x) / w);
}

void Slider::onPointerDown(const PointerEvent& e) { setFromScreen(e.position); }
void Slider::onDrag(const PointerEvent& e) { setFromScreen(e.position); }

}  // namespace engine
