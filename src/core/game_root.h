// The house's game controller on "GameData": binds the panels, restores the kitten and
// runs the frame tick. One class for the whole house; each area defines its operations in
// its own folder (needs in core/needs, the tick in core/tick, the wallet in economy, ...).
#pragma once
#include <array>
#include <optional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "cat/rooms/rooms_state.h"
#include "economy/refuse_type.h"
#include "engine/core/clock.h"
#include "engine/core/component.h"

namespace engine {
class Object;
class Text;
class Image;
}  // namespace engine

namespace mp {

class CatController;

class GameRoot : public engine::Component {
  MP_COMPONENT(GameRoot)

 public:
  GameRoot();
  ~GameRoot() override;

  static GameRoot* inst;

  // Engine lifecycle.
  void configure(const engine::Fields& f) override;
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  void onApplicationPause(bool ispause) override;

  // ---------------------------------------------------------------------------------
  // Start-up and language (src/core/game_root.cpp)
  // ---------------------------------------------------------------------------------

  // Scene bindings, set at creation.
  engine::Object* UIRoot = nullptr;     // "Canvas"
  engine::Object* MainGame = nullptr;   // "MainGame"
  engine::Object* _GameData = nullptr;  // "GameData"
  CatController* catController = nullptr;
  engine::Object* MainCamera = nullptr;         // "Main Camera"
  engine::Component* openlivingdoor = nullptr;  // the OpenLivingDoor on "GameData" once the rooms have it

  std::array<engine::Object*, 13> UI_Interface{};
  std::array<engine::Object*, 2> ToolBars{};
  std::array<engine::Object*, 5> Rooms{};
  std::array<engine::Object*, 4> ShopsType{};
  std::array<engine::Object*, 15> CatStates{};
  std::array<engine::Object*, 5> Select_State{};

  engine::Text* cat_lv_text = nullptr;
  engine::Text* gold_text = nullptr;
  engine::Text* money_text = nullptr;
  engine::Text* shop_gold_text = nullptr;
  engine::Text* shop_money_text = nullptr;
  engine::Text* play_text = nullptr;
  engine::Text* eat_text = nullptr;
  engine::Text* sleep_text = nullptr;
  engine::Text* bathe_text = nullptr;
  engine::Text* shit_text = nullptr;
  engine::Image* head_exp = nullptr;

  engine::Object* GuidesUI = nullptr;
  engine::Object* FingerGuide = nullptr;
  engine::Object* GuidePoint = nullptr;
  engine::Object* GotItGameObject = nullptr;

  engine::Object* magic_shade = nullptr;
  engine::Object* got_magic_btn = nullptr;
  engine::Object* magic_close = nullptr;

  float lashenheight = 0;
  bool actionLock = true;

  // Set in the scene file (object paths, resolved at creation) and only read.
  std::string MainGameObjectPath = "MainGame/AllGameObject";
  engine::Object* MainGameObject = nullptr;
  std::string ConfigAsset = "config.xml";
  engine::Object* wc_water_uv = nullptr;
  engine::Object* cf_water_uv = nullptr;
  engine::Object* tools_loop = nullptr;
  engine::Object* _GameMusic = nullptr;
  engine::Object* RightTrans = nullptr;
  engine::Object* LeftTrans = nullptr;

  bool isLockAction() const { return actionLock; }
  void isLockAction(bool value) { actionLock = value; }

  // The guide step, cached after the first read.
  int cat1_newplay_step = -1;
  int getGuideStep();
  void updateGuideStep(int step);
  bool GUIDE_IS_OVER();

  void testLangu();
  void ShowAllBar();
  void OnCompleteClose();
  void ReadItem();
  // The five need-icon handlers.
  void OnPlayIcon();
  void OnEatIcon();
  void OnSleepIcon();
  void OnBatheIcon();
  void OnShitIcon();
  // Shows selection mark i and hides the other four.
  void ShowSelectState(int i);
  // Need-text closers, run 4 s after a text was shown.
  void WaitClosePlay();
  void WaitCloseEat();
  void WaitCloseSleep();
  void WaitCloseBathe();
  void WaitCloseShit();
  void WaitCloseState();
  void del_bathe_effect();

  // ---------------------------------------------------------------------------------
  // Needs and level (src/core/needs/)
  // ---------------------------------------------------------------------------------
  int cat_play_value = 0;
  int cat_eat_value = 0;
  int cat_sleep_value = 0;
  int cat_bathe_value = 0;
  int cat_shit_value = 0;
  int cat_exp = 0;
  int cat_level = 1;
  int cur_state = 1;
  float del_play = 0, del_eat = 0, del_bathe = 0, del_shit = 0, del_sleep = 0;
  int changevaluetype = 0;
  int old_value = 0;
  int now_value = 0;
  float changeintime = 1;
  bool show_play_text = false, show_eat_text = false, show_sleep_text = false, show_bathe_text = false,
       show_shit_text = false;
  bool LevelUpAnima = false;

  int Cat_Play_Value() const { return cat_play_value; }
  void Cat_Play_Value(int v);
  int Cat_Eat_Value() const { return cat_eat_value; }
  void Cat_Eat_Value(int v);
  int Cat_Sleep_Value() const { return cat_sleep_value; }
  void Cat_Sleep_Value(int v);
  int Cat_Bathe_Value() const { return cat_bathe_value; }
  void Cat_Bathe_Value(int v);
  int Cat_Shit_Value() const { return cat_shit_value; }
  void Cat_Shit_Value(int v);
  int Cat_Exp_Value() const { return cat_exp; }
  void Cat_Exp_Value(int x);

  void set_state_value(int id, int value, bool isadd);
  void state_change();
  void catrest(int id);
  void value_change(int old, int now, int type);
  void LevelupLog(int level);
  // One step of a running gradual gain (the tick runs it every frame).
  void value_change_step(double dt);
  // The need of a gain type (1 play, 2 eat, 3 shit, 4 sleep, 5 bathe), read and assigned.
  int need_of_type(int type) const;
  void set_need_of_type(int type, int v);

  // ---------------------------------------------------------------------------------
  // Frame tick, offline loss and pause (src/core/tick/)
  // ---------------------------------------------------------------------------------
  float del_play_time = 1, del_eat_time = 1, del_bathe_time = 1, del_shit_time = 1, del_sleep_time = 1;
  float frameCount = 0;
  int NoTouchAnimaId = 0;
  float specialtime = 180;
  int FinishSpecialGiftShow = 0;
  float ratetime = 360;
  int FinishRateShow = 0;
  int FinishTaskShow = 0;
  double timetasks = 0;
  double cur_timereward = 0;  // seconds
  bool timereward_canget = false;
  float del_reward_time = 0;
  float del_offline_time = 0;
  int cat_want_state = 0;
  double onPauseTime = 0;  // wall-clock seconds of the last pause
  bool IsOnLoading = false;

  void offline_delstate();
  // Seconds since 1970-01-01 00:00 UTC as a 32-bit stamp, and back.
  static int DateTimeToStamp(double time);
  static double StampToDateTime(const std::string& timeStamp);
  void LoginLog();
  // Rounded to the nearest whole number, halves to the even one.
  static double RoundHalfEven(double x);
  // Seconds from the moment to the next 04:00 local time, when the daily tasks change.
  static double SecondsToTaskDay(double nowSeconds);

  // --- Wallet and reward popup (src/economy/) ---
  // The economy defines these in src/economy/ and keeps this block up to date.
  std::vector<std::string> Got_Prop_Buffer;  // pending rewards "itemid&amount", not saved
  bool IsGotItemFinish = false;              // the "GotShow" banner fades in while set
  bool IsFristHint = false;
  engine::Object* TextHintPerfab = nullptr;  // the message dialog, made by the first opener
  void SyncCoins();
  void GotProps(int itemid, int count);
  int ShowProp(int itemid);
  void GoldLess();
  void StoneLess();
  void PlayVideoLess();
  void FristOpenHint();
  // The message dialog with any text: layout 0 OK, 1 buy gold, 2 buy gems, 3 video notice.
  void ShowTextHintNotice(int type, const std::string& text);
  void CloseShopGolds();
  void ShowGotGoldBox(int count, int playcount);
  void GotItFinish();
  void WaitCloseGotIt();
  // The tick's banner step: "GotShow" fades in by 3 a second while IsGotItemFinish is
  // set and out by 1 a second otherwise.
  void FadeGotItBanner(double dt);
  // Binds the wallet's operations by name (scene buttons, delayed calls); the
  // constructor calls it.
  void bindWalletOperations();
  // Called by the wallet and the popup but filled by their own areas; empty until then
  // (src/economy/economy_pending.cpp).
  void GoToGoldShop();     // shops
  void GoToStoneShop();    // shops
  void SyncFoodItems();    // shops and item bar
  void DelMagicRewards();  // lottery
  void SyncTaskPoint();    // tasks
  void SyncMagicPoint();   // lottery
  void DiscountOn();       // offers
  // --- end of the wallet block ---

  // ---------------------------------------------------------------------------------
  // Rooms and care (src/cat/rooms/)
  // ---------------------------------------------------------------------------------
  int roomid = 0;    // 0 living room, 1 kitchen, 2 bedroom, 3 bathroom, 4 play room, 30 bathtub
  int oldstate = 0;  // the kitten's activity before the timed gift box
  int uid = 0;       // the panel last asked for
  int PaoPaoCount = 0;
  bool tooltra = false;
  void SelectRoom(int room);
  void SelectToolBar(int rid);
  void ManagerUI(int index);
  void CloseMainAll();
  void GoToLivingRoom();
  void GoToEatingRoom();
  void GoToSleepRoom();
  void GoToWcRoom();
  void GoToPlayRoom();
  void WaitGoToPlayRoom();
  void GoToBathtub();
  void BatheToWC();
  void EndBatheToWC();
  void PlayEndToLive();
  void happyplayend();
  void EndSpecialState();
  void CloseHint();
  void moveTool();
  void GoToShit();
  // The shortcuts to the play room and the mini-games (the task list) refuse a kitten
  // that is hungry, dirty, needs the toilet or is sleepy, in that order.
  std::optional<RefuseType> PlayRefusal(bool toMiniGame) const;
  void RefusePlay(RefuseType type);
  // Binds the rooms' operations by name; the rooms' state runs it as the controller is made.
  void bindRoomOperations();
  RoomsState roomCare{*this};

  // ---------------------------------------------------------------------------------
  // Audio settings (src/host/audio/)
  // ---------------------------------------------------------------------------------
  int ismusic = 0;
  int issound = 0;
  void Setting();
  void SetMusic();
  void SetSound();

  // ---------------------------------------------------------------------------------
  // Operations and state of areas still to come; empty until their feature fills them
  // (src/core/game_root_pending.cpp lists them). Each later feature moves its own into
  // its folder.
  // ---------------------------------------------------------------------------------
  // Shops and item bars.
  glm::vec3 LeftGoldFirstPos{-554.0f, 0.0f, 0.0f};
  glm::vec3 RightShoppingPos{0.0f};
  std::vector<int> item_foods;  // food record keys now on the bar
  std::vector<int> item_toys;   // toy record keys now on the bar
  std::vector<int> item_sleeps;
  void SyncToyItems();
  void SyncToyCount();
  // Tasks.
  std::vector<int> task_teams;
  std::vector<engine::Component*> cur_tasks;  // the six task rows; each offers "IsFinish"
  void refresh_task();
  void online_task();
  void ShowTask();
  void draw_tasks();
  // Sign-in and lottery.
  std::vector<int> sign_rewards;
  std::vector<int> item_magic_rewards;
  std::vector<int> magic_rewards;
  void SyncSignRewards();
  void CloseSignReward();
  void Start_Magic();
  // Timed rewards and offers.
  void GotTimeReward();
  void OpenSpecialOff();
  // Adverts.
  bool IsBannerAD = true;
  int SUSPEND_TIME = 120;
  std::array<engine::Object*, 3> AdIcons{};
  void GetStepAD();
  void SuspendOn();
  // Photo and rating.
  void ShowRate();
  // Mini-games.
  void GoToGameScence();
  void ShowLittleGameReturn();
  // Tutorial guide.
  void testGuide();
  // The guide's frame work while the step is below 18; false when it ends the frame early.
  bool GuideFrame();

 private:
  void bindScene();
  void bindPanels();
  engine::Object& canvasAt(const std::string& path) const;
  engine::Text& canvasText(const std::string& path) const;
  void showPair(const std::string& chinese, const std::string& english, bool c);
  void setSimpleNeed(int& field, int v, int displayId, bool& flag, const char* closer, const char* key, int taskType);
  void reportTasks(int type);
  void tickCare(double dt, int step);
  void fadeTexts(double dt);
  void decayNeed(float& timer, float rate, double dt, int type);
  void applyLoss(const float rates[5], double minutes);
  double stampAt(const std::string& key) const;
  // What the controller asks of the audio controller and the host bridge.
  void playSound(int id);
  void playMusic(int musicid, float voice);
  void trackEvent(const std::string& flag);
  void queryPurchasesInApp();
  void linkHostBridge();
  void unlinkHostBridge();
  double now() const;

  // Objects the need display redraws, bound at creation.
  engine::Object* playFill_ = nullptr;
  engine::Object* playEffect_ = nullptr;
  engine::Text* playValue_ = nullptr;
  engine::Object* batheFill_ = nullptr;
  engine::Object* batheEffect_ = nullptr;
  engine::Text* batheValue_ = nullptr;
  engine::Object* sleepPotion_ = nullptr;
  engine::Object* livingPotion_ = nullptr;
  engine::Object* signRewardPanel_ = nullptr;
  engine::Object* ratePanel_ = nullptr;
  engine::Object* specialOfferPanel_ = nullptr;
  engine::Object* littleGamePanel_ = nullptr;
  bool created_ = false;
  // A pause moment is waiting to be charged by the next resume.
  bool pauseRecorded_ = false;

  // The objects named in the scene file, by path, until creation resolves them.
  std::string wc_water_uvPath, cf_water_uvPath, tools_loopPath,
      _GameMusicPath = "GameMusic", RightTransPath = "Canvas/Shopping/Right", LeftTransPath = "Canvas/Shopping/Left";
};

}  // namespace mp
