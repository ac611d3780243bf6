// Passes drags on a carousel entry to the carousel; the entry's button rests during a
// drag so that letting go is not also a tap.
#pragma once
#include "engine/core/component.h"
#include "engine/ui/pointer.h"

namespace engine {
class Button;
}

namespace mp {

class EnhanceScrollView;

class UDragEnhanceView : public engine::Component, public engine::DragHandler {
  MP_COMPONENT(UDragEnhanceView)
 public:
  EnhanceScrollView* enhanceScrollView = nullptr;
  engine::Button* clickbtn = nullptr;

  // Also takes the button of this object.
  void SetScrollView(EnhanceScrollView* view);

  void onBeginDrag(const engine::PointerEvent& e) override;
  void onDrag(const engine::PointerEvent& e) override;
  void onEndDrag(const engine::PointerEvent& e) override;
};

}  // namespace mp
