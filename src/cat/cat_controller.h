// The kitten's controller on "GameData": its activity state, read and written all over the
// house, and the sum of its parts. Each part lives in the kitten's folder of its area and
// binds its own operations; feeding, toys, rides and the rest land as new parts (see
// docs/shape.md).
#pragma once
#include "cat/bathing/bathing_part.h"
#include "cat/feeding/feeding_part.h"
#include "cat/furniture/furniture_part.h"
#include "cat/looks/cat_looks_part.h"
#include "cat/rooms/cat_rooms_part.h"
#include "cat/touch/cat_touch_part.h"
#include "cat/toys/toys_part.h"
#include "cat/walk/cat_walk_part.h"
#include "engine/core/component.h"

namespace engine {
class Animator;
}

namespace mp {

class CatController : public engine::Component,
                      public CatRoomsPart,
                      public CatTouchPart,
                      public CatWalkPart,
                      public CatLooksPart,
                      public BathingPart,
                      public FurniturePart,
                      public FeedingPart,
                      public ToysPart {
  MP_COMPONENT(CatController)

 public:
  CatController();
  ~CatController() override;
  static CatController* inst;

  void awake() override;
  void onDestroy() override;
  void update() override;

  // 0 free, 1 care activity in steps, 11 timed gift box, 30 in the bathtub, 100 scripted
  // transition, 103 one-shot action or open panel, 104 swing or dance, 311 seasonal gift box.
  int CatStateAnima = 0;
  int CatAnimaStep = 0;
  // The animator of the toy and ride models the kitten plays with.
  engine::Animator* ToyAnimator = nullptr;
  // The fridge's door controller, which registers itself as it is made.
  engine::Component* opendoors = nullptr;

  // The parts register their operations on the controller.
  using engine::Component::bind;
  using engine::Component::bindWithArgument;

 private:
  // A care activity's steps, by the room the kitten is in.
  void careStep(int roomid);
};

}  // namespace mp
