// The kitten's animator wrapper on "GameData": plays states by name on the kitten's
// animator, answers what the kitten is doing, and shows its wishes.
#pragma once
#include <string>

#include "engine/core/component.h"

namespace engine {
class Animator;
}

namespace mp {

class AnimationController : public engine::Component {
  MP_COMPONENT(AnimationController)

 public:
  ~AnimationController() override;
  static AnimationController* inst;

  void awake() override;
  void onDestroy() override;

  // The wish now shown; a latch that other features clear after their own animation.
  int special_state = 0;
  engine::Object* Cat = nullptr;        // "AllGameObject/Cat" below "MainGame"
  engine::Animator* CatAnim = nullptr;  // the animator on the kitten

  void play(const std::string& actname);
  bool isplaying(const std::string& aniname) const;
  bool isIdle() const;
  bool isStateOn(const std::string& state) const;
  void GoToSpecialState(int special);
  void CatWantBox(int stateid);
};

}  // namespace mp
