// Sprite-frame animation of an image.
#include "widgets/ugui_sprite_animation.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"

namespace mp {

// Steps mCurFrame through the first list's length while IsPlaying is set, and SetSprite shows that
// frame from whichever list AnimaCount selects. awake must find the image before start or any
// playback call shows a sprite. Play, PlayReverse and Rewind only set state; update does the
// stepping.
void UGUISpriteAnimation::configure(const engine::Fields& f) {
  FPS = f.get("FPS", FPS);
  threshold = f.get("threshold", threshold);
  AddCount = f.get("AddCount", AddCount);
  AnimaCount = f.get("AnimaCount", AnimaCount);
  if (f.has("SpriteFrames")) SpriteFrames = f.getStrings("SpriteFrames");
  if (f.has("SpriteFrames2")) SpriteFrames2 = f.getStrings("SpriteFrames2");
  Foward = f.get("Foward", Foward);
  AutoPlay = f.get("AutoPlay", AutoPlay);
  Loop = f.get("Loop", Loop);
  IsSetNativeSize = f.get("IsSetNativeSize", IsSetNativeSize);
}

void UGUISpriteAnimation::awake() {
  ImageSource = object().get<engine::Image>();
  if (!ImageSource)
    throw engine::EngineError(describe() + ": a sprite animation needs an Image on the same object; add one");
}

void UGUISpriteAnimation::start() {
  if (AutoPlay) {
    IsPlaying = true;
    Foward = true;
  } else {
    // A Play called before start is cancelled here.
    IsPlaying = false;
  }
}

void UGUISpriteAnimation::SetSprite(int idx) {
  const auto& frames = AnimaCount < threshold ? SpriteFrames : SpriteFrames2;
  if (idx < 0 || idx >= static_cast<int>(frames.size())) {
    // The second list may be shorter than the first, which sets the frame count.
    world().reportError(describe() + ": no sprite " + std::to_string(idx) + " in " +
                        (AnimaCount < threshold ? "SpriteFrames" : "SpriteFrames2") + " (it has " +
                        std::to_string(frames.size()) + ")");
    return;
  }
  if (!ImageSource) return;
  ImageSource->setSprite(frames[static_cast<size_t>(idx)]);
  if (!IsSetNativeSize) ImageSource->setNativeSize();
}

void UGUISpriteAnimation::Play() {
  IsPlaying = true;
  Foward = true;
}

void UGUISpriteAnimation::PlayReverse() {
  IsPlaying = true;
  Foward = false;
}

void UGUISpriteAnimation::Stop() {
  mCurFrame = 0;
  SetSprite(0);
  IsPlaying = false;
}

void UGUISpriteAnimation::Rewind() {
  mCurFrame = 0;
  SetSprite(0);
  IsPlaying = true;
  Foward = true;
}

void UGUISpriteAnimation::update() {
  if (!IsPlaying || FrameCount() == 0) return;
  mDelta += static_cast<float>(world().time().deltaTime);
  if (mDelta <= 1.0f / FPS) return;
  mCurFrame += Foward ? 1 : -1;
  // Time left over is dropped and one call moves at most one frame: at 5 FPS with updates 0.15 s
  // apart, a step comes every 0.3 s.
  mDelta = 0.0f;
  if (mCurFrame >= FrameCount()) {
    if (Loop) {
      mCurFrame = 0;
      // With threshold 2 and AddCount 1, the first list plays twice, the second once, then the
      // count returns to 0. This must precede SetSprite, which picks the list by it.
      if (AnimaCount < threshold)
        AnimaCount += AddCount;
      else
        AnimaCount = 0;
      SetSprite(0);
    } else {
      // The last frame stays on the image; the count stays past it, so playing backwards
      // from here shows that frame for one more step first.
      IsPlaying = false;
    }
  } else if (mCurFrame < 0) {
    if (Loop) {
      // Wrapping backwards leaves AnimaCount alone, so the same list goes on.
      mCurFrame = FrameCount() - 1;
      SetSprite(mCurFrame);
    } else {
      // mCurFrame rests at -1, so a later Play steps to frame 0 first.
      IsPlaying = false;
    }
  } else {
    SetSprite(mCurFrame);
  }
}

}  // namespace mp

using mp::UGUISpriteAnimation;
MP_REGISTER_COMPONENT(UGUISpriteAnimation)
