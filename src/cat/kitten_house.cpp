// The house as the kitten's components reach it.
#include "cat/kitten_house.h"

#include "cat/house_paths.h"
#include "core/game_root.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "media/audio/audio_controller.h"

namespace mp::kitten {

namespace {
// Looks up the house's shared objects afresh at each call and keeps no pointer to them. A missing
// root or game controller throws an error that begins with the caller's describe(), so the message
// names the component that asked.
engine::Object& rootNamed(const engine::Component& caller, const char* name) {
  engine::Object* root = caller.world().findRoot(name);
  if (!root) throw engine::EngineError(caller.describe() + ": the scene has no root \"" + name + "\"");
  return *root;
}
}  // namespace

GameRoot& houseRoot(const engine::Component& caller) {
  if (!GameRoot::inst) throw engine::EngineError(caller.describe() + ": the house has no GameRoot on \"GameData\"");
  return *GameRoot::inst;
}

engine::Object& mainGame(const engine::Component& caller) { return rootNamed(caller, paths::kMainGame); }

engine::Object& canvas(const engine::Component& caller) { return rootNamed(caller, "Canvas"); }

void catVoice(engine::Component& caller, int id) {
  // Reports and returns rather than throws, so an event that speaks first still does the rest:
  // PetPlayer's Action71 slides the toolbar after its voice.
  if (!AudioController::inst) {
    caller.world().reportError(caller.describe() + ": the kitten's voice " + std::to_string(id) +
                               " has no audio controller to play it");
    return;
  }
  AudioController::inst->PlayCatSound(id);
}

}  // namespace mp::kitten
