// A group of foam bubbles on one area of the kitten's body. The sponge raises them, the
// shower's water washes them off, and the head's group can be shaken off.
#pragma once
#include <vector>

#include "engine/core/component.h"

namespace mp {

class bathepaomo : public engine::Component {
  MP_COMPONENT(bathepaomo)

 public:
  // The group on the kitten's head; its bubbles are counted apart.
  static constexpr const char* kHeadGroup = "paomop_";
  // How much a bubble grows or shrinks each second, and the sizes it passes.
  static constexpr float kPulseRate = 0.6f;
  static constexpr float kNewSize = 0.7f;
  static constexpr float kSwollen = 1.2f;
  static constexpr float kSettled = 1.0f;

  void awake() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onParticleHit(engine::Object& emitter) override;

  // Hides every bubble of the group; the bath's counts stay.
  void DestroyPaoPao();
  // The head's group starts shaking its bubbles off.
  void ClearPaoPao();

  bool isHead() const;
  const std::vector<engine::Object*>& paomos() const { return paomos_; }
  int visibleCount() const;
  bool isshow = false;   // new bubbles are swelling
  bool isclose = false;  // water has hit the group
  bool isclear = false;  // the head's bubbles are being shaken off

 private:
  void sponged();
  void washed();
  void pulse(float step);
  void shakeOff(float step);
  void showCount();

  std::vector<engine::Object*> paomos_;
  engine::Object* _GameData = nullptr;
  engine::Object* _MainGame = nullptr;
  engine::Object* paopao = nullptr;  // the foam on the tub's water
};

}  // namespace mp
