// The kitten in the bath: its foam bubble groups, and a quick double tap on its head that
// shakes the head's bubbles off.
#include "cat/bathing/bathing_part.h"

#include "cat/animation_controller.h"
#include "cat/bathing/bathepaomo.h"
#include "cat/bathing/bathing_ops.h"
#include "cat/bathing/tool_drag.h"
#include "cat/cat_controller.h"
#include "cat/house_paths.h"
#include "cat/kitten_house.h"
#include "cat/rooms/rooms_internal.h"
#include "core/game_root.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace mp {

namespace {

// The head shakes for a while before its bubbles start to go.
constexpr double kShakeDelay = 2.2;
constexpr int kInTheTub = 30;

// Runs `act` on the bubble group of every child of `parent`; a child without one is a
// fault of the scene.
template <class Act>
void eachGroup(engine::Object& parent, Act act) {
  for (const auto& child : parent.children()) {
    bathepaomo* group = child->get<bathepaomo>();
    if (!group)
      throw engine::EngineError("\"" + child->path() + "\" is under the kitten's bubbles but is no bubble group");
    act(*group);
  }
}

}  // namespace

void BathingPart::bindBathingOperations() {
  root().bind(ops::kClearAllPaoPao, [this] { ClearAllPaoPao(); });
  root().bind(ops::kClearHeadPaoPao, [this] { ClearHeadPaoPao(); });
}

engine::Object& BathingPart::PaoPao() {
  if (!PaoPao_) PaoPao_ = &kitten::mainGame(root()).at(paths::kBubbleParent);
  return *PaoPao_;
}

engine::Object& BathingPart::PaoPao1() {
  if (!PaoPao1_) PaoPao1_ = &kitten::mainGame(root()).at(paths::kBubbleParent1);
  return *PaoPao1_;
}

void BathingPart::ClearAllPaoPao() {
  eachGroup(PaoPao(), [](bathepaomo& g) { g.DestroyPaoPao(); });
  eachGroup(PaoPao1(), [](bathepaomo& g) { g.DestroyPaoPao(); });
}

void BathingPart::ClearHeadPaoPao() {
  eachGroup(PaoPao(), [](bathepaomo& g) { g.ClearPaoPao(); });
}

void BathingPart::bathingFrame() {
  const bool inTub = root().CatStateAnima == kInTheTub;
  // Out of the tub the head's wide collider and the foam's triggers would cover the
  // petting zones, so they answer only in the tub.
  if (!bathCollidersKnown_ || bathCollidersOn_ != inTub) {
    kitten::mainGame(root()).at(paths::kBathHead).require<engine::Collider>().setEnabled(inTub);
    auto enable = [inTub](bathepaomo& g) { g.object().require<engine::Collider>().setEnabled(inTub); };
    eachGroup(PaoPao(), enable);
    eachGroup(PaoPao1(), enable);
    bathCollidersKnown_ = true;
    bathCollidersOn_ = inTub;
  }
  if (inTub && GameRoot::inst && GameRoot::inst->roomid() == kInTheTub) headTap();
}

void BathingPart::headTap() {
  engine::World& world = root().world();
  if (!world.input().pointerWentDown()) return;
  const auto hit = world.physics().raycastPointer(engine::kUnlimited, ~(1u << kFoamLayer));
  if (!hit || hit->object->name() != "bath_head") return;
  AnimationController& anim = rooms::kittenAnimation(root().describe());
  if (GameRoot::inst->PaoPaoHead() < 1) {
    anim.play("bathetouch");
    return;
  }
  t2_ = world.time().unscaledTime;
  if (t2_ - t1_ < kDoubleTap) {
    anim.play("ClearPaoPao");
    root().invoke(ops::kClearHeadPaoPao, kShakeDelay);
  }
  t1_ = t2_;
}

}  // namespace mp
