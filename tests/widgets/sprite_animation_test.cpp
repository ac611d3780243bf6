// The sprite-frame animator: timing at its frame rate, loops, the second list after the
// threshold, and playing backwards.
#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "support/test_world.h"
#include "widgets/ugui_sprite_animation.h"

namespace {

using testing_support::TestWorld;

struct Animated {
  TestWorld tw;
  engine::Image* image = nullptr;
  mp::UGUISpriteAnimation* anim = nullptr;

  explicit Animated(bool loop, int frames = 5) {
    auto& o = tw.world().createObject("GotGold");
    o.makeRect();
    image = &o.add<engine::Image>();
    anim = &o.add<mp::UGUISpriteAnimation>();
    const char* first[] = {"Start/cat_0", "Start/cat_1", "Start/cat_2", "Start/music_on", "Start/music_off"};
    for (int i = 0; i < frames; ++i) anim->SpriteFrames.push_back(first[i]);
    anim->SpriteFrames2 = {"LoadWord/loading_word", "LoadWord/loading_word_c", "Start/more", "Start/offer",
                           "Start/logo_card"};
    anim->Loop = loop;
  }
};

TEST(UGUISpriteAnimation, ForwardOnceReachesLastFrameAndStops) {
  Animated a(false);
  a.tw.frames(1);
  a.anim->Play();
  // Frames change once more than 0.2 s has gathered (13 frames at 60 per second): the
  // last frame at about 0.87 s, the stop at about 1.08 s.
  a.tw.wait(0.75);
  EXPECT_EQ(a.anim->mCurFrame, 3);
  a.tw.wait(0.15);
  EXPECT_EQ(a.anim->mCurFrame, 4);
  EXPECT_EQ(a.image->sprite(), "Start/music_off");
  EXPECT_TRUE(a.anim->IsPlaying);
  a.tw.wait(0.25);
  EXPECT_FALSE(a.anim->IsPlaying);
  EXPECT_EQ(a.image->sprite(), "Start/music_off");  // the last frame stays
  a.tw.wait(1.0);
  EXPECT_EQ(a.image->sprite(), "Start/music_off");

  // Played backwards from the end, the last frame holds for one more step, then the
  // frames run back.
  a.anim->PlayReverse();
  a.tw.wait(0.22);
  EXPECT_EQ(a.anim->mCurFrame, 4);
  EXPECT_EQ(a.image->sprite(), "Start/music_off");
  a.tw.wait(0.22);
  EXPECT_EQ(a.anim->mCurFrame, 3);
  EXPECT_EQ(a.image->sprite(), "Start/music_on");
}

TEST(UGUISpriteAnimation, SecondListForOneLoopAfterThreshold) {
  Animated a(true);
  a.anim->threshold = 1;
  a.anim->AddCount = 1;
  a.tw.frames(1);
  a.anim->Play();
  auto listAfterLoops = [&](double seconds) {
    a.tw.wait(seconds);
    return a.image->sprite().substr(0, 5);
  };
  EXPECT_EQ(listAfterLoops(0.5), "Start");  // first loop
  EXPECT_EQ(listAfterLoops(1.0), "LoadW");  // second loop: the counter reached the threshold
  EXPECT_EQ(a.anim->AnimaCount, 1);
  EXPECT_EQ(listAfterLoops(1.05), "Start");  // third loop: it fell back to 0
  EXPECT_EQ(a.anim->AnimaCount, 0);
}

TEST(UGUISpriteAnimation, BackwardLoopWrapsFromFirstToLast) {
  Animated a(true);
  a.tw.frames(1);
  a.anim->PlayReverse();
  a.tw.wait(0.22);
  EXPECT_EQ(a.anim->mCurFrame, 4);
  EXPECT_EQ(a.image->sprite(), "Start/music_off");
  EXPECT_TRUE(a.anim->IsPlaying);
}

TEST(UGUISpriteAnimation, StartsOnlyWithAutoPlayAndStopRewinds) {
  Animated a(true);
  a.tw.frames(1);
  EXPECT_FALSE(a.anim->IsPlaying);
  a.tw.wait(0.5);
  EXPECT_EQ(a.anim->mCurFrame, 0);

  Animated b(true);
  b.anim->AutoPlay = true;
  b.anim->Foward = false;
  b.tw.frames(1);
  EXPECT_TRUE(b.anim->IsPlaying);
  EXPECT_TRUE(b.anim->Foward);
  b.tw.wait(0.45);
  EXPECT_EQ(b.anim->mCurFrame, 2);
  b.anim->Stop();
  EXPECT_FALSE(b.anim->IsPlaying);
  EXPECT_EQ(b.anim->mCurFrame, 0);
  EXPECT_EQ(b.image->sprite(), "Start/cat_0");
  b.anim->Rewind();
  EXPECT_TRUE(b.anim->IsPlaying);
}

TEST(UGUISpriteAnimation, ResizesToNativeSizeUnlessTold) {
  Animated a(false, 1);
  a.anim->SpriteFrames = {"Start/cat_0"};
  a.anim->IsSetNativeSize = false;
  a.image->object().rect().sizeDelta = {10, 10};
  a.anim->SetSprite(0);
  EXPECT_EQ(a.image->object().rect().sizeDelta, glm::vec2(460, 520));
}

TEST(UGUISpriteAnimation, EmptyListNeverAdvances) {
  Animated a(true, 0);
  a.tw.frames(1);
  a.anim->Play();
  a.tw.wait(1.0);
  EXPECT_EQ(a.anim->mCurFrame, 0);
  EXPECT_EQ(a.image->sprite(), "");
}

}  // namespace
