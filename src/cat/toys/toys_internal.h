// What the toys' two files share: the house, the kitten and its animation, and the ball
// game's spot.
#pragma once
#include <glm/glm.hpp>

namespace engine {
class Object;
}

namespace mp {

class AnimationController;
class CatController;
class GameRoot;

namespace toys {

// The ball game's spot in the play frame.
inline constexpr glm::vec3 kBallSpot{0.0f, 0.0f, -1.5f};

GameRoot& house(const CatController& c);
engine::Object& kitten(CatController& c);
AnimationController& anim(const CatController& c);

}  // namespace toys
}  // namespace mp
