// What the kitten's components reach in the house, each an error naming the caller when
// the scene lacks it: the game controller, the roots of the rooms and of the interface,
// and the kitten's voice.
#pragma once

namespace engine {
class Component;
class Object;
}  // namespace engine

namespace mp {

class GameRoot;

namespace kitten {

GameRoot& houseRoot(const engine::Component& caller);
engine::Object& mainGame(const engine::Component& caller);  // "MainGame"
engine::Object& canvas(const engine::Component& caller);    // "Canvas"
// The kitten's voice id of the house's sound list; reported when nothing can play it.
void catVoice(engine::Component& caller, int id);

}  // namespace kitten
}  // namespace mp
