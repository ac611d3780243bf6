// The toys' part of the kitten's controller: the kitten walks to its play spot, plays
// with the toy the player chose from the toy bar (a box, a teaser, a ball of yarn, a car,
// a train ball, a mouse, a seesaw, the swing), or plays the ball game, in which the
// player taps the ball to the kitten and the kitten bats it back, and walks back.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <set>
#include <string>

#include "engine/core/part.h"

namespace engine {
class Animator;
class Collider;
class Component;
class Object;
}  // namespace engine

namespace mp {

class CatController;

class ToysPart : public engine::PartOf<CatController, ToysPart> {
 public:
  // The ball game: the player taps the ball while it comes near, the kitten hits it back.
  static constexpr int kBall = 1;
  static constexpr int kSwing = 9;
  // Hits that end the tutorial's ball game and any other.
  static constexpr int kTutorialHits = 6;
  static constexpr int kHits = 12;

  void testplaytoy(int toy_id);
  void turncattotoy();
  void cattotoyend();
  void ReadyPlayBall();
  void cantouchball();
  void setBallPosition();
  void ball_path();
  void touchball();
  void setCatPosition();
  void EndPlayBall();
  void RestPlayBall();
  void ballrest();
  void BallEffectOpen();
  void BallEffectClose();
  // The common end of the swing (ride and toy) and the slide.
  void EndSwing();
  // The end of ball riding: the kitten walks back to the middle.
  void EndCaiBall();
  // Stands an object at a spot of the play frame with a world rotation and a scale.
  void placeInPlayFrame(engine::Object& o, glm::vec3 local, glm::quat rotation, float scale);
  // The kitten and the toy animator's object back where they rest, at full size.
  void restKittenAndToys();
  // The play room's marker on the floor points at the toys until one is played (the toy
  // bar and the guide start one, the toy's end lets it point again).
  void setPlayMarker(bool playing);

  int ToyId = 0;                       // 0 none, 1 the ball, 2 to 9 the toys
  bool cat_turn = false;               // the kitten has just hit the ball
  int CatTouchBall = 0;                // hits in this ball game
  int TouchBallId = 0;                 // 0, 1 or 2: where the ball flies next
  glm::vec3 play_next_position{0.0f};  // the ball's flight target, in the play frame

  engine::Object& ball();
  engine::Object& playFrame();
  // The frame the play room's spots are given in, and a spot of it in the world.
  glm::vec3 spot(glm::vec3 local);
  glm::vec3 inFrame(glm::vec3 world);

 protected:
  void bindToyOperations();
  // The kitten's own trigger waits for the ball game.
  void prepareToys();
  // The play room's steps of a toy, in activity state 1.
  void toysStep();

 private:
  void walkToSpot(glm::vec3 local, bool ballGame);
  void walkBack();
  void toyStep();
  void ballStep();
  void raisePlay();
  engine::Object& toy(const char* name);
  engine::Animator& animatorOf(const char* name);
  engine::Collider& catCollider();
  engine::Object* ball_ = nullptr;
  engine::Object* frame_ = nullptr;
  std::set<int> toysUnpriced_;  // toy ids already told to have no record
};

}  // namespace mp
