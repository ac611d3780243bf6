// The rides' part of GameRoot: the swing, the slide, the trampoline with its four bounces
// and ball riding in the play room. Each ride starts from a play-room control (the
// trampoline from its marker on the floor) and brings the kitten back where it rests.
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "engine/core/part.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace mp {

class GameRoot;

class RidesPart : public engine::PartOf<GameRoot, RidesPart> {
 public:
  // The swing: the kitten sits on it until a touch on the floor lets it go.
  void GoToSwing();
  void EndSwingBtn();
  void SwingReturn();
  // The slide: the kitten slides down once.
  void GoToSlider();
  void SliderReturn();
  // The trampoline: its marker starts it, four buttons choose the bounce (2 to 5).
  void TrampolineShow();
  void TrampolineAction(int bengid);
  void TrampolineReturn();
  // Ball riding: the kitten circles the room standing on a ball.
  void GoToCaiBall();

  // Ball riding keeps the toy bar, the other rides and the room's way out hidden.
  void ridesShowControls(bool shown);

  // The animators of the swing and the slide ride, found when the ride starts.
  engine::Animator* cat_qiuqian() const { return cat_qiuqian_; }
  engine::Animator* cat_slider() const { return cat_slider_; }

 protected:
  void bindRidesOperations();

 private:
  // A ride starts only for a free kitten that rides nothing yet.
  bool ridesKittenFree();
  engine::Object& ridesModel(const char* path);
  engine::Object& ridesCamera();
  // The play room marker's spot, which a tap starts the trampoline from.
  engine::Object& ridesMarkerSpot();
  engine::Animator* cat_qiuqian_ = nullptr;
  engine::Animator* cat_slider_ = nullptr;
  // The camera's rotation before the trampoline turned it.
  std::optional<glm::quat> ridesCameraRest_;
};

}  // namespace mp
