// The sponge and the shower head: pressed, they follow the pointer each physics step; let
// go, they go back to their rest poses and the shower's water stops.
#include "cat/bathing/bath_tools.h"

#include <algorithm>

#include "cat/house_paths.h"
#include "cat/kitten_house.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "media/audio/audio_controller.h"
#include "media/audio/sound_ids.h"

namespace mp {

namespace {

// Moves a bath tool while it is held and returns it to its rest pose when let go. update() starts
// the drag on a press, fixedUpdate() passes each followed point to the tool's own carry(), and
// release() ends the drag from either of them. configure() has to come before awake(), which looks
// up the objects by the paths read there. The shower also keeps isopenwater, so its sound starts
// and stops once per drag.
AudioController& soundDesk(const engine::Component& tool) {
  if (!AudioController::inst)
    throw engine::EngineError(tool.describe() + ": the shower's water has no AudioController to sound on");
  return *AudioController::inst;
}

}  // namespace

void BathTool::configure(const engine::Fields& f) {
  fixedpositionPath_ = f.get("fixedposition", fixedpositionPath_);
  depthOffset = f.get("depthOffset", depthOffset);
}

engine::Object& BathTool::named(const std::string& path, const char* field) const {
  if (path.empty()) throw engine::EngineError(describe() + ": the field \"" + field + "\" names no object");
  engine::Object* o = world().find(path);
  if (!o) throw engine::EngineError(describe() + ": \"" + field + "\" names \"" + path + "\", which the scene lacks");
  return *o;
}

void BathTool::awake() {
  _trans = &object();
  _MainGame = &kitten::mainGame(*this);
  fixedposition = &named(fixedpositionPath_, "fixedposition");
}

void BathTool::update() {
  if (!drag_.dragging && ToolDrag::pressedOn(*this)) drag_.grab(*this, keepsHeight());
  // Checked right after the grab, so a press that is already over ends in the same frame.
  if (drag_.dragging && !world().input().pointerHeld()) release();
}

void BathTool::fixedUpdate() {
  if (!drag_.dragging) return;
  // A physics step may come before update() notices the release; without this check the tool would
  // be carried once more.
  if (!world().input().pointerHeld()) {
    release();
    return;
  }
  carry(drag_.follow(*this, depthOffset, keepsHeight()));
}

void BathTool::release() {
  drag_.dragging = false;
  putAway();
  _trans->setPosition(fixedposition->position());
}

void move3d::carry(glm::vec3 followed) { _trans->setPosition(followed); }

void movelinyu::configure(const engine::Fields& f) {
  BathTool::configure(f);
  framePath_ = f.get("frame", framePath_);
}

// The base class goes first because it sets _MainGame, which the water lookup needs.
void movelinyu::awake() {
  BathTool::awake();
  frame = &named(framePath_, "frame");
  // The scene keeps the head hidden until the kitten sits in the tub.
  water = &_MainGame->at(paths::kShowerWater);
}

void movelinyu::carry(glm::vec3 followed) {
  water->setActive(true);
  if (!isopenwater) {
    soundDesk(*this).PlaySound(sound::kShowerWater, true);
    isopenwater = true;
  }
  // Only x survives from the pointer: a local x of -0.7 becomes -0.5, while height and depth are
  // replaced by the fixed ones.
  glm::vec3 local = worldToFrame(*frame, followed);
  local.x = std::clamp(local.x, kMinX, kMaxX);
  _trans->setPosition(frameToWorld(*frame, glm::vec3(local.x, kHeight, kDepth)));
}

void movelinyu::putAway() {
  water->setActive(false);
  // A press let go before any physics step never started the sound, so there is none to stop.
  if (isopenwater) soundDesk(*this).SoundStop();
  isopenwater = false;
}

MP_REGISTER_COMPONENT(move3d)
MP_REGISTER_COMPONENT(movelinyu)

}  // namespace mp
