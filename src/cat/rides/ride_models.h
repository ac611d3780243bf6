// The components on the play room's ride models: the ball that the kitten rides round the
// room (CatAround), the trampoline's four kitten models (Cat_Beng_Contr), the camera
// that rises with the swing (SwingCamera) and the slide's chute that carries the kitten
// down (SlideChute).
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Animator;
}

namespace mp {

// Ball riding: the kitten turns on the ball, then circles the ride's centre for 13 to 15
// seconds and gets down.
class CatAround : public engine::Component {
  MP_COMPONENT(CatAround)
 public:
  CatAround();
  // Scene field "TagPosition": the path (from the scene's roots) of the point it circles.
  void configure(const engine::Fields& f) override;
  void update() override;

  void ShowCaiQiu();
  // The ride's last clip event: the kitten walks back and the ball goes away.
  void GoToIdle();

  // How far the kitten turns before it starts circling, and how fast it circles.
  static constexpr float kTurnTo = 120.0f;      // degrees of world yaw
  static constexpr float kTurnStep = 2.0f;      // degrees a frame
  static constexpr float kCircleSpeed = 40.0f;  // degrees a second

  engine::Object* TagPosition = nullptr;
  bool IsAround = false;
  bool IsRotate = false;
  bool IsEndPlay = false;
  bool IsStartPlay = false;
  double EndTime = 0;  // seconds of circling left
  glm::vec3 StartPosition{0.0f};
  engine::Animator* catcai = nullptr;

 private:
  engine::Object& aroundKitten();
  std::string tagPath_;
  bool used_ = false;
};

// The trampoline's kitten models, one shown for each bounce.
class Cat_Beng_Contr : public engine::Component {
  MP_COMPONENT(Cat_Beng_Contr)
 public:
  Cat_Beng_Contr();
  // Scene field "Cat_Bengs": the four models' paths below this object.
  void configure(const engine::Fields& f) override;
  // Shows the model of a bounce; bounce 4 keeps the model of the bounce before.
  void ChangeCat(int id);

  std::vector<engine::Object*>& bengModels();

  std::vector<engine::Object*> Cat_Bengs;
  int bengid = 0;  // the last bounce asked for

 private:
  std::vector<std::string> paths_;
};

// Carries the kitten over the slide while it plays its slide clip: each state of the clip
// is a leg between two places below the slide (empty objects whose position and turn the
// kitten takes), so the kitten climbs the ladder, sits on top, slides down the chute and
// hops off its foot in step with its own clip.
class SlideChute : public engine::Component {
  MP_COMPONENT(SlideChute)
 public:
  // Scene field "legs": [{"state": "SlideDown", "from": "path/top", "to": "path/foot",
  // "hop": 0, "ease": "in"}], places below this object; "ease" is "in" (it speeds up as
  // it goes, as down a chute) or "inout" (the default), "hop" the height of an arc on the way.
  void configure(const engine::Fields& f) override;
  void update() override;

  struct Leg {
    std::string state;
    std::string from, to;
    float hop = 0.0f;
    bool easeIn = false;
  };
  const std::vector<Leg>& legs() const { return legs_; }
  // Where the kitten stands on a leg, 0 to 1 through its state.
  glm::vec3 placeOn(const Leg& leg, float t);

 private:
  std::vector<Leg> legs_;
};

// Rides the main camera up while the swing flies high and back down after.
class SwingCamera : public engine::Component {
  MP_COMPONENT(SwingCamera)
 public:
  SwingCamera();
  void update() override;
  void EndSwing();
  void DownCamera() { IsCameraUp = false; }
  void EndToIdle();

  // How far above the room view the camera rides while the swing flies high; heights
  // closer than the slack are the same height.
  static constexpr float kRise = 0.63f;
  static constexpr float kHeightSlack = 1e-4f;
  bool IsCameraUp = false;

 private:
  // The camera is brought down only after a swing raised it, so the camera stays where
  // others put it while nobody swings.
  bool raised_ = false;
};

}  // namespace mp
