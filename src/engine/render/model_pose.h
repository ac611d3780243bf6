// Poses for a model built of shapes: a table keyed by animator state name that moves,
// turns and scales named parts (with an optional sway), so every state the game plays
// looks different. Only the renderer reads it; the objects themselves never move.
#pragma once
#include <glm/glm.hpp>
#include <map>
#include <string>

#include "engine/core/component.h"

namespace engine {

class Animator;

struct PartPose {
  glm::vec3 move{0.0f};
  glm::vec3 turn{0.0f};  // degrees about x, y, z
  glm::vec3 scale{1.0f};
  // A sway added on top: sin(2 pi (hz t + phase)) times these.
  glm::vec3 swayMove{0.0f};
  glm::vec3 swayTurn{0.0f};
  float swayScale = 0.0f;
  float hz = 0.0f;
  float phase = 0.0f;
};

// "poses": { "idle": { "": {...the model root...}, "Quillon_Cat1_head_1": { "move": [0, 0.1, 0],
//            "turn": [10, 0, 0], "scale": [1, 1, 1], "sway": { "turn": [0, 0, 8], "hz": 0.5 } } } },
// "fallback": "idle" (the pose for states the table does not name).
class ModelPose : public Component {
  MP_COMPONENT(ModelPose)
 public:
  void configure(const Fields& f) override;

  // The animator whose state picks the pose: on this object, above it, or below it.
  const Animator* animator() const;
  // The state name now, or the fallback when there is no animator or no pose for it.
  std::string poseName() const;
  // The extra local transform of a part (the model root is "") at a time in seconds.
  glm::mat4 offsetFor(const std::string& part, double seconds) const;
  bool hasPose(const std::string& state) const { return poses.count(state) != 0; }

  std::map<std::string, std::map<std::string, PartPose>> poses;
  std::string fallback = "idle";

 private:
  const PartPose* find(const std::string& pose, const std::string& part) const;
};

}  // namespace engine
