// One 3D coin: it hovers out of the furniture that paid it, then arcs to the gold
// counter when tapped or by itself after 3 s, and refreshes the balances as it lands.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace mp {

class gotgold : public engine::Component {
  MP_COMPONENT(gotgold)
 public:
  gotgold();
  void awake() override;
  void update() override;
  void lateUpdate() override;

  engine::Object* endposition = nullptr;  // "MainGame/AllGameObject/living_room/end"
  glm::vec3 midposition{0.0f};            // the hover point
  bool isshowgold = false;                // flying to the hover point
  bool isgotgold = false;                 // the collect-by-itself timer runs
  bool isgotgoldmid = false;              // flying to the counter
  bool istouched = false;
  float gotgoldtime = 0;
  int centory = 0;                         // how deep the arc dips (0 means 2)
  engine::Object* effecttuowei = nullptr;  // the trail
  engine::Object* UIRoot = nullptr;

  void ShowGold(glm::vec3 GoldPosition, glm::vec3 MidGoldPosition);
  void TouchGold();
  void GotGoldSound();

  // How long an untouched coin waits before it flies by itself.
  static constexpr float kWaitSeconds = 3.0f;

 private:
  void spin();
  void arcToCounter(float dt);
  void HideGoldEffect();
  bool colliderOff_ = false;
};

}  // namespace mp
