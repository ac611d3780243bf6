// The item bar's slide on the canvas object "toolbar": up into view with its down button
// showing, or down out of the way with its up button showing.
#pragma once
#include "engine/core/component.h"
#include "engine/tween/tween_system.h"

namespace mp {

class toolbarmove : public engine::Component {
  MP_COMPONENT(toolbarmove)
 public:
  toolbarmove();
  void awake() override;

  void MoveUp();
  void MoveDown();
  void SetSpriteState();
  void SetToolbarUp();

  engine::Object* UpBtn = nullptr;
  engine::Object* DownBtn = nullptr;
  engine::Tween mTween;

 private:
  void bindParts();
  void slideTo(float y, bool upShown);
  bool bound_ = false;
};

}  // namespace mp
