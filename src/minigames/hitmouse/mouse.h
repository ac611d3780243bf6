// The mice of whack-a-mouse and the pool they come from. A mouse's kind (1 to 3) is its
// tag; kind 2 changes lane once on its way to the kitten.
#pragma once
#include <glm/glm.hpp>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/tween/tween_system.h"

namespace engine {
class Image;
}

namespace mp {

class HitMouseMain;

class Mouse : public engine::Component {
  MP_COMPONENT(Mouse)
 public:
  Mouse();
  void configure(const engine::Fields& f) override;
  void awake() override;

  float time = 4.0f;  // seconds of a straight run
  std::vector<std::string> MoveSprite;
  std::string DeadSprite;
  engine::Object* mRectTransform = nullptr;
  engine::Tween mTween;  // the running move
  engine::Tween nTween;  // the death blink
  engine::Image* mImage = nullptr;
  int index = 1;  // walking frame to show next
  int lane = 0;   // the lane it runs in now

  // Its kind, read from the tag.
  int Index() const;
  // Runs from where it stands towards catX; kind 2 turns into another lane at rotateX.
  void Move(float catX, float rotateX, const std::vector<float>& laneYs);
  void ChangeSprite();
  // Struck: the dead picture blinks three times, then the mouse goes back to the pool.
  void Dead();
  // Back to the pool's origin, still and white, inactive.
  void ResetMouse();

 private:
  void changeLane(float catX, float rotateX, const std::vector<float>& laneYs);
  void gotThrough();
  void stopWalking();
};

class MousePool : public engine::Component {
  MP_COMPONENT(MousePool)
 public:
  void configure(const engine::Fields& f) override;
  void awake() override;

  std::vector<std::string> mMouseList;  // templates of kinds 1, 2, 3
  std::vector<engine::Object*> Pool;

  // A kind-1 mouse at the position.
  Mouse& GetSmallMouse(glm::vec3 position);
  // A mouse of a random kind (mostly 1, often 2, now and then 3) at the position.
  Mouse& GetMouseRandom(glm::vec3 position);
  // The first idle mouse of that kind, or a new one from its template.
  Mouse& GetMouse(const std::string& mouseTag);
  void SetObjReset(engine::Object& obj);
  // Every pooled mouse back to rest; the mice stay in the pool.
  void ResetEvent();

  // The kind for a draw from 0 to 9: 0-5 kind 1, 6-8 kind 2, 9 kind 3.
  static int kindForDraw(int draw);

 private:
  engine::Object& make(size_t template_, int number);
  std::mutex lock_;
  std::vector<int> made_;  // mice made per kind, for their names
};

}  // namespace mp
