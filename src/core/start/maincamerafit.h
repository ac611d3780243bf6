// Fits the house's canvas to the screen: wide screens widen the play room and match the
// canvas by height, narrower ones by width. A resized window is fitted again.
#pragma once
#include <string>

#include "engine/core/component.h"

namespace mp {

class maincamerafit : public engine::Component {
  MP_COMPONENT(maincamerafit)
 public:
  engine::Object* playroom = nullptr;
  // Held for the scene; nothing reads them.
  engine::Object* UI1 = nullptr;
  engine::Object* UI2 = nullptr;
  engine::Object* UI3 = nullptr;
  engine::Object* UI4 = nullptr;

  void configure(const engine::Fields& f) override;
  void awake() override;
  void start() override;
  void onScreenSizeChanged() override;

 private:
  void fit();

  std::string playroomPath_;
  // The play room's own scale, for a screen no longer wide enough to widen it.
  glm::vec3 playroomScale_{1.0f};
  std::string uiPaths_[4];
};

}  // namespace mp
