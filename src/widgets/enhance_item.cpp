// The carousel entry's base behaviour.
#include "widgets/enhance_item.h"

#include "widgets/enhance_scroll_view.h"

namespace mp {

void EnhanceItem::awake() {
  mTrs = &object();
  OnAwake();
}

void EnhanceItem::start() { OnStart(); }

void EnhanceItem::UpdateScrollViewItems(float xValue, float depthCurveValue, int depthFactor, float itemCount,
                                        float yValue, float scaleValue) {
  engine::Object& o = mTrs ? *mTrs : object();
  o.localPosition() = {xValue, yValue, 1.0f};
  // Rects add the local position to their anchored one, so entries keep theirs at 0.
  SetItemDepth(depthCurveValue, depthFactor, itemCount);
  o.localScale() = {scaleValue, scaleValue, 1.0f};
}

void EnhanceItem::OnClickEnhanceItem() {
  if (auto* view = EnhanceScrollView::GetInstance()) view->SetHorizontalTargetItemIndex(this);
}

}  // namespace mp

using mp::EnhanceItem;
MP_REGISTER_COMPONENT(EnhanceItem)
