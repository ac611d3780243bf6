// The player's ship: it fires while the game runs, is hurt by enemies and rockets (then
// safe for a second), and follows the pointer while dragged inside the play area.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/pointer.h"

namespace mp {

class OuterSpace;

class Player : public engine::Component {
  MP_COMPONENT(Player)
 public:
  Player();
  void awake() override;
  void update() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;

  OuterSpace* outerspace = nullptr;
  int HurtTime = 0;  // 1 while it cannot be hurt again
  float FireTime = 0;

 private:
  void hurt();
  void recover();
  void setHurtBg(bool shown);
};

// The ship under the player's finger. Positions are taken in the play area's units: one
// unit is a hundred canvas units, the centre of the screen is 0.
class MiniUGUIDrag : public engine::Component, public engine::DragHandler {
  MP_COMPONENT(MiniUGUIDrag)
 public:
  void awake() override;
  void onBeginDrag(const engine::PointerEvent& e) override;
  void onDrag(const engine::PointerEvent& e) override;
  void onEndDrag(const engine::PointerEvent& e) override;

  bool isDrag = false;
  glm::vec3 offset{0.0f};
  engine::Object* rect = nullptr;
  OuterSpace* outerspace = nullptr;

  // The place for a target point: x inside -8 to 8 and y strictly inside -4.3 to 4.3,
  // each axis kept where it was when the target leaves its range.
  static glm::vec2 clampToArea(glm::vec2 current, glm::vec2 target);

 private:
  glm::vec3 pointerInArea(const engine::PointerEvent& e) const;
  void follow(const engine::PointerEvent& e);
};

// Dragging by a ray from the main view; the ship is moved by MiniUGUIDrag instead.
class PlayerBase : public engine::Component {
  MP_COMPONENT(PlayerBase)
 public:
  void update() override;
  bool isBeDraged = false;
  bool hit = false;
};

// The host's answer whether a native advert is ready, for the return panel.
class CallBackDFJ : public engine::Component {
  MP_COMPONENT(CallBackDFJ)
 public:
  CallBackDFJ();
  void IsNativeCallBack(const std::string& str);
  void ShowNativeAD();
};

}  // namespace mp
