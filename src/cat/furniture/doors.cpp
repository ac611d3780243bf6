// The doors' turns, the fridge's open-and-shut with the kitten's look inside, and the
// flower's chime.
#include "cat/furniture/doors.h"

#include <algorithm>

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "cat/house_paths.h"
#include "cat/kitten_house.h"
#include "cat/kitten_ops.h"
#include "cat/rooms/rooms_internal.h"
#include "cat/rooms/rooms_ops.h"
#include "core/game_root.h"
#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "media/audio/audio_controller.h"
#include "media/audio/sound_ids.h"

namespace mp {

namespace {
// Seconds from opening to the start of shutting. With both doors opened at 0 s, the upper one
// starts to shut at 3 s, which also frees the kitten, and the lower one at 6 s, which brings the
// treat.
constexpr double kUpDoorCloses = 3.0;
constexpr double kDownDoorCloses = 6.0;
constexpr float kFlowerSoundStay = 3.0f;

// One frame's turn of a door toward a pose; true on arrival.
bool turnLocal(engine::Object& door, const glm::quat& target, double dt) {
  // Each frame covers a share of the angle still left, so the door slows as it nears the pose. At
  // dt = 0.02 the share is 0.06: of 90 degrees the first frame turns 5.4, the next about 5.1. The
  // cap at 1 keeps a long frame (dt above 1/3 s) from swinging past the pose.
  door.localRotation() = glm::slerp(door.localRotation(), target, static_cast<float>(std::min(1.0, 3.0 * dt)));
  return engine::sameRotation(door.localRotation(), target);
}

// The same step on world rotations, for doors whose pose objects need not share the door's parent.
// The fridge compares local rotations instead.
bool turnWorld(engine::Object& door, const glm::quat& target, double dt) {
  door.setRotation(glm::slerp(door.rotation(), target, static_cast<float>(std::min(1.0, 3.0 * dt))));
  return engine::sameRotation(door.rotation(), target);
}

engine::Object& requirePath(const engine::Component& c, engine::Object& base, const std::string& path,
                            const char* field) {
  if (path.empty()) throw engine::EngineError(c.describe() + ": the field " + field + " names no object");
  return base.at(path);
}

CatController& kittenController(const engine::Component& c) {
  if (CatController* cat = c.world().at("GameData").get<CatController>()) return *cat;
  throw engine::EngineError(c.describe() + ": \"GameData\" has no CatController for the fridge to tell");
}
}  // namespace

// ---------------------------------------------------------------------------------------
// The fridge
// ---------------------------------------------------------------------------------------

openthedoor::openthedoor() {
  // Opening schedules the two closing operations by name through invoke, so they must be bound
  // here.
  bind(ops::kOpenIceDownDoor, [this] { OpenIceDownDoor(); });
  bind(ops::kOpenIceUpDoor, [this] { OpenIceUpDoor(); });
  bind(ops::kCloseIceUpDoor, [this] { CloseIceUpDoor(); });
  bind(ops::kCloseIceDownDoor, [this] { CloseIceDownDoor(); });
}

// Only the paths are stored here. A field left out becomes an empty path, which awake reports by
// the field's name.
void openthedoor::configure(const engine::Fields& f) {
  const char* names[6] = {"IceUpDoor",         "IceDownDoor",           "IcetargetUpPosition",
                          "IcerestUpPosition", "IcetargetDownPosition", "IcerestDownPosition"};
  for (int i = 0; i < 6; ++i) paths_[i] = f.get(names[i], "");
}

void openthedoor::awake() {
  const char* names[6] = {"IceUpDoor",         "IceDownDoor",           "IcetargetUpPosition",
                          "IcerestUpPosition", "IcetargetDownPosition", "IcerestDownPosition"};
  // Slots, names and paths_ are matched by index, so the three lists must keep one order.
  // IcerestDownPosition comes last because update takes it as proof that the other five were found
  // too.
  engine::Object** slots[6] = {&IceUpDoor,         &IceDownDoor,           &IcetargetUpPosition,
                               &IcerestUpPosition, &IcetargetDownPosition, &IcerestDownPosition};
  for (int i = 0; i < 6; ++i) *slots[i] = &requirePath(*this, object(), paths_[i], names[i]);
  // The lower door's poses are copied once, while update reads the upper door's from their objects
  // each frame. Moving a lower pose object later therefore changes nothing.
  IceDtargetRotation = IcetargetDownPosition->localRotation();
  IceDrestRotation = IcerestDownPosition->localRotation();
  // Reached only when all six objects were found, so a fridge that failed above does not register
  // itself.
  kittenController(*this).opendoors = this;
}

void openthedoor::OpenIceDownDoor() {
  // IsIceDownDoor stays true from here until the door has turned fully shut, so a repeated call
  // cannot restart the clips or schedule a second treat.
  if (IsIceDownDoor) return;
  IsIceDownDoor = IsIceDownOpen = true;
  playGameSound(world(), sound::kFridgeOpen);
  // State 103 falls to the controller's default case, which handles no touch or walk. It is set
  // here as well because OpenIceUpDoor returns early when the upper door is already open.
  kittenController(*this).CatStateAnima = 103;
  rooms::kittenAnimation(describe()).play("PlayIce");
  OpenIceUpDoor();
  kitten::mainGame(*this).at(paths::kFridgeInside).require<engine::Animator>().play("playice", 0, 0.0f);
  invoke(ops::kCloseIceDownDoor, kDownDoorCloses);
}

void openthedoor::OpenIceUpDoor() {
  if (IsIceUpDoor) return;
  kittenController(*this).CatStateAnima = 103;
  IsIceUpDoor = IsIceUpOpen = true;
  playGameSound(world(), sound::kFridgeOpen);
  invoke(ops::kCloseIceUpDoor, kUpDoorCloses);
}

// Raises the flag that makes update turn the door back. The kitten is free as the turn starts, not
// when it ends.
void openthedoor::CloseIceUpDoor() {
  IsIceUpClose = true;
  kittenController(*this).CatStateAnima = 0;
  playGameSound(world(), sound::kFridgeClose);
}

void openthedoor::CloseIceDownDoor() {
  kitten::houseRoot(*this).GotIceBoxReward();
  IsIceDownClose = true;
  playGameSound(world(), sound::kFridgeClose);
}

void openthedoor::update() {
  // A fridge whose doors could not be found was reported as it was made; it stays shut.
  if (!IcerestDownPosition) return;
  const double dt = world().time().deltaTime;
  if (IsIceUpOpen && turnLocal(*IceUpDoor, IcetargetUpPosition->localRotation(), dt)) IsIceUpOpen = false;
  // Arrival clears IsIceUpDoor along with the closing flag, and only then can the upper door be
  // opened again. The lower door follows the same rule.
  if (IsIceUpClose && turnLocal(*IceUpDoor, IcerestUpPosition->localRotation(), dt)) IsIceUpClose = IsIceUpDoor = false;
  if (IsIceDownOpen && turnLocal(*IceDownDoor, IceDtargetRotation, dt)) IsIceDownOpen = false;
  if (IsIceDownClose && turnLocal(*IceDownDoor, IceDrestRotation, dt)) IsIceDownClose = IsIceDownDoor = false;
}

// ---------------------------------------------------------------------------------------
// The double door to the play room
// ---------------------------------------------------------------------------------------

OpenLivingDoor::OpenLivingDoor() {
  // OpenIceDoor binds these same two names, so a caller by name need not know which kind of door
  // it has.
  bind(ops::kOpenLivingDoorOpen, [this] { OpenDoor(); });
  bind(ops::kOpenLivingDoorReset, [this] { RestDoor(); });
}

void OpenLivingDoor::configure(const engine::Fields& f) {
  const char* names[6] = {"LivingDoor",      "LivingDoor1",  "targetRotation",
                          "targetRotation1", "restRotation", "restRotation1"};
  for (int i = 0; i < 6; ++i) paths_[i] = f.get(names[i], "");
}

void OpenLivingDoor::awake() {
  const char* names[6] = {"LivingDoor",      "LivingDoor1",  "targetRotation",
                          "targetRotation1", "restRotation", "restRotation1"};
  // restRotation1 is filled last, so RestDoor and update test it alone to know that all six
  // objects are there.
  engine::Object** slots[6] = {&LivingDoor,      &LivingDoor1,  &targetRotation,
                               &targetRotation1, &restRotation, &restRotation1};
  for (int i = 0; i < 6; ++i) {
    if (paths_[i].empty()) throw engine::EngineError(describe() + ": the field " + names[i] + " names no object");
    *slots[i] = &world().at(paths_[i]);
  }
}

// Only raises the flags; update turns the leaves, and each stops on its own arrival.
void OpenLivingDoor::OpenDoor() { isopen = isopen1 = true; }

void OpenLivingDoor::RestDoor() {
  if (!restRotation1) return;  // its leaves could not be found, which was reported
  LivingDoor->setRotation(restRotation->rotation());
  LivingDoor1->setRotation(restRotation1->rotation());
  // Without clearing the flags, update would start opening the leaves again on the next frame.
  isopen = isopen1 = false;
}

void OpenLivingDoor::update() {
  if (!restRotation1) return;
  const double dt = world().time().deltaTime;
  if (isopen && turnWorld(*LivingDoor, targetRotation->rotation(), dt)) isopen = false;
  if (isopen1 && turnWorld(*LivingDoor1, targetRotation1->rotation(), dt)) isopen1 = false;
}

// ---------------------------------------------------------------------------------------
// A single door
// ---------------------------------------------------------------------------------------

OpenIceDoor::OpenIceDoor() {
  bind(ops::kOpenLivingDoorOpen, [this] { OpenDoor(); });
  bind(ops::kOpenLivingDoorReset, [this] { RestDoor(); });
}

// A field the scene leaves out keeps the default living room path.
void OpenIceDoor::configure(const engine::Fields& f) {
  openPath_ = f.get("door_open", openPath_);
  closePath_ = f.get("door_close", closePath_);
}

void OpenIceDoor::awake() {
  _MainGame = &kitten::mainGame(*this);
  // Both poses are kept as world rotations taken once, so later turns do not consult the pose
  // objects.
  targetRotation = _MainGame->at(openPath_).rotation();
  restRotation = _MainGame->at(closePath_).rotation();
}

void OpenIceDoor::OpenDoor() { isopen = true; }

void OpenIceDoor::RestDoor() {
  object().setRotation(restRotation);
  isopen = false;
}

// Both tests are needed: a door just told to open still stands at rest but has isopen set, and a
// fully open one has isopen cleared but stands elsewhere.
bool OpenIceDoor::shut() const { return !isopen && engine::sameRotation(object().rotation(), restRotation); }

void OpenIceDoor::Tapped() {
  if (shut()) {
    playGameSound(world(), sound::kFridgeOpen);
    OpenDoor();
  } else {
    playGameSound(world(), sound::kFridgeClose);
    RestDoor();
  }
}

// isopen means the door is still turning toward open, so it drops to false on arrival while the
// door stays open.
void OpenIceDoor::update() {
  if (isopen && turnWorld(object(), targetRotation, world().time().deltaTime)) isopen = false;
}

// ---------------------------------------------------------------------------------------
// The flower
// ---------------------------------------------------------------------------------------

FlowerScript::FlowerScript() {
  bind(ops::kFlowerTouched, [this] { Touched(); });
}

// No state is kept here: the chime is requested on each call, and the reward is left to the house.
void FlowerScript::Touched() {
  playGameSound(world(), sound::kFlower, kFlowerSoundStay);
  kitten::houseRoot(*this).GotFlowerReward();
}

MP_REGISTER_COMPONENT(openthedoor)
MP_REGISTER_COMPONENT(OpenLivingDoor)
MP_REGISTER_COMPONENT(OpenIceDoor)
MP_REGISTER_COMPONENT(FlowerScript)

}  // namespace mp
