// A carousel entry drawn as a raw image with a button: a tap asks for the centre, the
// depth becomes the drawing order among the entries.
#pragma once
#include "widgets/enhance_item.h"

namespace engine {
class Button;
class RawImage;
}  // namespace engine

namespace mp {

class MyUGUIEnhanceItem : public EnhanceItem {
  MP_COMPONENT(MyUGUIEnhanceItem)
 public:
  engine::Button* uButton = nullptr;
  engine::RawImage* rawImage = nullptr;

  void OnStart() override;
  void SetItemDepth(float depthCurveValue, int depthFactor, float itemCount) override;
  void SetSelectState(bool isCenter) override;
};

}  // namespace mp
