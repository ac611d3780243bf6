// The path of a collected coin: an arc that dips below the straight line to the gold
// counter and closes in a fixed share of the remaining turn each frame.
#pragma once
#include <glm/glm.hpp>

namespace mp {

// Turns a toward b by the share t (clamped to 0..1) of the angle between them, with the
// length going from |a| to |b| in step; straight interpolation when either is too short
// to have a direction.
glm::vec3 slerpVectors(const glm::vec3& a, const glm::vec3& b, float t);

// One step from position toward target around the centre dipped by depth below their
// midpoint; share is the frame's part of the remaining arc.
glm::vec3 arcStep(const glm::vec3& position, const glm::vec3& target, float depth, float share);

// Moves current toward target by at most maxStep, landing on it exactly when closer.
glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxStep);

}  // namespace mp
