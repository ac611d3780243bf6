// The tutorial guide's part of GameRoot: the saved guide step, and the guide's own set-up
// and frame work, which the tutorial feature fills.
#pragma once
#include "engine/core/part.h"

namespace engine {
class Object;
}

namespace mp {

class GameRoot;

class GuidePart : public engine::PartOf<GameRoot, GuidePart> {
 public:
  // The guide step, cached after the first read.
  int getGuideStep();
  void updateGuideStep(int step);
  bool GUIDE_IS_OVER();

  // Tutorial guide: set-up at creation.
  void testGuide();
  // Tutorial guide: the frame work while the step is below 18; false when it ends the
  // frame early.
  bool GuideFrame();

 protected:
  void bindGuideScene();

 private:
  int cat1_newplay_step = -1;
  engine::Object* GuidesUI = nullptr;
  engine::Object* FingerGuide = nullptr;
  engine::Object* GuidePoint = nullptr;
};

}  // namespace mp
