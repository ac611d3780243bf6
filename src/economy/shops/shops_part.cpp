// The shop page: opening it on one of its four panels, the tabs, the halves that grow and
// slide in on the first opening, and the close that brings the house back.
#include "economy/shops/shops_part.h"

#include <glm/gtc/quaternion.hpp>

#include "cat/cat_controller.h"
#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "economy/shops/shops_ops.h"
#include "engine/core/fields.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "media/analytics_events.h"
#include "media/audio/sound_ids.h"

namespace mp {

namespace {

// Opens the shop on one of four panels and brings the house's screen back on closing. An opener
// runs ShowShop for the panel, ChangeShopTT for the tab looks and CheckOpen for the slide; the
// food and toy openers also refill their slots from page 1. The tabs call the same openers, so a
// switch repeats that path with the shop already open. isFirstOpenBigPage and specialCheck
// remember what this visit has done, and Close_Magic clears both. bindShopsScene must run before
// an opening, as it looks up the objects used here.
constexpr const char* kShops[4] = {"Shopping/Right/Food", "Shopping/Right/Gold", "Shopping/Right/Money",
                                   "Shopping/Right/Toy"};
// The tabs in the order of their ids 1 to 4.
constexpr const char* kTabs[4] = {"Shopping/Right/Food_Btn", "Shopping/Right/Gold_Btn", "Shopping/Right/Money_Btn",
                                  "Shopping/Right/Toy_Btn"};
constexpr const char* kPackBackground = "Shopping/Right/BG/Image";
constexpr int kShopPanel = 7;
constexpr double kGrowSeconds = 0.5;
constexpr int kOneShotState = 100;

}  // namespace

void ShopsPart::configureShops(const engine::Fields& f) {
  RightTransPath = f.get("RightTrans", RightTransPath);
  LeftTransPath = f.get("LeftTrans", LeftTransPath);
}

void ShopsPart::bindShopsOperations() {
  GameRoot& r = root();
  r.bind(ops::kGoToFoodShop, [this] { GoToFoodShop(); });
  r.bind(ops::kGoToGoldShop, [this] { GoToGoldShop(); });
  r.bind(ops::kGoToStoneShop, [this] { GoToStoneShop(); });
  r.bind(ops::kGoToToyShop, [this] { GoToToyShop(); });
  r.bind(ops::kCloseMagic, [this] { Close_Magic(); });
}

void ShopsPart::bindShopsScene() {
  GameRoot& r = root();
  RightShoppingPos = glm::vec3(static_cast<float>(r.world().screenSize().x), 0.0f, 0.0f);
  RightTrans = r.namedObject(RightTransPath);
  LeftTrans = r.namedObject(LeftTransPath);
  ToolBarToys = &r.canvasAt("toolbar/plays");
  ToolBarFoods = &r.canvasAt("toolbar/foods");
  for (int i = 0; i < 4; ++i) ShopsType[i] = &r.canvasAt(kShops[i]);
  ShopFoodLeftBtn = &r.canvasAt("Shopping/Right/Food/left").require<engine::Image>();
  ShopFoodRightBtn = &r.canvasAt("Shopping/Right/Food/right").require<engine::Image>();
  ShopToyLeftBtn = &r.canvasAt("Shopping/Right/Toy/left").require<engine::Image>();
  ShopToyRightBtn = &r.canvasAt("Shopping/Right/Toy/right").require<engine::Image>();

  auto onClick = [&r](const std::string& path, std::function<void()> handler) {
    r.canvasAt(path).require<engine::Button>().onClick.add(std::move(handler));
  };
  onClick("Shopping/Right/Food/left", [this] { ShopFoodLeft(); });
  onClick("Shopping/Right/Food/right", [this] { ShopFoodRight(); });
  onClick("Shopping/Right/Toy/left", [this] { ShopToyLeft(); });
  onClick("Shopping/Right/Toy/right", [this] { ShopToyRight(); });
  onClick("Shopping/Right/Close", [this] { Close_Magic(); });
  const std::array<void (ShopsPart::*)(), 4> openers = {&ShopsPart::GoToFoodShop, &ShopsPart::GoToGoldShop,
                                                        &ShopsPart::GoToStoneShop, &ShopsPart::GoToToyShop};
  // A tab is two objects, the name plus 0 when chosen and plus 1 when not. Both get the opener, so
  // tapping the chosen food tab again goes back to page 1.
  for (int i = 0; i < 4; ++i)
    for (const char* look : {"0", "1"}) {
      auto opener = openers[i];
      onClick(std::string(kTabs[i]) + look, [this, opener] { (this->*opener)(); });
    }
}

// Sets the poses the CheckOpen tweens start from. Once the shop has been opened, a tween without
// this reset would start at its own end pose and show no movement.
void ShopsPart::resetShopHalves() {
  if (RightTrans) RightTrans->localScale() = glm::vec3(0.7f);
  if (LeftTrans) LeftTrans->localPosition() = LeftGoldFirstPos;
}

// ---------------------------------------------------------------------------------------
// Opening and closing
// ---------------------------------------------------------------------------------------

void ShopsPart::GoToFoodShop() {
  ShowShop(0);
  ChangeShopTT(1);
  ShopFoodPage_ = 1;
  setFoodArrows();
  OpenFoodShop();
  CheckOpen();
}

// Shows the busy message as well as testing the state, so a caller just returns on true, before it
// has changed the page.
bool ShopsPart::shopsKittenBusy() {
  if (root().cat().CatStateAnima != kOneShotState) return false;
  root().sayKittenBusy();
  return true;
}

void ShopsPart::GoToGoldShop() {
  if (shopsKittenBusy()) return;
  ShowShop(1);
  ChangeShopTT(2);
  CheckOpen();
}

void ShopsPart::GoToStoneShop() {
  if (shopsKittenBusy()) return;
  ShowShop(2);
  ChangeShopTT(3);
  root().trackEvent(events::kStorePageGemsOpen);
  CheckOpen();
}

void ShopsPart::GoToToyShop() {
  ShopToyPage_ = 1;
  setToyArrows();
  OpenToyShop();
  ShowShop(3);
  ChangeShopTT(4);
  CheckOpen();
}

void ShopsPart::ShowShop(int id) {
  GameRoot& r = root();
  // An id outside 0 to 3 is reported and leaves the panels as they were.
  if (id < 0 || id >= static_cast<int>(ShopsType.size())) {
    r.world().reportError(r.describe() + ": ShowShop(" + std::to_string(id) +
                          ") names no shop panel; 0 food, 1 gold, 2 gems, 3 toys");
    return;
  }
  // specialCheck keeps a tab switch from opening the offer again before the shop is closed; a
  // saved kSpecialGift key rules the offer out altogether.
  if (!r.world().prefs().hasKey(keys::kSpecialGift) && !specialCheck && r.getGuideStep() > 18) {
    r.OpenSpecialOff();
    specialCheck = true;
  }
  // ShowGoldStone appends rows without clearing the lists, so a second run would double them.
  // Closing the shop does not reset this flag.
  if (!FristGoToShop) {
    ShowGoldStone();
    ShopToyPage_ = 1;
    setToyArrows();
    OpenToyShop();
    FristGoToShop = true;
  }
  r.ManagerUI(kShopPanel);
  r.canvasAt("Shopping").setActive(true);
  for (int i = 0; i < static_cast<int>(ShopsType.size()); ++i) ShopsType[i]->setActive(i == id);
  r.playSound(sound::kPanelOpen);
  r.CloseMainAll();
  r.hideBanner();
}

void ShopsPart::CheckOpen() {
  if (!RightTrans || !LeftTrans) return;
  // A running tween would overwrite the pose set below. With a tab tapped 0.2 seconds into the 0.5
  // second opening, both tweens stop and the halves jump to full scale and x 0.
  mTween.kill();
  nTween.kill();
  if (isFirstOpenBigPage) {
    RightTrans->localScale() = glm::vec3(1.0f);
    LeftTrans->localPosition() = glm::vec3(0.0f);
    return;
  }
  engine::TweenSystem& tweens = root().world().tweens();
  mTween = tweens.scale(*RightTrans, glm::vec3(1.0f), kGrowSeconds).setEase(engine::Ease::InOutBounce);
  nTween = tweens.localMoveX(*LeftTrans, 0.0f, kGrowSeconds).setEase(engine::Ease::InOutBounce);
  isFirstOpenBigPage = true;
}

// Tab ids run one above ShowShop's panel ids: gold is tab 2 here and panel 1 there. An id outside
// 1 to 4 changes nothing.
void ShopsPart::ChangeShopTT(int id) {
  if (id < 1 || id > 4) return;
  GameRoot& r = root();
  for (int i = 0; i < 4; ++i) {
    const bool chosen = i + 1 == id;
    r.canvasAt(std::string(kTabs[i]) + "0").setActive(chosen);
    r.canvasAt(std::string(kTabs[i]) + "1").setActive(!chosen);
  }
  r.canvasAt(kPackBackground).setActive(id == 2 || id == 3);
}

void ShopsPart::Close_Magic() {
  GameRoot& r = root();
  isFirstOpenBigPage = false;
  specialCheck = false;
  r.ManagerUI(0);
  r.playSound(sound::kPanelClose);
  r.isLockAction(true);
  // A purchase can add a food the bar has no entry for, so that bar is rebuilt, while the toy
  // entries stay and are recounted.
  SyncFoodItems();
  SyncToyCount();
  clearTrolley("Shopping/Right/Food/ShoppingTrolley");
  clearTrolley("Shopping/Right/Toy/ShoppingTrolley");
  // From the play room's bar the house's main panel stays away.
  if (isfromplayroom_) {
    r.canvasAt("MainUI").setActive(false);
    // Cleared so that a later close of a shop opened from elsewhere leaves the main panel alone.
    isfromplayroom_ = false;
  }
  r.showBanner();
}

// BuyFoodAnima adds an icon under the trolley for each purchase and leaves it there after its
// flight, so closing removes the pile.
void ShopsPart::clearTrolley(const char* panel) {
  for (const auto& icon : root().canvasAt(panel).children()) icon->destroy();
}

}  // namespace mp
