// The guide's first steps: a touch on the kitten, its wish to eat, buying kibble in the
// shop and serving it, and the litter box.
#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "cat/house_paths.h"
#include "core/game_root.h"
#include "core/game_root_ops.h"
#include "core/guide/guide_part.h"
#include "core/guide/guide_paths.h"
#include "core/saved_state/saved_keys.h"
#include "economy/shops/item_bar.h"
#include "economy/shops/shop_food_item.h"
#include "economy/shops/toolbar_move.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "media/audio/sound_ids.h"

namespace mp {

namespace {
// The guide's food: one bag of kibble, bought for nothing.
constexpr int kGuideFood = 10;
// The guide waits for the first touch this long before the next step.
constexpr double kTouchWait = 6.0;
// The sub-step a touch leaves step 0 in, so later taps do nothing.
constexpr int kTouched = 101;
constexpr unsigned kEatIcon = 1u << 1;
constexpr unsigned kToiletIcon = 1u << 4;
constexpr int kWishToilet = 1;
constexpr int kWishBathe = 2;
constexpr int kWishEat = 3;
constexpr int kKitchen = 1, kBathroom = 3;
constexpr glm::vec2 kKittenSize(279.0f, 481.0f);
}  // namespace

// Step 0: touch the kitten.
void GuidePart::guideTouchFrame() {
  if (GuideStep_ != 0) return;
  guidePointAtHouse(guide::kKitten, kKittenSize);
  guideHideRoomPanels();
}

void GuidePart::guideTouchTap() {
  if (GuideStep_ != 0) return;
  GameRoot& r = root();
  guideHidePointers();
  guideAnimation().play("touchhead");
  r.playSound(sound::kButton);
  GuideStep_ = kTouched;
  r.invoke(ops::kGuideStepAdd, kTouchWait);
}

// Step 1: the kitten settles, then step 2 asks for food with the eat icon alone.
void GuidePart::guideEatFrame(int step) {
  guideHideRoomPanels();
  if (step == 1) {
    if (guideAnimation().isIdle()) {
      guideShowIcons(kEatIcon);
      updateGuideStep(2);
    }
    return;
  }
  guideShowIcons(kEatIcon);
  guidePointAtPanel(guide::kEatIcon);
  guideWish(kWishEat);
}

void GuidePart::guideEatTap(int step) {
  GameRoot& r = root();
  if (step == 1) {
    r.playSound(sound::kButton);
    guideAnimation().play("guidetouchhead");
    return;
  }
  r.GoToEatingRoom();
  r.ShowSelectState(1);
  r.playSound(sound::kButton);
  updateGuideStep(3);
}

void GuidePart::guideKeepKitchen() {
  GameRoot& r = root();
  if (r.Rooms(kKitchen).activeSelf()) return;
  r.GoToEatingRoom();
  r.ShowSelectState(1);
}

// Step 3: buy a bag of kibble in the shop (the guide pays for it); step 4: serve it.
void GuidePart::guideFoodFrame(int step) {
  GameRoot& r = root();
  guideHideRoomPanels();
  if (step == 4) {
    guideShowIcons(kEatIcon);
    guideKeepKitchen();
    guideWish(kWishEat);
    guidePointAtPanel(guide::kFirstFoodEntry);
    return;
  }
  switch (GuideStep_) {
    case 0:
      guideShowIcons(kEatIcon);
      // The guide's bag is the only food on the bar.
      r.world().prefs().setInt(keys::itemKey(kGuideFood), 0);
      guideKeepKitchen();
      GuideStep_ = 1;
      guideWish(kWishEat);
      break;
    case 1:
      guidePointAtPanel(guide::kFirstFoodEntry);
      break;
    case 2:
      guidePointAtPanel(guide::kFirstFoodBuy);
      break;
    case 3:
      guidePointAtPanel(guide::kShopClose);
      break;
    default:
      break;
  }
}

void GuidePart::guideFoodTap(int step) {
  GameRoot& r = root();
  r.playSound(sound::kButton);
  if (step == 4) {
    r.canvasAt(guide::kFirstFoodEntry).require<FoodItem>().GuidePutfood();
    updateGuideStep(5);
    return;
  }
  switch (GuideStep_) {
    case 0:
      r.canvasAt(guide::kToolbar).require<toolbarmove>().MoveUp();
      GuideStep_ = 1;
      break;
    case 1:
      r.GoToFoodShop();
      GuideStep_ = 2;
      break;
    case 2:
      r.GotProps(kGuideFood, 1);
      r.canvasAt(guide::kFirstFoodSlot).require<ShopFoodItem>().BuyFoodAnima(kGuideFood);
      GuideStep_ = 3;
      break;
    case 3:
      r.Close_Magic();
      updateGuideStep(4);
      GuideStep_ = 0;
      break;
    default:
      break;
  }
}

void GuidePart::guideKeepBathroom() {
  GameRoot& r = root();
  if (r.Rooms(kBathroom).activeSelf()) return;
  r.GoToWcRoom();
  r.ShowSelectState(2);
}

// Step 5: the wish for the litter box once the meal is over; step 6: into the litter
// box; step 7: the kitten is dirty now and wants a bath.
void GuidePart::guideToiletFrame(int step) {
  GameRoot& r = root();
  const bool free = r.cat().CatStateAnima == 0;
  if (step == 5) {
    guideHideRoomPanels();
    if (!free) return;
    guideShowIcons(kEatIcon | kToiletIcon);
    guideWish(kWishToilet);
    guidePointAtPanel(guide::kToiletIcon);
    return;
  }
  guideKeepBathroom();
  if (step == 6) {
    guideShowIcons(kEatIcon | kToiletIcon);
    guideWish(kWishToilet);
    guidePointAtBathroom(paths::bathroom::kWcDoor, {350, 350});
    return;
  }
  guideIcon(0, false);
  guideIcon(2, false);
  guideIcon(1, true);
  guideIcon(4, true);
  if (!free) return;
  guideIcon(3, true);
  guideWish(kWishBathe);
  guidePointAtHouse(guide::kTub, {800, 350});
}

void GuidePart::guideToiletTap(int step) {
  GameRoot& r = root();
  if (step == 5) {
    r.playSound(sound::kButton);
    updateGuideStep(6);
    return;
  }
  if (step == 6) {
    r.cat().PutCatToWC();
    r.playSound(sound::kButton);
    updateGuideStep(7);
    return;
  }
  r.GoToBathtub();
  r.mainGame().at(paths::kFlies).setActive(false);
  r.cat().ClearAllPaoPao();
  r.playSound(sound::kButton);
  updateGuideStep(8);
}

}  // namespace mp
