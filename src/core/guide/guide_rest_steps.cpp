// The guide's later steps: scrubbing and rinsing in the tub, sleep and the sleep potion,
// the ball game in the play room, and the gift box that ends the guide.
#include <algorithm>

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "cat/house_paths.h"
#include "cat/rooms/rooms_ops.h"
#include "core/game_root.h"
#include "core/game_root_ops.h"
#include "core/guide/guide_part.h"
#include "core/guide/guide_paths.h"
#include "core/saved_state/saved_keys.h"
#include "economy/shops/toolbar_move.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs_store.h"
#include "media/analytics_events.h"
#include "media/audio/sound_ids.h"

namespace mp {

namespace {
constexpr int kInTub = 30;
constexpr int kScripted = 100;
constexpr int kGiftBoxWait = 11;
// The rinse is shown once the foam is thick, and the way out once it is nearly gone. The
// sponge reaches between 25 and 35 of the kitten's 56 bubbles by how it is stroked, and
// the shower washes off about 20 of those (the rest sit where neither gets to), so thick
// is 20 at once, and gone is below 6 or half of the most foam of this bath washed off.
constexpr int kFoamThick = 19;
constexpr int kFoamGone = 6;
// The guide's sleep potion costs its gems whatever the balance (never below none).
constexpr int kPotionGems = 5;
constexpr int kSleepFull = 100;
constexpr int kSleepGain = 4;  // the gain type of the sleep need
constexpr double kLevelDance = 3.5;
constexpr double kPotionWait = 10.0;
constexpr double kNextSubStep = 1.0;
// The guide's toy: one ball, for the ball game.
constexpr int kGuideToy = 53;
constexpr int kBedroom = 2, kBathroom = 3;
constexpr unsigned kAllButPlay = 0b11110u;
constexpr unsigned kAllIcons = 0b11111u;
constexpr int kWishSleep = 4, kWishPlay = 5;
constexpr glm::vec2 kMiddle(300.0f, 300.0f);
}  // namespace

// Step 8: the sponge raises foam, the shower rinses it, then the way out of the tub.
void GuidePart::guideBathFrame() {
  GameRoot& r = root();
  if (!r.Rooms(kBathroom).activeSelf()) {
    r.GoToWcRoom();
    r.ShowSelectState(2);
    r.GoToBathtub();
    r.mainGame().at(paths::kFlies).setActive(false);
    r.cat().ClearAllPaoPao();
  }
  if (r.cat().CatStateAnima != kInTub) return;
  const int foam = r.PaoPaoCount();
  guideFoamPeak_ = std::max(guideFoamPeak_, foam);
  switch (GuideStep_) {
    case 0:
      guidePointAtBathroom(paths::bathroom::kSponge, kMiddle);
      guideTakeTaps(false);
      guideBackgrounds(false, true, false);
      if (foam > 0) {
        guideHidePointers();
        GuideStep_ = 1;
      }
      break;
    case 1:
      if (foam > kFoamThick) {
        guidePointAtBathroom(paths::bathroom::kShower, kMiddle);
        guideTakeTaps(false);
        guideBackgrounds(false, false, true);
        GuideStep_ = 2;
      }
      break;
    case 2:
      if (foam < kFoamGone || foam * 2 <= guideFoamPeak_) {
        guidePointAtPanel(guide::kBathBack);
        guideBackgrounds(true, false, false);
        GuideStep_ = 3;
      } else if (foam <= kFoamThick) {
        guideHidePointers();
      }
      break;
    default:
      break;
  }
}

void GuidePart::guideBathTap() {
  if (GuideStep_ != 3) return;
  GameRoot& r = root();
  r.BatheToWC();
  updateGuideStep(9);
  GuideStep_ = 0;
  r.playSound(sound::kPanelClose);
}

// Step 9: the sleep wish once the kitten is out of the tub and settled.
void GuidePart::guideSleepFrame() {
  GameRoot& r = root();
  guideHideRoomPanels();
  if (r.cat().CatStateAnima != 0 || !guideAnimation().isIdle()) return;
  guideShowIcons(kAllButPlay);
  guideWish(kWishSleep);
  r.ShowSelectState(4);
  guidePointAtPanel(guide::kSleepIcon);
}

void GuidePart::guideSleepTap() {
  GameRoot& r = root();
  r.GoToSleepRoom();
  updateGuideStep(10);
  r.playSound(sound::kButton);
  GuideStep_ = 0;
}

// Step 10: into bed; once the kitten sleeps, the sleep potion wakes it rested.
bool GuidePart::guidePotionFrame() {
  GameRoot& r = root();
  guideHideRoomPanels();
  if (GuideStep_ == 0) {
    if (!r.Rooms(kBedroom).activeSelf()) {
      r.ShowSelectState(4);
      r.GoToSleepRoom();
    }
    guideShowIcons(kAllButPlay);
    guideWish(kWishSleep);
    guidePointAtHouse(guide::kBed, kMiddle);
  } else if (GuideStep_ == 1) {
    if (!guideAnimation().isplaying("sleepidle")) return false;
    const glm::vec2 spot = guideSpot(r.canvasAt(guide::kSleepPotion));
    guidePointAt(spot, kMiddle, true);
    guidePotion_->rect().anchoredPosition = spot;
    guidePotion_->setActive(true);
  }
  return true;
}

void GuidePart::guidePotionTap() {
  GameRoot& r = root();
  if (GuideStep_ == 0) {
    r.catrest(2);
    r.cat().CatStateAnima = 1;
    r.playSound(sound::kStandUp);
    GuideStep_ = 1;
    return;
  }
  if (GuideStep_ != 1) return;
  r.catrest(1);
  r.playSound(sound::kButton);
  // The guide's potion is never refused, but it cannot take gems the player has not got.
  engine::PrefsStore& prefs = r.world().prefs();
  const int gems = prefs.getInt(keys::kCoinMoney, 0);
  prefs.setInt(keys::kCoinMoney, gems - std::clamp(gems, 0, kPotionGems));
  if (r.changevaluetype() == 0) r.value_change(r.Cat_Sleep_Value(), kSleepFull, kSleepGain);
  AnimationController& anim = guideAnimation();
  if (anim.isIdle()) {
    r.cat().CatStateAnima = kScripted;
    anim.play("catlevel");
    r.invoke(ops::kHappyPlayEnd, kLevelDance);
  }
  if (anim.isplaying("sleepidle")) r.cat().WakeUp();
  r.SyncCoins();
  GuideStep_ = 2;
  guidePotion_->setActive(false);
  r.invoke(ops::kGuideStepAdd, kPotionWait);
}

// Step 11: the play wish.
void GuidePart::guidePlayWishFrame() {
  GameRoot& r = root();
  guideHideRoomPanels();
  r.ShowSelectState(4);
  guideWish(kWishPlay);
  if (!r.needIcon(0).activeSelf()) guideShowIcons(kAllIcons);
  // The kitten is still stretching after its nap; the living room takes only a free one.
  if (r.cat().CatStateAnima != 0) return;
  guidePointAtPanel(guide::kPlayIcon);
}

void GuidePart::guidePlayWishTap() {
  GameRoot& r = root();
  r.GoToLivingRoom();
  r.playSound(sound::kButton);
  updateGuideStep(12);
}

// Step 12: to the play room, the ball from the toy bar, the ball game, and back.
bool GuidePart::guideToyFrame() {
  GameRoot& r = root();
  CatController& cat = r.cat();
  guideHideRoomPanels();
  switch (GuideStep_) {
    case 0:
      if (cat.CatStateAnima == kScripted) return false;
      r.world().prefs().setInt(keys::itemKey(kGuideToy), 1);
      r.ShowSelectState(0);
      guidePointAtHouse(guide::kPlayRoomDoor, {400, 800}, true);
      break;
    case 1:
      guidePointAtPanel(guide::kFirstToyEntry);
      cat.setPlayMarker(true);
      break;
    case 2:
      if (cat.ball().require<engine::Collider>().isActiveAndEnabled()) {
        guidePointAtHouse(paths::kPlayBall, kMiddle);
        guideBackgrounds(false, false, false);
      }
      break;
    case 3:
      if (cat.CatStateAnima == 0) {
        guidePointAtPanel(guide::kPlayBack);
        guideBackgrounds(true, false, false);
      }
      break;
    default:
      break;
  }
  return true;
}

void GuidePart::guideToyTap() {
  GameRoot& r = root();
  CatController& cat = r.cat();
  switch (GuideStep_) {
    case 0:
      cat.CatStateAnima = kScripted;
      r.GoToPlayRoom();
      r.invoke(ops::kGuideIntAdd, kNextSubStep);
      r.SyncToyCount();
      r.playSound(sound::kButton);
      break;
    case 1:
      cat.testplaytoy(ToysPart::kBall);
      r.canvasAt(guide::kToolbar).require<toolbarmove>().MoveDown();
      r.world().prefs().setInt(keys::itemKey(kGuideToy), 0);
      r.SyncToyCount();
      GuideStep_ = 2;
      r.playSound(sound::kButton);
      break;
    case 2:
      GuideStep_ = 3;
      // The tap on the highlighted ball is also the player's first hit of it.
      if (cat.ToyId == ToysPart::kBall && cat.CatStateAnima == 1 && cat.CatAnimaStep == 3 &&
          cat.inFrame(cat.ball().position()).z > 0)
        cat.setBallPosition();
      break;
    case 3:
      r.PlayEndToLive();
      updateGuideStep(13);
      GuideStep_ = 0;
      break;
    default:
      break;
  }
}

// Step 13: the gift box comes, and opening it ends the guide as its popup closes.
void GuidePart::guideGiftFrame() {
  GameRoot& r = root();
  engine::Object& living = r.canvasAt(guide::kLivingPanel);
  if (!living.activeSelf()) living.setActive(true);
  if (GuideStep_ == 0) {
    guideHidePointers();
    guideBackgrounds(false, false, false);
    r.GotTimeReward();
    GuideStep_ = 1;
    r.invoke(ops::kGuideIntAdd, kNextSubStep);
  } else if (GuideStep_ == 2) {
    r.cat().CatStateAnima = kGiftBoxWait;
    guidePointAtHouse(paths::kGiftBoxEffect, {400, 400});
    guideBackgrounds(true, false, false);
  }
}

void GuidePart::guideGiftTap() {
  if (GuideStep_ != 2) return;
  GameRoot& r = root();
  r.cat().CatStateAnima = kGiftBoxWait;
  r.cat().TouchGiftBox();
  GuidesUI->setActive(false);
  GuideStep_ = 3;
  r.trackEvent(events::kEnterGuideSuc);
}

}  // namespace mp
