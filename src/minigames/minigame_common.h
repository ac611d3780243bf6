// What the two arcade games share: paying the player when a game ends, going back to
// the house through the loading screen, and the game clock's pause.
#pragma once
#include <string>

namespace engine {
class PrefsStore;
class World;
class Object;
}  // namespace engine

namespace mp::minigame {

// The player's music switch (the start screen's): 1 means off.
bool musicOn(const engine::PrefsStore& prefs);

// Adds amount to the player's gold and, the same, to the kitten's experience. Nothing
// is written for a game that earned nothing.
void pay(engine::PrefsStore& prefs, int amount);

// Runs the game clock again, names the house as the loading screen's next scene and
// loads the loading screen.
void leaveToHouse(engine::World& world);

// "0" + minute + ":" + seconds with a leading "0" under ten ("01:59").
std::string clockText(int minute, int second);

// Shows the sprite of the Chinese or the English twin on an image object.
void setSprite(engine::Object& imageObject, const std::string& sprite);

}  // namespace mp::minigame
