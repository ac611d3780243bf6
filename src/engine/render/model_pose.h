// Poses for a model built of shapes: a table keyed by animator state name that moves,
// turns and scales named parts (with an optional sway), so every state the game plays
// looks different. Only the renderer reads it; the objects themselves never move.
#pragma once
#include <glm/glm.hpp>
#include <map>
#include <set>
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
// "follow": { "box_eye_l": "Quillon_Cat1_head_1" } (a part that turns with another about
// that part's place, as eyes and ears go with the head),
// "hidden": ["foam_1"] (parts, with all inside them, drawn only in the poses that name them),
// "fallback": "idle" (the pose for states the table names neither by name nor by tag).
class ModelPose : public Component {
  MP_COMPONENT(ModelPose)
 public:
  void configure(const Fields& f) override;

  // The animator whose state picks the pose: on this object, above it, or below it.
  const Animator* animator() const;
  // The pose now: the state's name when the table has it, else the state's tag, else the
  // fallback.
  std::string poseName() const;
  // The extra local transform of a part (the model root is "") at a time in seconds.
  glm::mat4 offsetFor(const std::string& part, double seconds) const;
  bool hasPose(const std::string& state) const { return poses.count(state) != 0; }
  // The local matrix of a part below the posed object: its transform with the pose (and
  // the pose of the part it follows) applied.
  glm::mat4 partMatrix(const Object& part, double seconds) const;

  std::map<std::string, std::map<std::string, PartPose>> poses;
  std::string fallback = "idle";
  std::map<std::string, std::string> follow;
  // Parts drawn only in the poses that name them (the bath foam).
  std::set<std::string> hidden;
  bool hiddenNow(const std::string& part) const;

 private:
  const PartPose* find(const std::string& pose, const std::string& part) const;
  std::string stateKey(bool next) const;
};

}  // namespace engine
