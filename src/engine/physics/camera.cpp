/*
 * Turns the owning object's position and rotation into what drawing and picking need: view and
 * projection matrices, and mappings between pixels and the world. The mappings first bring a pixel
 * to the range -1 to 1 across the screen, then scale it by the half extent of the view at some
 * distance. That extent and the perspective matrix both take their angle from verticalFieldOfView,
 * so a ray through a pixel meets what is drawn there. While enabled, a camera is registered with
 * the world's physics, which also picks the main one.
 */
#include "engine/physics/camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/fields.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace engine {

MP_REGISTER_COMPONENT(Camera)

void Camera::configure(const Fields& f) {
  fieldOfView = f.get("fieldOfView", fieldOfView);
  if (fieldOfView <= 0 || fieldOfView >= 180) f.fail("fieldOfView", "must lie between 0 and 180 degrees");
  nearClipPlane = f.get("nearClipPlane", nearClipPlane);
  farClipPlane = f.get("farClipPlane", farClipPlane);
  if (nearClipPlane <= 0 || farClipPlane <= nearClipPlane)
    f.fail("farClipPlane", "the clip planes must satisfy 0 < near < far");
  orthographic = f.get("orthographic", orthographic);
  orthographicSize = f.get("orthographicSize", orthographicSize);
  if (orthographicSize <= 0) f.fail("orthographicSize", "must be positive");
  backgroundColor = f.get("backgroundColor", backgroundColor);
  depth = f.get("depth", depth);
  fitAspect = f.get("fitAspect", fitAspect);
  // Written as a negated range test so that NaN fails it too.
  if (!(fitAspect >= 0.0f && fitAspect <= 100.0f))
    f.fail("fitAspect", "must be a width over height (16:9 is 1.7778), or 0 for none");
}

// Widens the angle on screens narrower than fitAspect so that the visible width stays at tan(fov /
// 2) * fitAspect. With 60 degrees, fitAspect 1.7778 and a 4:3 screen, t is 0.5774 * 1.7778 /
// 1.3333 = 0.77, which gives about 75 degrees.
float Camera::verticalFieldOfView(float aspect) const {
  if (fitAspect <= 0 || aspect <= 0 || aspect >= fitAspect) return fieldOfView;
  float t = std::tan(glm::radians(fieldOfView) * 0.5f) * fitAspect / aspect;
  return glm::degrees(2.0f * std::atan(t));
}

void Camera::onEnable() { world().physics().addCamera(*this); }
void Camera::onDisable() { world().physics().removeCamera(*this); }

Camera* Camera::main(World& world) { return world.physics().mainCamera(); }

glm::vec2 Camera::viewHalfExtent(float distance, float aspect) const {
  float halfH = orthographic ? orthographicSize : distance * std::tan(glm::radians(verticalFieldOfView(aspect)) * 0.5f);
  return {halfH * aspect, halfH};
}

namespace {
glm::vec2 toNdc(glm::vec2 point, glm::vec2 screen) {
  // Keeps the division finite when the screen has no size yet.
  glm::vec2 s = glm::max(screen, glm::vec2(1.0f));
  return point / s * 2.0f - 1.0f;
}
float aspectOf(glm::vec2 screen) { return screen.y > 0 ? screen.x / screen.y : 1.0f; }
}  // namespace

Ray Camera::screenPointToRay(glm::vec2 point, glm::vec2 screen) const {
  glm::vec2 ndc = toNdc(point, screen);
  glm::quat rot = object().rotation();
  glm::vec3 pos = object().position();
  float aspect = aspectOf(screen);
  Ray r;
  if (orthographic) {
    // The distance plays no part in an orthographic view, so 0 will do.
    glm::vec2 half = viewHalfExtent(0, aspect);
    r.origin = pos + rot * glm::vec3(ndc * half, nearClipPlane);
    r.direction = rot * glm::vec3(0, 0, 1);
  } else {
    glm::vec2 half = viewHalfExtent(1.0f, aspect);
    // With z equal to 1, scaling d by nearClipPlane lands exactly on the near plane; the
    // normalized direction would fall short of it away from the centre.
    glm::vec3 d(ndc * half, 1.0f);
    r.origin = pos + rot * (d * nearClipPlane);
    r.direction = glm::normalize(rot * d);
  }
  return r;
}

Ray Camera::screenPointToRay(glm::vec2 point) const { return screenPointToRay(point, glm::vec2(world().screenSize())); }

glm::vec3 Camera::worldToScreenPoint(glm::vec3 p, glm::vec2 screen) const {
  glm::vec3 q = glm::inverse(object().rotation()) * (p - object().position());
  float aspect = aspectOf(screen);
  glm::vec2 half = viewHalfExtent(orthographic ? 0.0f : q.z, aspect);
  // A point in the camera's own plane has no place on the screen; keep it finite.
  if (!orthographic && std::abs(q.z) < 1e-9f) half = glm::vec2(1e-9f);
  glm::vec2 ndc = glm::vec2(q) / half;
  if (!orthographic && q.z < 0) ndc = -ndc;  // behind: the projection flips, as a lens does
  return {(ndc + 1.0f) * 0.5f * screen, q.z};
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 p) const {
  return worldToScreenPoint(p, glm::vec2(world().screenSize()));
}

glm::vec3 Camera::screenToWorldPoint(glm::vec3 s, glm::vec2 screen) const {
  glm::vec2 ndc = toNdc(glm::vec2(s), screen);
  glm::vec2 half = viewHalfExtent(s.z, aspectOf(screen));
  return object().position() + object().rotation() * glm::vec3(ndc * half, s.z);
}

glm::vec3 Camera::screenToWorldPoint(glm::vec3 s) const {
  return screenToWorldPoint(s, glm::vec2(world().screenSize()));
}

glm::mat4 Camera::viewMatrix() const {
  // Built from position and rotation alone, so a scaled object does not stretch the view.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), object().position()) * glm::mat4_cast(object().rotation());
  return glm::inverse(m);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
  if (orthographic) {
    float h = orthographicSize, w = h * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(glm::radians(verticalFieldOfView(aspect)), aspect, nearClipPlane, farClipPlane);
}

}  // namespace engine
