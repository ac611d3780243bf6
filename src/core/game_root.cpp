// The controller's lifecycle: the parts register their operations as it is made, and its
// creation binds the house, restores the kitten from the saved state and starts the daily
// systems, in a fixed order.
#include "core/game_root.h"

#include "cat/cat_controller.h"
#include "core/game_root_ops.h"
#include "engine/core/fields.h"
#include "engine/core/world.h"

namespace mp {

GameRoot* GameRoot::inst = nullptr;

GameRoot::GameRoot() {
  bindNeedOperations();
  bindGuideOperations();
  bindWalletOperations();
  bindRoomOperations();
  bindMiniGamesOperations();
  bindRidesOperations();
  bindShopsOperations();
  bindTasksOperations();
  bindSignInOperations();
  bindAdvertsOperations();
  bindPhotosOperations();
  bindTimedRewardOperations();
  bindLotteryOperations();
  bindOffersOperations();
}

GameRoot::~GameRoot() {
  if (inst == this) inst = nullptr;
}

void GameRoot::configure(const engine::Fields& f) {
  configureStart(f);
  configureRooms(f);
  configureAudio(f);
  configureShops(f);
}

// Other components of the scene may look for the controller while they wake.
void GameRoot::awake() { inst = this; }

void GameRoot::onDestroy() {
  if (inst != this) return;
  unlinkHostBridge();
  unlinkOffers();
  inst = nullptr;
}

// Creation, in the order the house relies on: an error at a step ends it there.
void GameRoot::start() {
  // 1. The instance and the bridge's hooks.
  inst = this;
  linkHostBridge();
  linkOffers();
  // 2. to 7. The scene's roots, the configuration, every part's objects, the language.
  bindHouseRoots();
  bindWalletScene();
  bindRoomsScene();
  bindAudioScene();
  bindShopsScene();
  ReadItem();
  bindLotteryScene();
  bindNeedDisplay();
  bindGuideScene();
  bindTickScene();
  testLangu();
  bindMiniGamesScene();
  bindTimedRewardScene();
  // 8. to 10. The awake rates, the needs, the level and the experience.
  restoreNeeds();
  // 11. The timed reward's wait.
  restoreTimedReward();
  // 12. The item bars.
  ShowAllBar();
  // 13. What the time away cost.
  chargeTimeAway();
  // 14. The daily systems.
  refresh_task();
  online_task();
  Setting();
  ManagerUI(0);
  StartSignIn();
  SyncSignRewards();
  Start_Magic();
  SyncToyItems();
  cat().SelectCatShow();
  GoToGameScence();
  // 15. The need texts go again after a while. The desktop has one pointer, so there is
  // no multi-touch to switch off.
  invoke(ops::kWaitCloseState, 4.0);
  // 16. Full-screen backgrounds.
  stretchBackgrounds();
  // 17. The guide, the balances and the advert icons.
  testGuide();
  SyncCoins();
  SuspendOn();
  // 18. The shop halves in their first places.
  resetShopHalves();
  // 19. The login count and unfinished purchases.
  LoginLog();
  queryPurchasesInApp();
  created_ = true;
}

void GameRoot::update() {
  if (created_) tickFrame(world().time().deltaTime);
}

void GameRoot::onApplicationPause(bool ispause) { pauseReport(ispause, created_); }

void GameRoot::onScreenSizeChanged() { refitToScreen(); }

MP_REGISTER_COMPONENT(GameRoot)

}  // namespace mp
