// The kitten and the furniture: the sofa it jumps on, the bed it plays on, the speaker it
// dances to, and the gift boxes it waits at until the player opens them.
#include "cat/furniture/furniture_part.h"

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "cat/house_paths.h"
#include "cat/kitten_house.h"
#include "cat/kitten_ops.h"
#include "cat/rooms/rooms_internal.h"
#include "cat/rooms/rooms_ops.h"
#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs_store.h"
#include "media/audio/audio_controller.h"
#include "media/audio/sound_ids.h"

namespace mp {

using kitten::houseRoot;
using kitten::mainGame;

namespace {
constexpr int kGiftBoxState = 11;
constexpr int kChristmasBoxState = 311;
// The steps of a gift box: opened, its reward on the way, its reward showing.
constexpr int kBoxOpened = 11;
constexpr int kBoxRewardDue = 12;
constexpr int kBoxRewardShown = 13;
constexpr int kNeedLow = 20;

AnimationController& anim(const CatController& c) { return rooms::kittenAnimation(c.describe()); }
}  // namespace

void FurniturePart::bindFurnitureOperations() {
  CatController& c = root();
  c.bind(ops::kCloseTimeEffect, [this] { CloseTimeEffect(); });
  c.bind(ops::kCloseChirstmas, [this] { CloseChirstmas(); });
  c.bind(ops::kTouchGiftBox, [this] { TouchGiftBox(); });
  c.bind(ops::kShowTimeRewardEffect, [this] { showtimerewardeffect(); });
  c.bind(ops::kShowTimeGotPropEffect, [this] { showtimegotpropeffect(); });
  c.bind(ops::kShowChristmasUI, [this] { ShowChristmasUI(); });
}

// ---------------------------------------------------------------------------------------
// The bed and the speaker
// ---------------------------------------------------------------------------------------

void FurniturePart::ToBedPlay() {
  CatController& c = root();
  if (c.CatStateAnima != 0 || houseRoot(c).Cat_Shit_Value() < kNeedLow) return;
  c.CatStateAnima = 103;
  if (bedplayid != 0) {
    anim(c).play("Action75");
    bedplayid = 0;
  } else {
    anim(c).play("Action76");
    mainGame(c).at(paths::kBedroom).require<engine::Animator>().play("zhentou", 0, 0.0f);
    bedplayid = 1;
  }
}

void FurniturePart::OnClickYinXiang() {
  CatController& c = root();
  if (anim(c).isStateOn("Dance1") || anim(c).isStateOn("Dance2")) return;
  anim(c).play(DanceType == 0 ? "Dance1" : "Dance2");
  DanceType = DanceType == 0 ? 1 : 0;
  c.CatStateAnima = 104;
}

// ---------------------------------------------------------------------------------------
// The sofa
// ---------------------------------------------------------------------------------------

void FurniturePart::sofaStep() {
  CatController& c = root();
  engine::Object& cat = mainGame(c).at(paths::kCat);
  auto jumpDown = [&](double endAfter) {
    anim(c).play("jumpdown");
    engine::Object& spot = mainGame(c).at(paths::kSofaJumpDown);
    spot.setActive(false);
    cat.setPosition(spot.position());
    c.tarPosition(cat.position());
    c.invoke(ops::kEndStateAnima, endAfter);
  };
  switch (c.CatAnimaStep) {
    case 0:
      if (!anim(c).isIdle()) return;
      // The clips do not carry the kitten: it sits on the seat until it jumps down.
      cat.setPosition(mainGame(c).at(paths::kSofaSeat).position());
      anim(c).play("jumpup");
      cat.at("cat_body").setActive(false);
      // The paw prints in front of the sofa are where a tap brings it down again.
      mainGame(c).at(paths::kSofaJumpDown).setActive(true);
      c.CatAnimaStep = 1;
      // A nap on the sofa is worth a little gold, on the sofa's cool-down.
      houseRoot(c).GotSofaReward();
      break;
    case 1: {
      if (!anim(c).isStateOn("sofa") || !c.world().input().pointerWentDown()) return;
      const auto hit = c.world().physics().raycastPointer();
      if (!hit) return;
      if (hit->object->name() == "jumpdown")
        jumpDown(3.0);
      else if (hit->object->name() == "Fish_Animation")
        c.touchAsFree(*hit);
      break;
    }
    case 2: {
      if (!c.world().input().pointerWentDown()) return;
      const auto hit = c.world().physics().raycastPointer();
      if (hit && hit->object->name() == "jumpdown") jumpDown(1.5);
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------
// The gift boxes
// ---------------------------------------------------------------------------------------

bool FurniturePart::giftBoxTouched() {
  CatController& c = root();
  if (!c.world().input().pointerWentDown()) return false;
  const auto hit = c.world().physics().raycastPointer();
  return hit && hit->object->name() == "GiftBox";
}

void FurniturePart::openGiftBox() {
  CatController& c = root();
  playGameSound(c.world(), sound::kGiftBox);
  engine::Animator& box = mainGame(c).at(paths::kGiftBoxEffect).require<engine::Animator>();
  if (!box.isName("giftboxidle")) return;
  box.play("giftboxtouch", 0, 0.0f);
  playGameSound(c.world(), sound::kGiftBoxOpen);
  c.invoke(ops::kShowTimeRewardEffect, 1.0);
  c.CatAnimaStep = kBoxOpened;
}

void FurniturePart::giftBoxFrame() {
  CatController& c = root();
  const bool inLivingRoom = houseRoot(c).roomid() == 0;
  if (c.CatStateAnima == kGiftBoxState) {
    if (inLivingRoom && giftBoxTouched()) openGiftBox();
    if (inLivingRoom && c.CatAnimaStep == kBoxOpened) {
      c.invoke(ops::kShowTimeGotPropEffect, 1.8);
      c.CatAnimaStep = kBoxRewardDue;
    }
  } else if (c.CatStateAnima == kChristmasBoxState) {
    // The Christmas box opens in any room; its panel waits for the living room.
    if (c.CatAnimaStep == 0 && giftBoxTouched()) openGiftBox();
    if (inLivingRoom && c.CatAnimaStep == kBoxOpened) {
      c.invoke(ops::kShowChristmasUI, 1.8);
      c.CatAnimaStep = kBoxRewardDue;
    }
  }
}

void FurniturePart::TouchGiftBox() { openGiftBox(); }

void FurniturePart::showtimerewardeffect() { mainGame(root()).at(paths::kGiftBoxModel).setActive(true); }

void FurniturePart::showtimegotpropeffect() {
  CatController& c = root();
  GameRoot& house = houseRoot(c);
  // The lottery empties the pending rewards; a box opened after that has nothing to show,
  // and no popup would ever close it and free the kitten.
  if (house.Got_Prop_Buffer().empty()) {
    CloseTimeEffect();
    return;
  }
  house.GotRewardTimeEffect();
  c.CatAnimaStep = kBoxRewardShown;
}

void FurniturePart::ShowChristmasUI() {
  houseRoot(root()).GotChritmasUI();
  root().CatAnimaStep = kBoxRewardShown;
}

void FurniturePart::leaveGiftBox() {
  CatController& c = root();
  const int oldstate = houseRoot(c).oldstate();
  c.CatStateAnima = oldstate;
  c.CatAnimaStep = oldstate != 0 ? 1 : 0;
  mainGame(c).at(paths::kGiftBoxModel).setActive(false);
  mainGame(c).at(paths::kGiftBoxEffect).setActive(false);
}

void FurniturePart::CloseTimeEffect() {
  leaveGiftBox();
  houseRoot(root()).GotItFinish();
}

void FurniturePart::CloseChirstmas() {
  CatController& c = root();
  c.world().prefs().setInt(keys::kChristmasCloth, 1);
  kitten::canvas(c).at("GetChristmas").setActive(false);
  leaveGiftBox();
}

}  // namespace mp
