// The house's doors: the fridge with its two doors, the double door from the living room
// to the play room, and a single door. Each turns toward its open pose by a spherical
// step a frame and stops once the two compare equal.
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/component.h"

namespace mp {

// The fridge in the kitchen. Its door and pose objects are named below its own object.
class openthedoor : public engine::Component {
  MP_COMPONENT(openthedoor)
 public:
  openthedoor();
  void configure(const engine::Fields& f) override;
  void awake() override;
  void update() override;

  // The fridge opens and the kitten takes a look inside; the treat comes as the lower
  // door shuts again.
  void OpenIceDownDoor();
  void OpenIceUpDoor();
  void CloseIceUpDoor();
  void CloseIceDownDoor();

  engine::Object* IceUpDoor = nullptr;
  engine::Object* IceDownDoor = nullptr;
  engine::Object* IcetargetUpPosition = nullptr;
  engine::Object* IcerestUpPosition = nullptr;
  engine::Object* IcetargetDownPosition = nullptr;
  engine::Object* IcerestDownPosition = nullptr;
  glm::quat IceDtargetRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat IceDrestRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool IsIceUpDoor = false, IsIceUpOpen = false, IsIceUpClose = false;
  bool IsIceDownDoor = false, IsIceDownOpen = false, IsIceDownClose = false;

 private:
  std::string paths_[6];
};

// The double door to the play room, on "GameData". Its leaves and poses are paths from a
// root ("MainGame/...").
class OpenLivingDoor : public engine::Component {
  MP_COMPONENT(OpenLivingDoor)
 public:
  OpenLivingDoor();
  void configure(const engine::Fields& f) override;
  void awake() override;
  void update() override;

  // Both leaves start opening; both snap shut and stop.
  void OpenDoor();
  void RestDoor();

  engine::Object* LivingDoor = nullptr;
  engine::Object* LivingDoor1 = nullptr;
  engine::Object* targetRotation = nullptr;
  engine::Object* targetRotation1 = nullptr;
  engine::Object* restRotation = nullptr;
  engine::Object* restRotation1 = nullptr;
  bool isopen = false, isopen1 = false;

 private:
  std::string paths_[6];
};

// A single door on its own object, between the poses "door_open" and "door_close" of the
// living room (paths below "MainGame", which a scene may name otherwise: the fridge's ice
// box names its own).
class OpenIceDoor : public engine::Component {
  MP_COMPONENT(OpenIceDoor)
 public:
  OpenIceDoor();
  void configure(const engine::Fields& f) override;
  void awake() override;
  void update() override;

  void OpenDoor();
  void RestDoor();
  // A tap on the door: a shut door opens, an open one (or one on its way) snaps shut.
  void Tapped();
  bool shut() const;

  glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Object* _MainGame = nullptr;
  bool isopen = false;

 private:
  std::string openPath_ = "living_room/keting/door_open";
  std::string closePath_ = "living_room/keting/door_close";
};

// A flower that chimes and pays on its cool-down when its clip says it was touched.
class FlowerScript : public engine::Component {
  MP_COMPONENT(FlowerScript)
 public:
  FlowerScript();
  void Touched();
};

}  // namespace mp
