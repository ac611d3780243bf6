// The carousel entry with an image and a button.
#include "widgets/my_ugui_enhance_item.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace mp {

void MyUGUIEnhanceItem::OnStart() {
  rawImage = object().get<engine::RawImage>();
  uButton = object().get<engine::Button>();
  if (!uButton)
    throw engine::EngineError(describe() + ": a carousel entry needs a Button on the same object to be tapped");
  uButton->onClick.add([this] { OnClickEnhanceItem(); });
}

void MyUGUIEnhanceItem::SetItemDepth(float depthCurveValue, int /*depthFactor*/, float itemCount) {
  object().setSiblingIndex(static_cast<int>(depthCurveValue * itemCount));
}

void MyUGUIEnhanceItem::SetSelectState(bool /*isCenter*/) {
  // The carousel may ask before this entry started.
  if (!rawImage) rawImage = object().get<engine::RawImage>();
  if (rawImage) rawImage->color = glm::vec4(1.0f);
}

}  // namespace mp

using mp::MyUGUIEnhanceItem;
MP_REGISTER_COMPONENT(MyUGUIEnhanceItem)
