// The bathing part of the kitten's controller: the foam bubble groups on the kitten (below
// its parents PaoPao and PaoPao1) and the double tap on its head that shakes the head's
// bubbles off. The bubbles themselves, the sponge and the shower are components of their
// own (bathepaomo.h, bath_tools.h).
#pragma once
#include "engine/core/part.h"

namespace engine {
class Object;
}

namespace mp {

class CatController;

class BathingPart : public engine::PartOf<CatController, BathingPart> {
 public:
  // Taps on the head closer than this shake its bubbles off.
  static constexpr double kDoubleTap = 0.3;

  // Hides the bubbles of every group; the bath's counts stay.
  void ClearAllPaoPao();
  // The head's group starts shaking its bubbles off.
  void ClearHeadPaoPao();
  engine::Object& PaoPao();
  engine::Object& PaoPao1();
  // The time (seconds of play) of the last two taps on the head in the tub.
  double t1() const { return t1_; }

 protected:
  void bindBathingOperations();
  // The frame's bath work: the head answers taps only while the kitten is in the tub.
  void bathingFrame();

 private:
  void headTap();

  engine::Object* PaoPao_ = nullptr;
  engine::Object* PaoPao1_ = nullptr;
  bool bathCollidersKnown_ = false;
  bool bathCollidersOn_ = false;
  double t1_ = -1e9;
  double t2_ = -1e9;
};

}  // namespace mp
