// The kitten's animator wrapper on "GameData": plays states by name on the kitten's
// animator, answers what the kitten is doing, and shows its wishes.
#pragma once
#include <string>

#include "engine/core/component.h"

namespace engine {
class Animator;
}

namespace mp {

class PlayerSound;

class AnimationController : public engine::Component {
  MP_COMPONENT(AnimationController)

 public:
  AnimationController();
  ~AnimationController() override;
  static AnimationController* inst;

  void awake() override;
  void onDestroy() override;

  // The wish now shown; a latch that other features clear after their own animation.
  int special_state = 0;
  engine::Object* _MainGame = nullptr;
  engine::Object* Cat = nullptr;        // "AllGameObject/Cat" below "MainGame"
  engine::Animator* CatAnim = nullptr;  // the animator on the kitten
  PlayerSound* mPlayerSound = nullptr;  // the kitten's named voices, on the kitten

  void play(const std::string& actname);
  bool isplaying(const std::string& aniname) const;
  bool isIdle() const;
  bool isStateOn(const std::string& state) const;
  bool isAnimaType(const std::string& name) const;
  void SetBoolFinish(bool finish);
  // The trampoline's bounce, and the highlight of its button.
  void SetBengId(int bid);
  void GoToSpecialState(int special);
  void CatWantBox(int stateid);
  // The kitten's clips all live on its animator, so this plays the state of that name.
  void PlayAnimatoin(const std::string& aniName);

  // The last queried state of layer 0.
  struct StateInfo {
    std::string name, tag;
    float normalizedTime = 0;
  };
  const StateInfo& stateinfo() const { return stateinfo_; }

 private:
  const StateInfo& query() const;
  mutable StateInfo stateinfo_;
};

}  // namespace mp
