// The house's start-up: the scene's roots, the configuration, the stretch of full-screen
// backgrounds and the language switch.
#include "core/start/house_start.h"

#include "cat/cat_controller.h"
#include "cat/house_paths.h"
#include "core/config/res.h"
#include "core/game_root.h"
#include "core/start/app_cache.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace mp {

namespace {

// Paths below the root "Canvas"; each must lead to an object with a rect, or stretchBackgrounds
// throws.
constexpr const char* kStretchedBackgrounds[4] = {"MagicCat/BG", "Jigsaw/Jigsaw_bg", "LittleGame/BG", "Photo/BG"};

// The Chinese and English twins the language switch shows one of.
constexpr const char* kLanguagePairs[][2] = {
    {"LevelUp/level_bg/cn", "LevelUp/level_bg/en"},
    {"LevelUp/gotitem_bg/cn", "LevelUp/gotitem_bg/en"},
    {"LittleGame/Tittle", "LittleGame/Tittle_e"},
    {"Photo/share_btn", "Photo/share_btn_e"},
    {"Photo/save_btn", "Photo/save_btn_e"},
    {"Shopping/Right/Gold_Btn0/gold", "Shopping/Right/Gold_Btn0/gold_e"},
    {"Shopping/Right/Money_Btn0/diamond", "Shopping/Right/Money_Btn0/diamond_e"},
    {"Shopping/Right/Food_Btn0/food", "Shopping/Right/Food_Btn0/food_e"},
    {"Shopping/Right/Toy_Btn0/toy", "Shopping/Right/Toy_Btn0/toy_e"},
    {"Shopping/Right/Tt/tt", "Shopping/Right/Tt/tt_e"},
    {"Shopping/Right/Gold_Btn1/gold", "Shopping/Right/Gold_Btn1/gold_e"},
    {"Shopping/Right/Money_Btn1/diamond", "Shopping/Right/Money_Btn1/diamond_e"},
    {"Shopping/Right/Food_Btn1/food", "Shopping/Right/Food_Btn1/food_e"},
    {"Shopping/Right/Toy_Btn1/toy", "Shopping/Right/Toy_Btn1/toy_e"},
    {"Task/tt", "Task/tt_e"},
    {"MainUI/cointool/task/cn", "MainUI/cointool/task/en"},
    {"MainUI/cointool/photo/cn", "MainUI/cointool/photo/en"},
    {"sleeproom/yigui/cn", "sleeproom/yigui/en"},
    {"Fitting Room/card/tt", "Fitting Room/card/tt_e"},
    {"Fitting Room/turner/turn", "Fitting Room/turner/turn_e"},
    {"UnlockHint/tittle", "UnlockHint/tittle_e"},
    {"UnlockHint/btn", "UnlockHint/btn_e"},
    {"Rate/butten/YES", "Rate/butten/YES (1)"},
    {"Rate/butten/NO", "Rate/butten/NO (1)"},
    {"Rate/Tittle", "Rate/Tittle_e"},
    {"Jigsaw/Jigsaw/ToNext/Finish/Finish", "Jigsaw/Jigsaw/ToNext/Finish/Finish_e"},
    {"Jigsaw/Jigsaw/ToNext/Next/Continue", "Jigsaw/Jigsaw/ToNext/Next/Continue_e"},
    {"MagicCat/LaHua/Tittle", "MagicCat/LaHua/Tittle_e"},
    {"GotShow/GotIt", "GotShow/GotIt_e"},
    {"MainUI/cointool/setting/sale", "MainUI/cointool/setting/sale_e"},
    {"SignReward/dayicon", "SignReward/dayicon_e"},
    {"MainUI/cointool/sign/cn", "MainUI/cointool/sign/en"},
    {"MainUI/cointool/magic/cn", "MainUI/cointool/magic/en"},
    {"MagicCat/Btn/Get/cn", "MagicCat/Btn/Get/en"},
    {"MagicCat/Btn/Double/cn", "MagicCat/Btn/Double/en"},
    // The guide's tips in the bath.
    {"Guides/BatheBg/tip", "Guides/BatheBg/tip_e"},
    {"Guides/LinYuBg/tip", "Guides/LinYuBg/tip_e"},
};

// Finds a scene root by name and throws with that name when it is absent, so callers can use the
// reference without a null test.
engine::Object& rootOf(engine::World& world, const char* name) {
  engine::Object* root = world.findRoot(name);
  if (!root) throw engine::EngineError(std::string("the house scene has no root object \"") + name + "\"");
  return *root;
}

// Guards the getters below: a pointer still null because bindHouseRoots has not run becomes an
// error that says what was asked for, instead of a null dereference.
template <class T>
T& bound(T* p, const char* what) {
  if (!p)
    throw engine::EngineError(std::string("GameRoot: ") + what + " is not bound yet; the house binds it as it starts");
  return *p;
}

}  // namespace

std::string HouseStart::houseObjectsPath() { return std::string(paths::kMainGame) + "/" + paths::kHouseObjects; }

// Has to run before bindHouseRoots, which looks up MainGameObjectPath, and before ReadItem, which
// passes ConfigAsset on. A value set later would not reach the object already bound.
void HouseStart::configureStart(const engine::Fields& f) {
  MainGameObjectPath = f.get("MainGameObject", MainGameObjectPath);
  ConfigAsset = f.get("ConfigAsset", ConfigAsset);
}

void HouseStart::measureStretch() {
  const glm::ivec2 screen = root().world().screenSize();
  lashenheight_ = static_cast<float>(screen.y > 0 ? screen.x / screen.y * 980 : 0);
}

// Fills the pointers that the getters and canvasAt rely on, so it comes before any of them.
// Inside, _GameData must be found before the kitten's controller can be taken from it. A missing
// root throws midway and leaves the later pointers unbound.
void HouseStart::bindHouseRoots() {
  engine::World& w = root().world();
  measureStretch();
  UIRoot = &rootOf(w, "Canvas");
  _GameData = &rootOf(w, "GameData");
  catController = &_GameData->require<CatController>();
  MainGame = &rootOf(w, paths::kMainGame);
  MainCamera = &w.at(paths::kMainCamera);
  // Stays null when no path is configured, so users of MainGameObject_ have to allow for that.
  MainGameObject_ = namedObject(MainGameObjectPath);
}

// The way to everything below the canvas in this code, the texts, backgrounds and language twins
// included. Called too early, it throws with the path that was wanted, which points to the caller.
engine::Object& HouseStart::canvasAt(const std::string& path) const {
  if (!UIRoot)
    throw engine::EngineError(root().describe() + ": the canvas is not bound yet (looking for " + path + ")");
  return UIRoot->at(path);
}

engine::Text& HouseStart::canvasText(const std::string& path) const { return canvasAt(path).require<engine::Text>(); }

engine::Object& HouseStart::canvas() const { return bound(UIRoot, "the root \"Canvas\""); }
engine::Object& HouseStart::mainGame() const {
  // Built once and kept, since the message text is passed on every call, even when nothing is
  // wrong.
  static const std::string what = std::string("the root \"") + paths::kMainGame + "\"";
  return bound(MainGame, what.c_str());
}
engine::Object& HouseStart::mainCamera() const { return bound(MainCamera, "the camera"); }
CatController& HouseStart::cat() const { return bound(catController, "the kitten's controller"); }

// An empty path means that no object is wanted and gives null; any other path is looked up in the
// world.
engine::Object* HouseStart::namedObject(const std::string& path) const {
  return path.empty() ? nullptr : &root().world().at(path);
}

// Uses the same loader as the game's start-up, here with the configured asset passed along.
void HouseStart::ReadItem() { Res::LoadOnce(root().world().contentDir(), ConfigAsset); }

// Uses the height last stored by measureStretch, so the measuring has to come first.
void HouseStart::stretchBackgrounds() {
  for (const char* path : kStretchedBackgrounds) {
    engine::Object& bg = canvasAt(path);
    // Tested before rect() is used, so a background of the wrong kind is reported with its path.
    if (!bg.hasRect())
      throw engine::EngineError(bg.path() + " must be an interface object: it is stretched to the screen");
    // The width is fixed at 1920; only the height comes from the measurement.
    bg.rect().sizeDelta = glm::vec2(1920.0f, lashenheight_);
  }
}

// For use after the roots are bound, as stretching goes through the canvas. The order matters: the
// other way round, the backgrounds would get the previous height.
void HouseStart::refitToScreen() {
  measureStretch();
  stretchBackgrounds();
}

// ---------------------------------------------------------------------------------------
// Language
// ---------------------------------------------------------------------------------------

void HouseStart::showPair(const std::string& chinese, const std::string& english, bool c) {
  // Both twins are set each time, whatever they were before, so one is switched on and the other
  // off and the switch can be repeated.
  canvasAt(chinese).setActive(c);
  canvasAt(english).setActive(!c);
}

// Needs the canvas bound. The language is read once into c, so all texts and pictures set here
// agree. A path that canvasAt cannot supply would stop the switch partway, so a renamed scene
// object must be renamed in the table too.
void HouseStart::testLangu() {
  engine::World& w = root().world();
  const bool c = AppCache::isChinese(w);
  showPair("Discount/tt_cn", "Discount/tt_en", c);
  canvasText("Discount/one/Gift/Send").setText(c ? "送" : "send");
  canvasText("Discount/two/Gift/Send").setText(c ? "送" : "send");
  canvasText("Discount/tt_time").setText(c ? "剩余时间" : "Count Down");
  for (const auto& pair : kLanguagePairs) showPair(pair[0], pair[1], c);
  // The photo canvas is a root of its own, out of reach of canvasAt and showPair, so its two logos
  // are switched by hand.
  engine::Object& photoCanvas = rootOf(w, "CanvasPhoto");
  photoCanvas.at("Logo/Logo").setActive(c);
  photoCanvas.at("Logo/Logo_e").setActive(!c);
  // These icons do not follow the rule of the twins: in Chinese both pictures of Icon1 are off,
  // and those of Icon3 are off in either language, so showPair does not fit them.
  canvasAt("MainUI/SuspendAD/Icon1/cn").setActive(false);
  canvasAt("MainUI/SuspendAD/Icon1/en").setActive(!c);
  canvasAt("MainUI/SuspendAD/Icon3/cn").setActive(false);
  canvasAt("MainUI/SuspendAD/Icon3/en").setActive(false);
  canvasAt("MainUI/SuspendAD").setActive(false);
}

}  // namespace mp
