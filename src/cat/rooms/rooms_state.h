// What the room changes keep beside the controller's own fields: the camera's pose
// outside the bathtub. Made with the controller, it binds the rooms' operations by name.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace mp {

class GameRoot;
class CatController;

struct RoomsState {
  explicit RoomsState(GameRoot& root);

  // The camera's place and lens before the first bath, where leaving the bath puts it back.
  bool cameraKept = false;
  glm::vec3 cameraPosition{0.0f};
  glm::quat cameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float cameraFieldOfView = 0.0f;
};

// The same for the kitten's controller: binds the care operations of the rooms, and
// remembers what the bed's timers must know.
struct CatRoomsState {
  explicit CatRoomsState(CatController& cat);

  // The kitten has begun to get up; the bed's timers that are still running keep quiet.
  bool gettingUp = false;
};

}  // namespace mp
