// The start screen's set-up, its buttons, the host's answers and the new game.
#include "core/start/loading.h"

#include "core/saved_state/new_game.h"
#include "core/saved_state/saved_keys.h"
#include "core/start/app_cache.h"
#include "engine/audio/audio_source.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/host/host_activity.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/button.h"
#include "media/audio/load_audio_controller.h"
#include "media/audio/sound_ids.h"
#include "media/host_protocol.h"

namespace mp {

namespace {

// Sets up the start screen, reacts to its buttons and the host's answer, and hands over to the
// loading scene. The constructor binds the handlers by name; start() finds the panels and gives
// them their first state. Starting leads straight to the loading scene when a kitten is saved,
// otherwise to the choice panel, which writes a new game before taking the same way out. The music
// switch, the language and the more icon's state are kept in the preferences.
constexpr const char* kMusicRoot = "GameMusic";

}  // namespace

loading::loading() {
  bind("start_game", [this] { start_game(); });
  bind("SetMusic", [this] { SetMusic(); });
  bind("MoreGame", [this] { MoreGame(); });
  bind("ShowOffer", [this] { ShowOffer(); });
  bind("SelectCatBtn", [this] { SelectCatBtn(); });
  bind("QuitGame", [this] { QuitGame(); });
  bindWithArgument(host::answer::ShowOrCloseMore, [this](const std::string& s) { ShowOrCloseMore(s); });
}

void loading::configure(const engine::Fields& f) { cat_id = f.get("cat_id", cat_id); }

engine::Object& loading::child(const char* path) { return object().at(path); }

void loading::setActive(const char* path, bool active) { child(path).setActive(active); }

void loading::hostCall(const char* method, std::vector<std::string> args) { world().host().call(method, args); }

// Without a controller the call does nothing; start() has already reported the missing component,
// so the buttons go on working silently.
void loading::PlaySound(int id) {
  if (audio_) audio_->PlaySound(id, false);
}

engine::AudioSource* loading::musicSource() { return audio_ ? audio_->GameMusic : nullptr; }

void loading::start() {
  // 1. Bindings.
  StartGame = &child("Start");
  SelectGame = &child("Select");
  select_cat_btn = &child("Select/Buy").require<engine::Button>();
  select_cat_btn_e = &child("Select/Buy_e").require<engine::Button>();
  // Both language versions of the button lead to the same handler, since testLangu() shows just
  // one of them.
  select_cat_btn->onClick.add([this] { SelectCatBtn(); });
  select_cat_btn_e->onClick.add([this] { SelectCatBtn(); });
  MoreRect = &child("Start/more");
  audio_ = object().get<LoadAudioController>();
  if (!audio_)
    world().reportError(describe() + ": no LoadAudioController on the start screen; its buttons stay silent");

  // Coming back from the house brings a second music object; the one kept from the
  // last visit would otherwise play on under this screen's own.
  for (engine::Object* root : world().roots())
    if (root->name() == kMusicRoot && world().isPersistent(*root) && !root->destroyPending()) root->destroy();

  // 2. The start panel first.
  StartGame->setActive(true);
  SelectGame->setActive(false);
  // 3. to 9.
  ShowMusic();
  testLangu();
  SetIconAD();
  IsStart = false;
  hostCall(host::method::showBannerAD);
  TestNetShowIcon();
  // Set last, so update() ignores the back key until the whole set-up has run.
  loadgameend = true;
}

void loading::update() {
  if (loadgameend && world().input().backWentDown()) QuitGame();
}

void loading::ShowMusic() {
  auto& prefs = world().prefs();
  // Every opening of the start screen turns the music on.
  prefs.setInt(keys::kSettingMusic, 0);
  // The setting counts 0 as on and 1 as off, the same coding SetMusic() writes.
  const bool on = prefs.getInt(keys::kSettingMusic) != 1;
  if (auto* source = musicSource()) source->setEnabled(on);
  setActive("Start/Music", on);
  setActive("Start/Musicc", !on);
}

void loading::testLangu() {
  const bool c = AppCache::isChinese(world());
  const bool e = !c;
  setActive("Select/Buy", c);
  setActive("Select/Scroll View/cat_0/name", c);
  setActive("Select/Scroll View/cat_1/name", c);
  setActive("Select/Scroll View/cat_2/name", c);
  setActive("Start/Logo_c", c);
  setActive("Select/Buy_e", e);
  setActive("Select/Scroll View/cat_0/name_e", e);
  setActive("Select/Scroll View/cat_1/name_e", e);
  setActive("Select/Scroll View/cat_2/name_e", e);
  setActive("Start/Logo_e", e);
  setActive("Start/more/cn", false);
  setActive("Start/more/en", false);
  world().prefs().setInt(keys::kGameLanguage, c ? 0 : 1);
  // Hidden until TestNetShowIcon() decides. start() must therefore call this method first, or the
  // icon would vanish again.
  setActive("Start/more", false);
  // The choice's heading comes in both languages like the names under the kittens.
  setActive("Select/title", c);
  setActive("Select/title_e", e);
}

void loading::SetIconAD() {
  const glm::ivec2 screen = world().screenSize();
  const int W = screen.x, H = screen.y;
  // The height is a divisor below, so a screen without a size has to leave here.
  if (W <= 0 || H <= 0) {
    world().reportError(describe() + ": the screen has no size; the more-games advert is not placed");
    return;
  }
  // The icon's side is 200 on a screen 1920 wide and scales with the width. Multiplying first
  // keeps the integer division from giving 0: a width of 1280 gives 256000 / 1920 = 133.
  const int s = W * 200 / 1920;
  OpenIconAD(W - s, W - 216000 / H, s, s);
}

void loading::OpenIconAD(int x, int y, int w, int h) {
  hostCall(host::method::showOptAD, {std::to_string(x), std::to_string(y), std::to_string(w), std::to_string(h)});
}

void loading::TestNetShowIcon() {
  if (world().platform().internetReachable()) {
    // The icon appears at once when there is a network; ShowOrCloseMore() can still hide it and
    // rewrite the setting later.
    MoreRect->setActive(true);
    world().prefs().setInt(keys::kMoreIconAD, 1);
    TestHasAD();
  } else {
    MoreRect->setActive(false);
    world().prefs().setInt(keys::kMoreIconAD, 0);
  }
}

void loading::TestHasAD() { hostCall(host::method::HasMore); }

void loading::ShowOrCloseMore(const std::string& str) {
  // Only the exact text "true" shows the icon; anything else, the empty text included, hides it.
  const bool show = str == "true";
  // MoreRect is null until start() has run, so an earlier answer reaches only the preferences.
  if (MoreRect) MoreRect->setActive(show);
  world().prefs().setInt(keys::kMoreIconAD, show ? 1 : 0);
}

void loading::SetMusic() {
  auto& prefs = world().prefs();
  // This is the state before the press, and a missing key counts as on. With 0 stored, off is
  // false: the source is disabled and 1 is written. The next press finds 1, enables the source and
  // writes 0.
  const bool off = prefs.hasKey(keys::kSettingMusic) && prefs.getInt(keys::kSettingMusic) != 0;
  if (auto* source = musicSource()) source->setEnabled(off);
  setActive("Start/Music", off);
  setActive("Start/Musicc", !off);
  prefs.setInt(keys::kSettingMusic, off ? 0 : 1);
  PlaySound(sound::kStartScreenButton);
}

void loading::MoreGame() {
  PlaySound(sound::kStartScreenButton);
  hostCall(host::method::More);
}

void loading::ShowOffer() { hostCall(host::method::showOffer); }

void loading::start_game() {
  // A second press is ignored; start() clears the flag when the screen is set up again.
  if (IsStart) return;
  IsStart = true;
  PlaySound(sound::kStartButton);
  // The music is marked before starttonext(), which may begin the scene change at once. A missing
  // object is reported, but the game still starts.
  if (engine::Object* music = world().findRoot(kMusicRoot))
    world().keepAcrossScenes(*music);
  else
    world().reportError(describe() + ": no root object \"GameMusic\" to keep playing into the house");
  starttonext();
  hostCall(host::method::hideOptAD);
}

void loading::starttonext() {
  // The key's presence decides, not its value.
  if (world().prefs().hasKey(keys::kPlayerCat1))
    StartOldGame();
  else
    SelectNewCat();
}

void loading::StartOldGame() {
  // The name must be set before the loading scene starts, because StartLoading reads it there to
  // know what to load.
  AppCache::NextSceneName = scenes::kHouse;
  world().scenes().load(scenes::kLoadingMini);
}

void loading::SelectNewCat() {
  StartGame->setActive(false);
  SelectGame->setActive(true);
  // start() showed the banner; it stays hidden during the choice until SelectCatBtn() asks for it
  // again.
  hostCall(host::method::hideBannerAD);
}

void loading::SelectCatBtn() {
  // Without this check a second press would write the new game again and load twice.
  if (IsSelect) return;
  writeNewGame(world().prefs(), cat_id);
  IsSelect = true;
  PlaySound(sound::kStartScreenButton);
  hostCall(host::method::showBannerAD);
  StartOldGame();
}

void loading::QuitGame() { hostCall(host::method::onBackPressed); }

}  // namespace mp

using mp::loading;
MP_REGISTER_COMPONENT(loading)
