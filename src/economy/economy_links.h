// What the wallet and the reward popup reach outside themselves: the controller, the
// canvas, the kitten's activity and the sound of an id.
#pragma once
#include <string>
#include <string_view>

namespace engine {
class Component;
class Object;
class World;
}  // namespace engine

namespace mp {

class GameRoot;

// The controller of the house; an EngineError when the scene has none.
GameRoot& requireGameRoot(engine::World& world);
// The interface root "Canvas".
engine::Object& canvasRoot(engine::World& world);
// The root of the 3D rooms "MainGame".
engine::Object& mainGameRoot(engine::World& world);

// A panel made from its template under holder, named name, upright at the holder's
// origin in its own size.
engine::Object& makePanel(engine::World& world, const char* templateName, engine::Object& holder, const char* name);

// Effect sound n: kept 5 s, not looping.
void playEconomySound(engine::World& world, int id);

// The kitten's activity state (0 free, 11 the gift box open, ...).
int catStateAnima(GameRoot& root);
void setCatStateAnima(GameRoot& root, int state);

// Closes the jigsaw panel after its reward was paid, when the jigsaw is there.
void closeJigsaw(engine::World& world);
// The gift box of the timed reward goes away and the kitten goes back to what it did.
void closeTimeEffect(GameRoot& root);

// A whole-number argument of an operation called by name; an EngineError naming the
// component and the operation otherwise.
int intArgument(const engine::Component& c, std::string_view operation, const std::string& text);

}  // namespace mp
