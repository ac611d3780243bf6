// The wallet's and the popup's ways into the controller, the kitten, the sound and the
// host bridge.
#include "economy/economy_links.h"

#include <charconv>

#include "cat/cat_controller.h"
#include "cat/house_paths.h"
#include "core/game_root.h"
#include "economy/economy_ops.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "media/audio/audio_controller.h"
#include "media/audio/sound_ids.h"
#include "media/game_pay.h"

namespace mp {

// Finds shared scene objects and forwards calls to them. requireGameRoot prefers the static
// GameRoot::inst and falls back to the component on "GameData"; the cat functions then expect a
// CatController on the same object as the GameRoot they are given. These functions keep nothing
// they find, so each call looks it up again.
GameRoot& requireGameRoot(engine::World& world) {
  if (GameRoot::inst) return *GameRoot::inst;
  return world.at("GameData").require<GameRoot>();
}

engine::Object& canvasRoot(engine::World& world) { return world.at("Canvas"); }
engine::Object& mainGameRoot(engine::World& world) { return world.at(paths::kMainGame); }

namespace {

CatController& cat(GameRoot& root) { return root.object().require<CatController>(); }

}  // namespace

int catStateAnima(GameRoot& root) { return cat(root).CatStateAnima; }
void setCatStateAnima(GameRoot& root, int state) { cat(root).CatStateAnima = state; }
void closeTimeEffect(GameRoot& root) { cat(root).CloseTimeEffect(); }

// Matching by type name avoids needing the jigsaw's class here. Each match gets the call, and with
// no match nothing happens.
void closeJigsaw(engine::World& world) {
  for (engine::Component* c : world.components())
    if (std::string_view(c->typeName()) == ops::kJigsawManager) c->callOperation(ops::kCloseJigsaw);
}

int intArgument(const engine::Component& c, std::string_view operation, const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use, so "12x" yields 12 with no error and
  // only the end test rejects it. A number too large for int sets ec. "-3" passes, while "+3" and
  // " 3" do not.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size())
    throw engine::EngineError(c.describe() + ": operation " + std::string(operation) + " takes a whole number, not \"" +
                              text + "\"");
  return value;
}

void playEconomySound(engine::World& world, int id) { playGameSound(world, id, sound::kStay, false); }

engine::Object& makePanel(engine::World& world, const char* templateName, engine::Object& holder, const char* name) {
  engine::Object& panel = world.resources().instantiate(templateName, &holder);
  panel.setName(name);
  // Set after instantiation, so a size, offset or turn stored in the template's root does not
  // survive.
  panel.localScale() = glm::vec3(1.0f);
  panel.localPosition() = glm::vec3(0.0f);
  // An all-zero turn is no rotation at all; the panel stands upright.
  panel.localRotation() = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return panel;
}

}  // namespace mp
