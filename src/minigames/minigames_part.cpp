// The house's side of the mini-games: the chooser, leaving for a mini-game scene, the
// arrival back in the living room and the return panel.
#include "minigames/minigames_part.h"

#include "cat/cat_controller.h"
#include "cat/house_paths.h"
#include "core/game_root.h"
#include "core/start/app_cache.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "media/audio/sound_ids.h"
#include "media/game_pay.h"
#include "minigames/jigsaw/jigsaw_manager.h"
#include "minigames/minigames_ops.h"
#include "minigames/return_tt.h"

namespace mp {

namespace {
// Opens the mini-game chooser and the jigsaw, sends the player to the arcade scenes, sets the
// house up on arrival and shows the prompt before leaving. The return panel is built on first use
// and kept in GameReturn_. Showing it asks GamePay about a native advert; the answer comes back
// through the hook set in bindMiniGamesScene and reaches nativeAdvertAnswer, which picks the
// layout. That hook therefore has to be set before the panel is shown.
constexpr int kChooserPanel = 12;
constexpr int kSignInPanel = 11;
constexpr int kGuideOver = 18;
constexpr const char* kReturnTemplate = "CanvasLoad/ReturnTT";
constexpr const char* kReturnName = "ReturnTT";
// Where the kitten stands on arriving in the living room.
const glm::vec3 kArrivalSpot{-0.018f, 0.0f, 0.063f};
// The chooser's cards, each with its name in both languages.
constexpr const char* kCards[] = {"LittleGame/GoToDFJ", "LittleGame/GoToHitMouse", "LittleGame/GoToJigsaw"};
}  // namespace

void MiniGamesPart::bindMiniGamesOperations() {
  GameRoot& r = root();
  r.bind(ops::kGoToMiNiGame, [this] { GoToMiNiGame(); });
  r.bind(ops::kGoToHitMouseGame, [this] { GoToHitMouseGame(); });
  r.bind(ops::kCloseLittleGame, [this] { CloseLittleGame(); });
  r.bind(ops::kShowLittleGameReturn, [this] { ShowLittleGameReturn(); });
}

void MiniGamesPart::bindMiniGamesScene() {
  GameRoot& r = root();
  // The bridge outlives the house: its hook finds the house through its instance.
  GamePay::GetInstance(r.world()).hooks.IsNativeCallBack = [](const std::string& ready) {
    if (GameRoot::inst) GameRoot::inst->nativeAdvertAnswer(ready);
  };
  // Each card carries two captions, and exactly one is switched on; the language is read once
  // here, when the scene is bound.
  const bool chinese = AppCache::isChinese(r.world());
  for (const char* card : kCards) {
    engine::Object& c = r.canvasAt(card);
    c.at("name").setActive(chinese);
    c.at("name_e").setActive(!chinese);
  }
}

// An answer that comes while there is no panel is dropped, and any text but "true" gives the plain
// layout. The script sits on a child that has the same name as the panel, hence the lookup below
// it.
void MiniGamesPart::nativeAdvertAnswer(const std::string& ready) {
  engine::Object* panel = GameReturn_.get();
  if (!panel) return;
  auto& tt = panel->at(kReturnName).require<ReturnTTScript>();
  if (ready == "true") {
    tt.SetNativePosition();
    GamePay::GetInstance(root().world()).ShowNativeAD();
  } else {
    tt.NONativePosition();
  }
}

void MiniGamesPart::GoToGameScence() {
  GameRoot& r = root();
  r.SelectRoom(0);
  r.roomid(0);
  r.canvasAt("livingroom").setActive(true);
  r.canvasAt("sleeproom").setActive(false);
  r.mainGame().at(paths::kCat).setActive(true);
  r.SelectToolBar(0);
  r.ShowSelectState(0);
  r.playMusic(sound::kHouseMusic, 1);
  r.cat().CatInRooms(kArrivalSpot, glm::vec3(0.0f));
  // Step 18 itself does not count as past the guide: it leaves the sign-in panel closed, while 19
  // opens it if IsGetSign is true.
  if (r.getGuideStep() > kGuideOver && r.IsGetSign()) r.ManagerUI(kSignInPanel);
}

void MiniGamesPart::OpenLittleGame() {
  GameRoot& r = root();
  r.ManagerUI(kChooserPanel);
  r.playSound(sound::kPanelOpen);
  r.playMusic(sound::kPlayRoomMusic, 1);
  r.CloseMainAll();
  r.hideBanner();
  GamePay::GetInstance(r.world()).MyShowDialog();
}

void MiniGamesPart::OpenJigsaw() {
  if (JigsawManager::inst)
    JigsawManager::inst->ShowJigsaw();
  else
    root().world().reportError(root().describe() + ": no JigsawManager on \"GameData\" to open the jigsaw");
}

void MiniGamesPart::CloseLittleGame() {
  GameRoot& r = root();
  r.CloseSignReward();
  r.playSound(sound::kPanelClose);
}

void MiniGamesPart::goToScene(const char* scene) {
  GameRoot& r = root();
  r.hideBanner();
  // Set before the load, because the scene loaded here is the loading screen and the real target
  // travels in NextSceneName.
  AppCache::NextSceneName = scene;
  r.world().scenes().load(scenes::kLoadingMini);
}

void MiniGamesPart::GoToMiNiGame() { goToScene(scenes::kShooter); }

void MiniGamesPart::GoToHitMouseGame() { goToScene(scenes::kHitMouse); }

void MiniGamesPart::ShowLittleGameReturn() {
  GameRoot& r = root();
  engine::Object& canvas = r.canvas();
  if (!GameReturn_) {
    engine::Object& panel = r.world().resources().instantiate(kReturnTemplate, &canvas);
    panel.setName(kReturnName);
    if (panel.hasRect()) {
      auto& rect = panel.rect();
      rect.anchorMin = glm::vec2(0.0f);
      // Anchors at opposite corners with a zero sizeDelta make the panel fill the canvas at any
      // size.
      rect.anchorMax = glm::vec2(1.0f);
      rect.anchoredPosition = glm::vec2(0.0f);
      rect.sizeDelta = glm::vec2(0.0f);
    }
    panel.localPosition() = glm::vec3(0.0f);
    panel.localScale() = glm::vec3(1.0f);
    panel.localRotation() = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // The wording is chosen once, when the panel is built; later calls reuse it as it is.
    panel.at(kReturnName).require<ReturnTTScript>().ShowReturnTT(AppCache::isChinese(r.world()));
    GameReturn_ = panel;
    fristGameReturn_ = true;
  }
  r.playSound(sound::kButton);
  // With the panel already up, a repeated call plays the button sound but does not ask about the
  // advert again.
  if (!GameReturn_->activeSelf()) {
    GameReturn_->setActive(true);
    GamePay::GetInstance(r.world()).IsNativeLoaded();
  }
}

}  // namespace mp
