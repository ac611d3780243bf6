// A slider: a value between min and max shown by a fill rect; the player may press or
// drag along it while it is interactable.
#pragma once
#include <string>

#include "engine/ui/button.h"

namespace engine {

class Slider : public Selectable, public PointerHandler, public DragHandler, public ObjectWatcher {
  MP_COMPONENT(Slider)
 public:
  void configure(const Fields& f) override;
  void awake() override;

  float value() const { return value_; }
  // Kept within min..max (rounded with wholeNumbers); listeners hear real changes.
  void setValue(float v);
  float normalizedValue() const;
  void setNormalizedValue(float n);
  // The fill rect (a child path) stretches from the left to the value.
  void setFillRect(Object* fill);
  Object* fillRect() const { return fill_; }

  void onDestroy() override;
  void objectGone(Object& o) override;
  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  UiEvent<float> onValueChanged;

 private:
  void applyFill();
  void setFromScreen(glm::vec2 p);
  float value_ = 0.0f;
  std::string fillPath_;
  Object* fill_ = nullptr;
};

}  // namespace engine
