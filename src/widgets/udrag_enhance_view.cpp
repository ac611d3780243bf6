// Drags on carousel entries.
#include "widgets/udrag_enhance_view.h"

#include "engine/ui/button.h"
#include "widgets/enhance_scroll_view.h"

namespace mp {

// Only sideways movement reaches the carousel, and SetScrollView has to run first: until then both
// pointers are null and the handlers do nothing.
void UDragEnhanceView::SetScrollView(EnhanceScrollView* view) {
  enhanceScrollView = view;
  clickbtn = object().get<engine::Button>();
}

void UDragEnhanceView::onBeginDrag(const engine::PointerEvent&) {
  if (clickbtn) clickbtn->setEnabled(false);
}

void UDragEnhanceView::onDrag(const engine::PointerEvent& e) {
  if (enhanceScrollView && e.delta.x != 0.0f) enhanceScrollView->OnDragEnhanceViewMove(e.delta.x);
}

void UDragEnhanceView::onEndDrag(const engine::PointerEvent&) {
  // The snap begins first, so the carousel already refuses new selections when the button works
  // again.
  if (enhanceScrollView) enhanceScrollView->OnDragEnhanceViewEnd();
  if (clickbtn) clickbtn->setEnabled(true);
}

}  // namespace mp

using mp::UDragEnhanceView;
MP_REGISTER_COMPONENT(UDragEnhanceView)
