// The small pieces of the whack-a-mouse scene: the strike zones and tap areas of the
// lanes, the kitten, the count-down, the burst on a strike, the sounds and the host's
// native-advert answer.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/component.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/pointer.h"

namespace engine {
class Image;
class AudioSource;
}  // namespace engine

namespace mp {

// The strike zone of a lane at the kitten's end: the last mouse to enter any zone is
// the one a strike can hit.
class CatTrigger : public engine::Component {
  MP_COMPONENT(CatTrigger)
 public:
  void configure(const engine::Fields& f) override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
  int RoadIndex = 0;
};

// The tap area of a lane.
class Road : public engine::Component, public engine::PointerHandler {
  MP_COMPONENT(Road)
 public:
  void configure(const engine::Fields& f) override;
  void onPointerDown(const engine::PointerEvent&) override;
  int RoadIndex = 0;
};

class PlayerCat : public engine::Component {
  MP_COMPONENT(PlayerCat)
 public:
  PlayerCat();
  void configure(const engine::Fields& f) override;
  void awake() override;

  engine::Object* mRectTransform = nullptr;
  std::vector<std::string> mSprites;  // idle, strike
  float delayTime = 0.25f;
  engine::Image* mImage = nullptr;

  // Jumps to the lane at height y and strikes.
  void JumpTo(float y);
  void BackToIdle();
};

// "3, 2, 1, go": four pictures shrinking in turn, then the end action.
class GameStartTimeDown : public engine::Component {
  MP_COMPONENT(GameStartTimeDown)
 public:
  void configure(const engine::Fields& f) override;
  void awake() override;

  std::vector<engine::Object*> mImages;
  engine::Tween mTween;
  std::function<void()> mAction;
  float scaleParams = 1.5f;
  float time = 0.6f;

  void StartAni(std::function<void()> action);

 private:
  void showPicture(size_t i);
  std::vector<std::string> imagePaths_;
};

// A burst of sparks where a mouse was struck.
class Explode : public engine::Component {
  MP_COMPONENT(Explode)
 public:
  void awake() override;
  std::vector<engine::Object*> mParticle;
  void Play(glm::vec3 localPosition);
};

// Marks the lanes' parent; it has no behaviour of its own.
class MouseController : public engine::Component {
  MP_COMPONENT(MouseController)
};

enum class AudioType {
  Bg = 0,
  TimeDown = 1,
  IncreaseTime = 2,
  AddCoin = 3,
  MouseEscape = 4,
  MouseDead = 5,
  MouseHit = 6
};

class MouseSound : public engine::Component {
  MP_COMPONENT(MouseSound)
 public:
  void configure(const engine::Fields& f) override;
  void awake() override;

  engine::AudioClipList mAudioClips;  // one clip per AudioType
  engine::AudioSource* mAudioSource = nullptr;
  std::vector<engine::AudioSource*> mAudioList;

  void PlaySound(AudioType audioType, bool isLoop);
  void StopPlay();
};

// The host's answer whether a native advert is ready; it makes room for it on the
// whack-a-mouse end and pause pages.
class CallBackHitMouse : public engine::Component {
  MP_COMPONENT(CallBackHitMouse)
 public:
  CallBackHitMouse();
  void IsNativeCallBack(const std::string& str);
  void ShowNativeAD();
};

}  // namespace mp
