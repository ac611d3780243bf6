// Cameras: what the renderer draws from, and the mapping between screen points and
// the world (the tap ray, the screen position of a world point). A camera looks along
// its forward (+z) with +x to the right of the screen and +y up.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/physics/collider.h"

namespace engine {

class Camera : public Component {
  MP_COMPONENT(Camera)
 public:
  void configure(const Fields& f) override;
  void onEnable() override;
  void onDisable() override;

  // The ray from the near plane through the screen point (pixels, origin bottom left).
  Ray screenPointToRay(glm::vec2 point, glm::vec2 screenSize) const;
  Ray screenPointToRay(glm::vec2 point) const;
  // x, y in pixels; z the distance in front of the camera along its forward.
  glm::vec3 worldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const;
  glm::vec3 worldToScreenPoint(glm::vec3 world) const;
  // The world point at the screen point and the distance z in front of the camera.
  glm::vec3 screenToWorldPoint(glm::vec3 screen, glm::vec2 screenSize) const;
  glm::vec3 screenToWorldPoint(glm::vec3 screen) const;

  // For the renderer: world to camera space (+z ahead) and camera space to clip space.
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix(float aspect) const;

  // The active camera on an object tagged "MainCamera", else one named "Main Camera".
  static Camera* main(World& world);

  float fieldOfView = 60.0f;  // vertical, degrees
  // When set, a screen narrower than this aspect keeps the width it shows and sees more
  // above and below instead, so a room is not cut at its sides on a 4:3 window.
  float fitAspect = 0.0f;
  // The vertical field of view, in degrees, on a screen of this aspect.
  float verticalFieldOfView(float aspect) const;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in world units
  glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
  int depth = 0;  // cameras draw in order of depth

 private:
  glm::vec2 viewHalfExtent(float distance, float aspect) const;
};

}  // namespace engine
