// Vector interpolation for the coin flight.
#include "economy/coin_arc.h"

#include <algorithm>
#include <cmath>

namespace mp {

// Computes single steps along a curved or a straight path. arcStep measures both ends from a
// shared centre, turns one toward the other with slerpVectors and shifts the result back, while
// moveTowards goes straight. No progress is stored, so each call needs the current position.
glm::vec3 slerpVectors(const glm::vec3& a, const glm::vec3& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
  glm::vec3 ua = a / la, ub = b / lb;
  float cosAngle = std::clamp(glm::dot(ua, ub), -1.0f, 1.0f);
  float angle = std::acos(cosAngle);
  float length = la + (lb - la) * t;
  // Nearly parallel directions make sin(angle) almost zero, and the division by it further down
  // would lose all precision.
  if (angle < 1e-4f) {
    glm::vec3 d = ua + (ub - ua) * t;
    return glm::normalize(d) * length;
  }
  glm::vec3 other = ub;
  // arcStep with a depth of 0 lands here, since its two offsets are then opposite.
  if (angle > 3.14159f - 1e-4f) {
    // Opposite directions: any turn is as short as another, so go round a perpendicular.
    glm::vec3 helper = std::abs(ua.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    glm::vec3 perpendicular = glm::normalize(glm::cross(ua, helper));
    float turned = angle * t;
    return (ua * std::cos(turned) + perpendicular * std::sin(turned)) * length;
  }
  float s = std::sin(angle);
  glm::vec3 d = ua * (std::sin((1.0f - t) * angle) / s) + other * (std::sin(t * angle) / s);
  return d * length;
}

glm::vec3 arcStep(const glm::vec3& position, const glm::vec3& target, float depth, float share) {
  glm::vec3 centre = (position + target) * 0.5f - glm::vec3(0.0f, depth, 0.0f);
  return slerpVectors(position - centre, target - centre, share) + centre;
}

glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxStep) {
  glm::vec3 d = target - current;
  float distance = glm::length(d);
  // The zero test matters for a negative maxStep, which would otherwise lead to dividing zero by
  // zero.
  if (distance <= maxStep || distance == 0.0f) return target;
  return current + d / distance * maxStep;
}

}  // namespace mp
