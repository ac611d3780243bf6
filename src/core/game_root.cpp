// The controller's creation: binds the house's panels, restores the kitten from the saved
// state and starts the daily systems, in a fixed order; plus the language switch and the
// five need icons.
#include "core/game_root.h"

#include <cmath>

#include "cat/cat_controller.h"
#include "core/config/res.h"
#include "core/game_root_ops.h"
#include "core/start/app_cache.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace mp {

GameRoot* GameRoot::inst = nullptr;

namespace {

constexpr const char* kGuideStepKey = "cat1_newplay_step";
constexpr const char* kRewardsTimeKey = "cat1_rewards_time";
constexpr int kGuideOver = 50;
constexpr double kTimedRewardWait = 4 * 3600.0;
// The moment before any stamp: with no reward ever collected the reward is due at once.
constexpr double kEarliestTime = -62135596800.0;  // 0001-01-01 00:00 UTC

constexpr const char* kPanels[13] = {"MainUI",     "toolbar",    "Jigsaw",    "TimeReward", "MagicCat",
                                     "Task",       "Setting",    "Shopping",  "Photo",      "Fitting Room",
                                     "Furnitures", "SignReward", "LittleGame"};
constexpr const char* kRooms[5] = {"AllGameObject/living_room", "AllGameObject/eat_room", "AllGameObject/sleep_room",
                                   "AllGameObject/bath_room", "AllGameObject/play_room"};
constexpr const char* kShops[4] = {"Shopping/Right/Food", "Shopping/Right/Gold", "Shopping/Right/Money",
                                   "Shopping/Right/Toy"};
constexpr const char* kSelectMarks[5] = {"MainUI/play/select", "MainUI/eat/select", "MainUI/shit/select",
                                         "MainUI/bathe/select", "MainUI/sleep/select"};
constexpr const char* kNeedNames[5] = {"play", "eat", "sleep", "bathe", "shit"};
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
    {"Task/tt", "Task/tt_e"},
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
};

engine::Object& rootOf(engine::World& world, const char* name) {
  engine::Object* root = world.findRoot(name);
  if (!root) throw engine::EngineError(std::string("the house scene has no root object \"") + name + "\"");
  return *root;
}

engine::Object* optionalPath(engine::World& world, const std::string& path) {
  return path.empty() ? nullptr : &world.at(path);
}

}  // namespace

GameRoot::GameRoot() {
  bind(ops::kWaitClosePlay, [this] { WaitClosePlay(); });
  bind(ops::kWaitCloseEat, [this] { WaitCloseEat(); });
  bind(ops::kWaitCloseSleep, [this] { WaitCloseSleep(); });
  bind(ops::kWaitCloseBathe, [this] { WaitCloseBathe(); });
  bind(ops::kWaitCloseShit, [this] { WaitCloseShit(); });
  bind(ops::kWaitCloseState, [this] { WaitCloseState(); });
  bind(ops::kDelBatheEffect, [this] { del_bathe_effect(); });
  bind(ops::kOnCompleteClose, [this] { OnCompleteClose(); });
  bindWithArgument(ops::kCatRest, [this](const std::string& arg) {
    try {
      catrest(std::stoi(arg));
    } catch (const std::logic_error&) {
      throw engine::EngineError(describe() + ": catrest needs a kitten state number, not \"" + arg + "\"");
    }
  });
  bindWalletOperations();
}

GameRoot::~GameRoot() {
  if (inst == this) inst = nullptr;
}

void GameRoot::configure(const engine::Fields& f) {
  MainGameObjectPath = f.get("MainGameObject", MainGameObjectPath);
  ConfigAsset = f.get("ConfigAsset", ConfigAsset);
  wc_water_uvPath = f.get("wc_water_uv", wc_water_uvPath);
  cf_water_uvPath = f.get("cf_water_uv", cf_water_uvPath);
  tools_loopPath = f.get("tools_loop", tools_loopPath);
  _GameMusicPath = f.get("_GameMusic", _GameMusicPath);
  RightTransPath = f.get("RightTrans", RightTransPath);
  LeftTransPath = f.get("LeftTrans", LeftTransPath);
}

// Other components of the scene may look for the controller while they wake.
void GameRoot::awake() { inst = this; }

void GameRoot::onDestroy() {
  if (inst != this) return;
  unlinkHostBridge();
  inst = nullptr;
}

// Creation, in the order the house relies on: an error at a step ends it there.
void GameRoot::start() {
  // 1. The instance, and 2. the stretch of full-screen backgrounds.
  inst = this;
  linkHostBridge();
  const glm::ivec2 screen = world().screenSize();
  lashenheight = static_cast<float>(screen.y > 0 ? screen.x / screen.y * 980 : 0);
  RightShoppingPos = glm::vec3(static_cast<float>(screen.x), 0.0f, 0.0f);
  // 3. to 6. Bindings, the configuration, the panels and the language.
  bindScene();
  ReadItem();
  bindPanels();
  testLangu();
  // 7. The need icons.
  const std::array<void (GameRoot::*)(), 5> handlers = {&GameRoot::OnPlayIcon, &GameRoot::OnEatIcon,
                                                        &GameRoot::OnSleepIcon, &GameRoot::OnBatheIcon,
                                                        &GameRoot::OnShitIcon};
  for (int i = 0; i < 5; ++i) {
    auto handler = handlers[i];
    CatStates[i]->require<engine::Button>().onClick.add([this, handler] { (this->*handler)(); });
  }
  // 8. Awake rates.
  cur_state = 1;
  state_change();
  // 9. The needs, drawn and then passed through their setters for the kitten's look.
  auto& prefs = world().prefs();
  cat_play_value = prefs.getInt("cat1_state_play");
  cat_eat_value = prefs.getInt("cat1_state_eat");
  cat_shit_value = prefs.getInt("cat1_state_shit");
  cat_bathe_value = prefs.getInt("cat1_state_bathe");
  cat_sleep_value = prefs.getInt("cat1_state_sleep");
  set_state_value(5, cat_play_value, false);
  set_state_value(6, cat_eat_value, false);
  set_state_value(7, cat_sleep_value, false);
  set_state_value(8, cat_bathe_value, false);
  set_state_value(9, cat_shit_value, false);
  Cat_Play_Value(cat_play_value);
  Cat_Bathe_Value(cat_bathe_value);
  Cat_Eat_Value(cat_eat_value);
  Cat_Shit_Value(cat_shit_value);
  Cat_Sleep_Value(cat_sleep_value);
  // 10. Level and experience; stored experience past the threshold levels up at once.
  cat_level = prefs.getInt("cat1_property_level");
  cat_lv_text->setText(std::to_string(cat_level));
  cat_exp = prefs.getInt("cat1_property_exp");
  Cat_Exp_Value(cat_exp);
  // 11. The timed reward's wait; never collected means it is due now.
  const double lastReward = prefs.hasKey(kRewardsTimeKey) ? stampAt(kRewardsTimeKey) : kEarliestTime;
  cur_timereward = kTimedRewardWait - (now() - lastReward);
  timereward_canget = false;
  // 12. The item bars.
  ShowAllBar();
  // 13. What the time away cost, once the guide is well under way.
  if (getGuideStep() > 20) {
    del_offline_time = 60;
    offline_delstate();
  }
  // 14. The daily systems.
  refresh_task();
  online_task();
  Setting();
  ManagerUI(0);
  if (engine::Component* sign = _GameData->component("SignReward")) sign->callOperation("StartSignReward");
  SyncSignRewards();
  Start_Magic();
  SyncToyItems();
  catController->SelectCatShow();
  GoToGameScence();
  // 15. The need texts go again after a while. The desktop has one pointer, so there is
  // no multi-touch to switch off.
  invoke(ops::kWaitCloseState, 4.0);
  // 16. Full-screen backgrounds.
  for (const char* path : kStretchedBackgrounds) {
    engine::Object& bg = canvasAt(path);
    if (!bg.hasRect())
      throw engine::EngineError(bg.path() + " must be an interface object: it is stretched to the screen");
    bg.rect().sizeDelta = glm::vec2(1920.0f, lashenheight);
  }
  // 17. The guide, the balances and the advert icons.
  testGuide();
  SyncCoins();
  SuspendOn();
  // 18. The shop halves in their first places.
  if (RightTrans) RightTrans->localScale() = glm::vec3(0.7f);
  if (LeftTrans) LeftTrans->localPosition() = LeftGoldFirstPos;
  // 19. The login count and unfinished purchases.
  LoginLog();
  queryPurchasesInApp();
  created_ = true;
}

void GameRoot::bindScene() {
  engine::World& w = world();
  UIRoot = &rootOf(w, "Canvas");
  _GameData = &rootOf(w, "GameData");
  catController = &_GameData->require<CatController>();
  cat_lv_text = &canvasText("MainUI/head/lv");
  MainGame = &rootOf(w, "MainGame");
  MainCamera = &rootOf(w, "Main Camera");
  openlivingdoor = _GameData->component("OpenLivingDoor");
  gold_text = &canvasText("MainUI/gold/Text");
  money_text = &canvasText("MainUI/money/Text");
  shop_gold_text = &canvasText("Shopping/Left/GoldTittle/Text");
  shop_money_text = &canvasText("Shopping/Left/MoneyTittle/Text");
  // The objects the scene file names for other features.
  MainGameObject = optionalPath(w, MainGameObjectPath);
  wc_water_uv = optionalPath(w, wc_water_uvPath);
  cf_water_uv = optionalPath(w, cf_water_uvPath);
  tools_loop = optionalPath(w, tools_loopPath);
  _GameMusic = optionalPath(w, _GameMusicPath);
  RightTrans = optionalPath(w, RightTransPath);
  LeftTrans = optionalPath(w, LeftTransPath);
}

void GameRoot::bindPanels() {
  magic_shade = &canvasAt("MagicCat/Shade");
  got_magic_btn = &canvasAt("MagicCat/Btn");
  magic_close = &canvasAt("MagicCat/Close");
  for (int i = 0; i < 13; ++i) UI_Interface[i] = &canvasAt(kPanels[i]);
  ToolBars[0] = &canvasAt("toolbar/plays");
  ToolBars[1] = &canvasAt("toolbar/foods");
  for (int i = 0; i < 5; ++i) Rooms[i] = &MainGame->at(kRooms[i]);
  for (int i = 0; i < 5; ++i) Select_State[i] = &canvasAt(kSelectMarks[i]);
  play_text = &canvasText("MainUI/play/value");
  eat_text = &canvasText("MainUI/eat/value");
  shit_text = &canvasText("MainUI/shit/value");
  bathe_text = &canvasText("MainUI/bathe/value");
  sleep_text = &canvasText("MainUI/sleep/value");
  for (int i = 0; i < 5; ++i) {
    const std::string icon = std::string("MainUI/") + kNeedNames[i];
    CatStates[i] = &canvasAt(icon);
    CatStates[5 + i] = &canvasAt(icon + "/" + kNeedNames[i] + "2");
    CatStates[10 + i] = &canvasAt(icon + "/bg");
  }
  for (int i = 0; i < 4; ++i) ShopsType[i] = &canvasAt(kShops[i]);
  head_exp = &canvasAt("MainUI/head/exp").require<engine::Image>();
  GuidesUI = &canvasAt("Guides");
  FingerGuide = &canvasAt("Guides/Finger");
  GuidePoint = &canvasAt("Guides/Point");
  GotItGameObject = &canvasAt("GotShow");
  // What the need display and the frame tick touch every time.
  playFill_ = &canvasAt("playroom/play/fill");
  playEffect_ = &canvasAt("playroom/play/effect");
  playValue_ = &canvasText("playroom/play/Value");
  batheFill_ = &canvasAt("batheroom/bathe/fill");
  batheEffect_ = &canvasAt("batheroom/bathe/effect");
  batheValue_ = &canvasText("batheroom/Value");
  sleepPotion_ = &canvasAt("sleeproom/potion1");
  livingPotion_ = &canvasAt("livingroom/potion1");
  signRewardPanel_ = UI_Interface[11];
  ratePanel_ = &canvasAt("Rate");
  specialOfferPanel_ = &canvasAt("SpecialOffer");
  littleGamePanel_ = UI_Interface[12];
}

engine::Object& GameRoot::canvasAt(const std::string& path) const {
  if (!UIRoot) throw engine::EngineError(describe() + ": the canvas is not bound yet (looking for " + path + ")");
  return UIRoot->at(path);
}

engine::Text& GameRoot::canvasText(const std::string& path) const { return canvasAt(path).require<engine::Text>(); }

void GameRoot::ReadItem() { Res::LoadOnce(world().contentDir(), ConfigAsset); }

// ---------------------------------------------------------------------------------------
// The guide step
// ---------------------------------------------------------------------------------------

int GameRoot::getGuideStep() {
  if (cat1_newplay_step == -1) cat1_newplay_step = world().prefs().getInt(kGuideStepKey, 0);
  return cat1_newplay_step;
}

void GameRoot::updateGuideStep(int step) {
  cat1_newplay_step = step;
  world().prefs().setInt(kGuideStepKey, step);
}

bool GameRoot::GUIDE_IS_OVER() { return getGuideStep() == kGuideOver; }

// ---------------------------------------------------------------------------------------
// Language
// ---------------------------------------------------------------------------------------

void GameRoot::showPair(const std::string& chinese, const std::string& english, bool c) {
  canvasAt(chinese).setActive(c);
  canvasAt(english).setActive(!c);
}

void GameRoot::testLangu() {
  const bool c = AppCache::isChinese(world());
  showPair("Discount/tt_cn", "Discount/tt_en", c);
  canvasText("Discount/one/Gift/Send").setText(c ? "送" : "send");
  canvasText("Discount/two/Gift/Send").setText(c ? "送" : "send");
  canvasText("Discount/tt_time").setText(c ? "剩余时间" : "Count Down");
  for (const auto& pair : kLanguagePairs) showPair(pair[0], pair[1], c);
  engine::Object& photoCanvas = rootOf(world(), "CanvasPhoto");
  photoCanvas.at("Logo/Logo").setActive(c);
  photoCanvas.at("Logo/Logo_e").setActive(!c);
  canvasAt("MainUI/SuspendAD/Icon1/cn").setActive(false);
  canvasAt("MainUI/SuspendAD/Icon1/en").setActive(!c);
  canvasAt("MainUI/SuspendAD/Icon3/cn").setActive(false);
  canvasAt("MainUI/SuspendAD/Icon3/en").setActive(false);
  canvasAt("MainUI/SuspendAD").setActive(false);
}

// ---------------------------------------------------------------------------------------
// The item bars
// ---------------------------------------------------------------------------------------

namespace {
// A bar slot as the bars lay them out: at the content's origin row, unscaled, unturned.
engine::Object& barSlot(engine::World& world, const char* templ, engine::Object& content) {
  engine::Object& slot = world.resources().instantiate(templ, &content);
  slot.localScale() = glm::vec3(1.0f);
  slot.localPosition() = glm::vec3(-265.0f, -166.0f, 0.0f);
  slot.localRotation() = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return slot;
}

// The slot's FoodItem shows the record or the add button. The shop feature brings the
// FoodItem; a slot without one keeps the look its template gives it.
void callFoodItem(engine::Object& slot, const char* operation, const std::string& argument = {}) {
  if (engine::Component* item = slot.component("FoodItem")) item->callOperation(operation, argument);
}
}  // namespace

void GameRoot::ShowAllBar() {
  engine::Object& foods = ToolBars[1]->at("Viewport/Content");
  for (int food : item_foods) callFoodItem(barSlot(world(), "food_item_", foods), "ShowFood", std::to_string(food));
  callFoodItem(barSlot(world(), "food_item_", foods), "ShowAdd");
  engine::Object& toys = ToolBars[0]->at("Viewport/Content");
  for (int toy : item_toys) {
    engine::Object& slot = barSlot(world(), "prop_item_", toys);
    if (engine::Component* item = slot.component("PropItem")) item->callOperation("ShowToy", std::to_string(toy));
  }
}

// ---------------------------------------------------------------------------------------
// The need icons
// ---------------------------------------------------------------------------------------

void GameRoot::ShowSelectState(int i) {
  for (int k = 0; k < 5; ++k) Select_State[k]->setActive(k == i);
}

void GameRoot::OnPlayIcon() {
  if (catController->CatStateAnima != 0) return;
  GoToLivingRoom();
  ShowSelectState(0);
  GetStepAD();
  show_play_text = true;
  invoke(ops::kWaitClosePlay, 4.0);
  playSound(70);
}

void GameRoot::OnEatIcon() {
  if (catController->CatStateAnima != 0) return;
  GoToEatingRoom();
  ShowSelectState(1);
  GetStepAD();
  show_eat_text = true;
  playSound(70);
  invoke(ops::kWaitCloseEat, 4.0);
}

void GameRoot::OnSleepIcon() {
  if (catController->CatStateAnima != 0) return;
  GoToSleepRoom();
  ShowSelectState(4);
  GetStepAD();
  playSound(70);
  show_sleep_text = true;
  invoke(ops::kWaitCloseSleep, 4.0);
}

void GameRoot::OnBatheIcon() {
  if (catController->CatStateAnima != 0) return;
  GoToWcRoom();
  ShowSelectState(3);
  playSound(70);
  if (cat_bathe_value < 20) {
    GoToBathtub();
    MainGame->at("AllGameObject/Cat/cangying").setActive(false);
    catController->ClearAllPaoPao();
  }
  show_bathe_text = true;
  invoke(ops::kWaitCloseBathe, 4.0);
}

void GameRoot::OnShitIcon() {
  if (catController->CatStateAnima != 0) return;
  GoToWcRoom();
  ShowSelectState(2);
  playSound(70);
  if (cat_shit_value < 20) catController->PutCatToWC();
  GetStepAD();
  show_shit_text = true;
  invoke(ops::kWaitCloseShit, 4.0);
}

void GameRoot::WaitClosePlay() { show_play_text = false; }
void GameRoot::WaitCloseEat() { show_eat_text = false; }
void GameRoot::WaitCloseSleep() { show_sleep_text = false; }
void GameRoot::WaitCloseBathe() { show_bathe_text = false; }
void GameRoot::WaitCloseShit() { show_shit_text = false; }

void GameRoot::WaitCloseState() {
  show_play_text = show_eat_text = show_sleep_text = show_bathe_text = show_shit_text = false;
}

void GameRoot::del_bathe_effect() { batheEffect_->setActive(false); }

void GameRoot::OnCompleteClose() { ManagerUI(0); }

double GameRoot::now() const { return world().clock().now(); }

MP_REGISTER_COMPONENT(GameRoot)

}  // namespace mp
