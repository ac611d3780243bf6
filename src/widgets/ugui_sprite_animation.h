// Plays a list of sprites on an image at a fixed rate, forwards or backwards, once or
// looping; after `threshold` counted loops a second list takes over.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Image;
}

namespace mp {

class UGUISpriteAnimation : public engine::Component {
  MP_COMPONENT(UGUISpriteAnimation)
 public:
  engine::Image* ImageSource = nullptr;
  int mCurFrame = 0;
  float mDelta = 0.0f;
  float FPS = 5.0f;
  int threshold = 1;
  int AddCount = 0;
  int AnimaCount = 0;
  std::vector<std::string> SpriteFrames;
  std::vector<std::string> SpriteFrames2;
  bool IsPlaying = false;
  bool Foward = true;
  bool AutoPlay = false;
  bool Loop = false;
  bool IsSetNativeSize = false;

  // Always the length of the first list, also while the second one shows.
  int FrameCount() const { return static_cast<int>(SpriteFrames.size()); }
  void SetSprite(int idx);
  void Play();
  void PlayReverse();
  void Pause() { IsPlaying = false; }
  void Resume() { IsPlaying = true; }
  void Stop();
  void Rewind();

  void configure(const engine::Fields& f) override;
  void awake() override;
  void start() override;
  void update() override;
};

}  // namespace mp
