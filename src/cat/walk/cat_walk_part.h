// The walking part of the kitten's controller: the kitten walks to a tapped spot on the
// floor with a fixed step a frame, turns toward where it goes first, and stops on the spot.
// The toys walk it the same way.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/part.h"

namespace mp {

class CatController;

class CatWalkPart : public engine::PartOf<CatController, CatWalkPart> {
 public:
  // The walk target goes to the point's x and z; its height stays the kitten's.
  void setTarPosition(glm::vec3 hitposition);
  void StopMove();
  // One frame of turning the kitten toward the target at rotateSpeed degrees a second.
  void CameraRotateToLookAt(glm::vec3 target, float rotateSpeed);
  // One walking step toward the target (at most 0.02 a frame), put exactly on it once
  // closer than snap; the run starts on the first step after a turn.
  void walkStep(float snap);
  // Turns the kitten to face the point at once, upright.
  void lookStraightAt(glm::vec3 point);
  // Starts a walk to a tapped point on the floor.
  void walkTo(glm::vec3 point);

  const glm::vec3& tarPosition() const { return tarPosition_; }
  void tarPosition(glm::vec3 p) { tarPosition_ = p; }
  bool ismoving() const { return ismoving_; }
  void ismoving(bool on) { ismoving_ = on; }
  bool cat_round() const { return cat_round_; }
  void cat_round(bool on) { cat_round_ = on; }
  bool cat_moving() const { return cat_moving_; }
  void cat_moving(bool on) { cat_moving_ = on; }
  bool turntorun() const { return turntorun_; }
  void turntorun(bool on) { turntorun_ = on; }
  bool idletoturn() const { return idletoturn_; }
  void idletoturn(bool on) { idletoturn_ = on; }
  // The ball is flying; the kitten runs along instead of walking.
  bool play_games() const { return play_games_; }
  void play_games(bool on) { play_games_ = on; }
  const glm::vec3& play_cat_position() const { return play_cat_position_; }
  float lookattime() const { return lookattime_; }

 protected:
  // The free kitten's walk of this frame, after its touch.
  void walkFrame();

 private:
  glm::vec3 tarPosition_{0.0f};
  glm::vec3 play_cat_position_{0.0f};  // nothing moves it: the kitten runs to the middle
  bool ismoving_ = false;
  bool cat_round_ = false;
  bool cat_moving_ = false;
  bool turntorun_ = false;
  bool idletoturn_ = false;
  bool play_games_ = false;
  float lookattime_ = 0;
};

}  // namespace mp
