// What the bath's two hand tools share: a press on the tool's own collider starts a drag
// that follows the pointer at a depth near the tool's own, one step per physics step,
// until the button is let go.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Camera;
class Component;
class Object;
}  // namespace engine

namespace mp {

// The layer of the foam bubbles' triggers: taps, presses and the sponge pass them by, and
// only the shower's water stops on them.
inline constexpr int kFoamLayer = 9;

class ToolDrag {
 public:
  // Whether the pointer went down this frame on the tool's collider.
  static bool pressedOn(const engine::Component& tool);
  // The scene's main camera; an EngineError naming the tool when there is none.
  static engine::Camera& camera(const engine::Component& tool);

  // At the press: the tool's screen place and the offset between the tool and the world
  // point under the pointer. The shower holds the pointer's height at the tool's own.
  void grab(const engine::Component& tool, bool keepHeight);
  // The world point under the pointer at the tool's depth less `nearer`, plus the offset.
  // With keepHeight the screen height of the press is kept.
  glm::vec3 follow(const engine::Component& tool, float nearer, bool keepHeight);

  bool dragging = false;
  glm::vec3 _vec3TargetScreenSpace{0.0f};
  glm::vec3 _vec3MouseScreenSpace{0.0f};
  glm::vec3 _vec3Offset{0.0f};
  glm::vec3 _vec3TargetWorldSpace{0.0f};
};

// The bath's places are given in the frame of an empty object of the scene (the room is
// built at its own scale); these carry a point between that frame and the world.
glm::vec3 frameToWorld(const engine::Object& frame, glm::vec3 local);
glm::vec3 worldToFrame(const engine::Object& frame, glm::vec3 world);

}  // namespace mp
