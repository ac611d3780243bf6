// Filling the return panel and what its two answers do where it is shown.
#include "minigames/return_tt.h"

#include "core/game_root.h"
#include "core/start/app_cache.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "media/audio/audio_controller.h"
#include "media/audio/sound_ids.h"
#include "media/game_pay.h"
#include "minigames/jigsaw/jigsaw_manager.h"
#include "minigames/shooter/outer_space.h"

namespace mp {

namespace {
// Words and lays out the leave prompt and carries out its two answers. Whether GameRoot::inst
// exists tells the house from the space shooter: without it, both answers go to OuterSpace. In the
// house, the active state of the chooser and jigsaw panels decides what an answer does. The text
// and layout calls run bindParts first, so they work even before awake.
constexpr int kPlayRoom = 4;

// Looks at the panel's own active flag, not at its parents; a path that finds nothing counts as
// not shown.
bool panelShown(engine::World& world, const char* path) {
  engine::Object* panel = world.find(path);
  return panel && panel->activeSelf();
}

// Without a "GameData" root or an AudioController on it, the music stays as it is.
void houseMusic(engine::World& world) {
  engine::Object* data = world.findRoot("GameData");
  if (auto* audio = data ? data->get<AudioController>() : nullptr) audio->PlayMusic(sound::kHouseMusic, 1.0f);
}

void showBannerUnlessUp() {
  if (GameRoot::inst) GameRoot::inst->showBanner();
}
}  // namespace

ReturnTTScript::ReturnTTScript() {
  bind("CloseLittleGameReturnYES", [this] { CloseLittleGameReturnYES(); });
  bind("CloseLittleGameReturnNO", [this] { CloseLittleGameReturnNO(); });
  bind("SetNativePosition", [this] { SetNativePosition(); });
  bind("NONativePosition", [this] { NONativePosition(); });
}

void ReturnTTScript::awake() { bindParts(); }

// bound_ matters beyond saving lookups: a second pass would add the click handlers again, and one
// press would then run its answer twice.
void ReturnTTScript::bindParts() {
  if (bound_) return;
  ReturnBox = &object().at("Box");
  ReturnBtn = &object().at("Btn");
  CurText = &object().at("Box/Text").require<engine::Text>();
  // The panel answers its own buttons, wherever it is placed.
  for (const char* yes : {"YES", "YES (1)"})
    ReturnBtn->at(yes).require<engine::Button>().onClick.add([this] { CloseLittleGameReturnYES(); });
  for (const char* no : {"NO", "NO (1)"})
    ReturnBtn->at(no).require<engine::Button>().onClick.add([this] { CloseLittleGameReturnNO(); });
  bound_ = true;
}

// Each language has its own pair of buttons; the ones marked "(1)" are the English pair.
void ReturnTTScript::ShowReturnTT(bool isChinese) {
  bindParts();
  CurText->setText(isChinese ? "你确定要退出吗？" : "Are you sure to start over?");
  ReturnBtn->at("YES").setActive(isChinese);
  ReturnBtn->at("NO").setActive(isChinese);
  ReturnBtn->at("YES (1)").setActive(!isChinese);
  ReturnBtn->at("NO (1)").setActive(!isChinese);
}

// Against the plain layout the box moves up by 315 and the buttons down by 165, from 135 to -30.
void ReturnTTScript::SetNativePosition() {
  bindParts();
  ReturnBox->localPosition() = glm::vec3(0.0f, 315.0f, 0.0f);
  ReturnBtn->localPosition() = glm::vec3(0.0f, -30.0f, 0.0f);
}

void ReturnTTScript::NONativePosition() {
  bindParts();
  ReturnBox->localPosition() = glm::vec3(0.0f);
  ReturnBtn->localPosition() = glm::vec3(0.0f, 135.0f, 0.0f);
}

void ReturnTTScript::CloseLittleGameReturnYES() {
  if (!GameRoot::inst) {
    if (OuterSpace::Instance) OuterSpace::Instance->QuitMiniGame();
    return;
  }
  engine::World& w = world();
  // Both states are read before anything is closed, so closing the jigsaw cannot change which
  // branches run.
  const bool chooser = panelShown(w, "Canvas/LittleGame");
  const bool jigsaw = panelShown(w, "Canvas/Jigsaw");
  if (!chooser && !jigsaw) {
    w.scenes().load(scenes::kStart);
    GamePay::GetInstance(w).HideNativeAD();
  }
  if (jigsaw) {
    GamePay::GetInstance(w).HideNativeAD();
    if (JigsawManager::inst) JigsawManager::inst->CloseJigsaw();
    houseMusic(w);
    showBannerUnlessUp();
  }
  playGameSound(w, sound::kButton, sound::kStay, false);
  // The parent is the panel that MiniGamesPart holds; it must end up inactive, because
  // ShowLittleGameReturn shows it again and asks about the advert just when it finds it inactive.
  object().parent()->setActive(false);
}

void ReturnTTScript::CloseLittleGameReturnNO() {
  if (!GameRoot::inst) {
    if (OuterSpace::Instance) OuterSpace::Instance->ContinueGame();
    return;
  }
  engine::World& w = world();
  playGameSound(w, sound::kButton, sound::kStay, false);
  const bool chooser = panelShown(w, "Canvas/LittleGame");
  const bool jigsaw = panelShown(w, "Canvas/Jigsaw");
  GamePay::GetInstance(w).HideNativeAD();
  // The panel always goes away: a "no" that left it standing would trap the player.
  object().parent()->setActive(false);
  // Over the jigsaw or the chooser the banner is left alone; otherwise it comes back if
  // isLockAction is true and the room is not number 4.
  if (jigsaw || chooser) return;
  GameRoot& root = *GameRoot::inst;
  if (root.isLockAction() && root.roomid() != kPlayRoom) showBannerUnlessUp();
}

}  // namespace mp

using mp::ReturnTTScript;
MP_REGISTER_COMPONENT(ReturnTTScript)
