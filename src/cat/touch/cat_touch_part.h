// The touches' part of the kitten's controller: a touch on the house is a ray from the
// camera, and the name of the collider it hits picks what the free kitten does: petting,
// walking, the wish bubbles, the doors and the furniture of every room.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/part.h"

namespace engine {
struct RaycastHit;
}

namespace mp {

class CatController;

class CatTouchPart : public engine::PartOf<CatController, CatTouchPart> {
 public:
  // The fish tank's splash as the fish drops back into the water.
  void fishdownwater();
  void PutOnCloth() {}  // the fitting room dresses its own copy of the kitten
  // A touch on the named collider as the free kitten's table answers it (the fish tank
  // also answers the kitten on the sofa); false when the table has no such name.
  bool touchAsFree(const engine::RaycastHit& hit);

 protected:
  void bindTouchOperations();
  // The free kitten's touch of this frame; true when it ends the frame's work.
  bool freeTouch();
  // On the swing, a touch on the floor lets go (the play room only).
  void swingTouch();
  // A tap on what opens a screen of its own (the arcade machines, the jigsaw) while the
  // kitten is busy: nothing opens, and the tooltip says why.
  void busyTouch();

 private:
  // A handler gets the hit and answers whether the frame ends.
  using Handler = std::function<bool(const engine::RaycastHit&)>;
  void buildTouchTable();
  bool pet(const char* state);
  bool refuseWhenUrgent(bool endSpecialLater);
  void intoTheTub();
  std::map<std::string, Handler> touchTable_;
};

}  // namespace mp
