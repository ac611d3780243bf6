// The bath tools' drag: pressing on a tool, and the world point that follows the pointer.
#include "cat/bathing/tool_drag.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/camera.h"
#include "engine/physics/physics.h"

namespace mp {

// Turns pointer movement into a world position for a held tool. pressedOn() tests whether the
// press hit the tool, grab() records its screen place and its offset from the pointer, and
// follow() then uses both, so grab() has to come first in each drag. The two free functions
// convert points between a scene object's frame and the world.
bool ToolDrag::pressedOn(const engine::Component& tool) {
  engine::World& world = tool.world();
  if (!world.input().pointerWentDown()) return false;
  const auto hit = world.physics().raycastPointer(engine::kUnlimited, ~(1u << kFoamLayer));
  return hit && hit->object == &tool.object();
}

engine::Camera& ToolDrag::camera(const engine::Component& tool) {
  engine::Camera* cam = engine::Camera::main(tool.world());
  if (!cam)
    throw engine::EngineError(tool.describe() +
                              ": the bath's tools need the scene's \"Main Camera\" to follow the pointer");
  return *cam;
}

void ToolDrag::grab(const engine::Component& tool, bool keepHeight) {
  engine::Camera& cam = camera(tool);
  const engine::Object& self = tool.object();
  _vec3TargetScreenSpace = cam.worldToScreenPoint(self.position());
  const glm::vec2 pointer = tool.world().input().pointerPosition();
  _vec3MouseScreenSpace = glm::vec3(pointer, _vec3TargetScreenSpace.z);
  if (keepHeight) _vec3MouseScreenSpace.y = _vec3TargetScreenSpace.y;
  // Keeping this offset stops the tool from jumping to the pointer. With the tool at screen (200,
  // 300) and the pointer at (210, 320), keepHeight measures from (210, 300), so the offset ignores
  // the pointer's height.
  _vec3Offset = self.position() - cam.screenToWorldPoint(_vec3MouseScreenSpace);
  dragging = true;
}

glm::vec3 ToolDrag::follow(const engine::Component& tool, float nearer, bool keepHeight) {
  const glm::vec2 pointer = tool.world().input().pointerPosition();
  // The depth is the one stored at the press, not the tool's current one, so `nearer` does not add
  // up over the steps: 3.0 less 0.6 stays 2.4.
  _vec3MouseScreenSpace =
      glm::vec3(pointer.x, keepHeight ? _vec3TargetScreenSpace.y : pointer.y, _vec3TargetScreenSpace.z - nearer);
  _vec3TargetWorldSpace = camera(tool).screenToWorldPoint(_vec3MouseScreenSpace);
  return _vec3TargetWorldSpace + _vec3Offset;
}

glm::vec3 frameToWorld(const engine::Object& frame, glm::vec3 local) {
  return glm::vec3(frame.localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 worldToFrame(const engine::Object& frame, glm::vec3 world) {
  return glm::vec3(glm::inverse(frame.localToWorld()) * glm::vec4(world, 1.0f));
}

}  // namespace mp
