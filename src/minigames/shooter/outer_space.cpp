// The shooter's clock, waves, lives, score, end panel and its pause and return.
#include "minigames/shooter/outer_space.h"

#include <algorithm>

#include "core/saved_state/saved_keys.h"
#include "core/start/app_cache.h"
#include "engine/audio/audio_source.h"
#include "engine/core/input.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/host/host_activity.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"
#include "media/audio/game_sound.h"
#include "media/game_pay.h"
#include "media/host_protocol.h"
#include "minigames/minigame_common.h"
#include "minigames/return_tt.h"
#include "minigames/shooter/enemy.h"
#include "minigames/shooter/ship.h"

namespace mp {

// Runs a round as a small state machine held in GameType. start and Restart hold it at 1 and
// schedule StartGame, which sets 0; update then spawns waves and counts the seconds down. The
// round ends in GameOver, called by update when the time is out or by HpChange when the lives are,
// and the stars and counting figures follow through delayed calls. Pausing stops the world's clock
// and parks GameType in CurGameType until play resumes. awake publishes the object as Instance,
// which the advert hook set in start uses to reach the running game.
OuterSpace* OuterSpace::Instance = nullptr;

namespace {
constexpr int kLives = 5;
constexpr int kGameSeconds = 120;
constexpr double kStartDelay = 3.0;
constexpr float kWaveInterval = 2.0f;
constexpr float kSpawnX = 1000.0f;
constexpr float kEnemyScale = 2.0f;
constexpr const char* kPauseSprite = "MiNiPause/pause_mini";
constexpr const char* kContinueSprite = "MiNiPause/continue_mini";
constexpr const char* kEffectParent = "GameMusic";
constexpr const char* kEffectTemplate = "GameSound";
// Canvas units, relative to the parent. In the drag code's units of 100 the x is -7.76, just
// inside its limit of 8.
const glm::vec3 kShipStart{-776.0f, 0.0f, 0.0f};

namespace sfx {
constexpr int kLastSecond = 5;
constexpr int kStart = 6;
}  // namespace sfx
}  // namespace

OuterSpace::OuterSpace() {
  bind("StartGame", [this] { StartGame(); });
  bind("PauseGame", [this] { PauseGame(); });
  bind("Restart", [this] { Restart(); });
  bind("QuitMiniGame", [this] { QuitMiniGame(); });
  bind("ContinueGame", [this] { ContinueGame(); });
  bind("ShowGameReturn", [this] { ShowGameReturn(); });
  bind("HideNativeAD", [this] { HideNativeAD(); });
  // GameOver schedules these by name, joining "ShowStar" and the star's number, so the names here
  // and there have to stay the same.
  bind("ShowStar1", [this] { ShowStar(1); });
  bind("ShowStar2", [this] { ShowStar(2); });
  bind("ShowStar3", [this] { ShowStar(3); });
  bind("StartChange", [this] { IsChange = true; });
}

OuterSpace::~OuterSpace() {
  if (Instance == this) Instance = nullptr;
}

void OuterSpace::onDestroy() {
  // Cleared only by the object that still owns it: if another game has already woken and taken
  // Instance, the old one going away must not wipe it.
  if (Instance == this) Instance = nullptr;
}

void OuterSpace::awake() {
  Instance = this;
  engine::Object& o = object();
  UIRoot = &o;
  Field = &o.at("Field");
  player = &o.at("Player").require<Player>();
  ScoreText = &o.at("Hud/Score/Text").require<engine::Text>();
  LessTimeText = &o.at("Hud/Time/Text").require<engine::Text>();
  // Order matters in both lists: showLives lights the first Hp icons, and ShowStar takes star n
  // from index n - 1.
  for (int i = 1; i <= kLives; ++i) HpIcon.push_back(&o.at("Hud/Hp/hp" + std::to_string(i)));
  for (int i = 1; i <= 3; ++i) Stars.push_back(&o.at("win/Bg/Stars/star" + std::to_string(i) + "/on"));
  Golds = &o.at("win/Bg/Rewards/Gold/Text").require<engine::Text>();
  Exps = &o.at("win/Bg/Rewards/Exp/Text").require<engine::Text>();
}

// The scrolling backgrounds cover the whole screen whatever its shape, a resized window's
// too. They are sized in canvas units, not pixels, and overlap a little, since they take
// turns 1920 apart.
void OuterSpace::fitBackgrounds() {
  const glm::vec2 canvas = engine::layoutOf(object()).size;
  // A canvas 1600 wide gives 2320 and one 2400 wide gives 2800, so the width is never less than
  // 400 over the 1920 step.
  const glm::vec2 bgSize(std::max(canvas.x, 1920.0f) + 400.0f, canvas.y);
  for (const char* bg : {"BG", "BG2"}) object().at(bg).rect().sizeDelta = bgSize;
}

void OuterSpace::onScreenSizeChanged() { fitBackgrounds(); }

void OuterSpace::start() {
  fitBackgrounds();
  setLanguage();
  // The music plays unless the player switched it off.
  if (minigame::musicOn(world().prefs()))
    if (engine::Object* music = world().findRoot(kEffectParent))
      if (auto* source = music->get<engine::AudioSource>()) source->play();
  // The host may answer the advert question to the bridge rather than to "CallBackDFJ".
  GamePay::GetInstance(world()).hooks.IsNativeCallBack = [](const std::string& ready) {
    // The game is looked up when the answer arrives instead of capturing this, so an answer that
    // comes after the object is gone finds no world and is dropped.
    engine::World* w = OuterSpace::Instance ? &OuterSpace::Instance->world() : nullptr;
    engine::Object* answer = w ? w->findRoot("CallBackDFJ") : nullptr;
    if (CallBackDFJ* cb = answer ? answer->get<CallBackDFJ>() : nullptr) cb->IsNativeCallBack(ready);
  };
  Hp = kLives;
  TimeLess = 1;
  ScoreShow();
  GameTime = kGameSeconds;
  GameType = 1;
  invoke("StartGame", kStartDelay);
  PlayGameSound(sfx::kStart, 5, false);
  IsTimeOver = false;
}

void OuterSpace::setLanguage() {
  const bool c = AppCache::isChinese(world());
  const std::pair<const char*, const char*> twins[] = {
      {"win/Bg/GameOver_Cn", "win/Bg/GameOver_En"},
      {"win/Bg/Rewards/Exp_C", "win/Bg/Rewards/Exp_E"},
      {"win/Bg/Btn/Continiue_C", "win/Bg/Btn/Continiue_E"},
      {"win/Bg/Btn/Quit_C", "win/Bg/Btn/Quit_E"},
  };
  for (auto& [cn, en] : twins) {
    object().at(cn).setActive(c);
    object().at(en).setActive(!c);
  }
}

void OuterSpace::StartGame() { GameType = 0; }

void OuterSpace::update() {
  if (world().input().backWentDown()) ShowGameReturn();
  const float dt = static_cast<float>(world().time().deltaTime);
  if (GameType == 0) {
    // EnemyTime starts at 0, so the first wave comes on the first running frame; later ones follow
    // about 2 s apart.
    if (EnemyTime <= 0) {
      AppearEnemy();
      EnemyTime = kWaveInterval;
    } else {
      EnemyTime -= dt;
    }
    // Tested before the tick below, so 0:00 is on the clock before the end panel opens a frame
    // later. GameOver sets GameType to 1, which keeps this branch from ending the round twice.
    if (GameTime <= 0) {
      GameOver();
      return;
    }
    if (TimeLess > 0) {
      TimeLess -= dt;
    } else {
      TimeLess = 1;
      GameTime -= 1;
      showTime();
      if (GameTime == 1 && !IsTimeOver) {
        IsTimeOver = true;
        PlayGameSound(sfx::kLastSecond, 5, false);
      }
    }
  } else if (IsChange) {
    // Counting up by ones is sure to meet now_gold exactly, because for a score of 0 or more the
    // credit is never below the starting figure.
    if (now_gold > 0 && now_gold == old_gold) {
      IsChange = false;
      now_gold = 0;
      old_gold = 0;
    } else if (now_gold > 0) {
      // Falling by 20 a second from 1, this lets the figure rise about every 0.05 s and at most
      // once a frame; from 100 to 130 takes at least 1.5 s.
      changeintime -= 20 * dt;
      if (changeintime < 0) {
        old_gold += 1;
        Golds->setText("+" + std::to_string(old_gold));
        Exps->setText("+" + std::to_string(old_gold));
        changeintime = 1;
      }
    }
  }
}

void OuterSpace::showTime() {
  // 65 seconds give 1 and 5, shown as 1:05 thanks to the added zero.
  const int m = GameTime / 60, s = GameTime % 60;
  LessTimeText->setText(std::to_string(m) + (s < 10 ? ":0" : ":") + std::to_string(s));
}

void OuterSpace::showLives() {
  for (size_t i = 0; i < HpIcon.size(); ++i) HpIcon[i]->setActive(static_cast<int>(i) < Hp);
}

void OuterSpace::ScoreShow() { ScoreText->setText(std::to_string(Score)); }

void OuterSpace::HpChange(int value) {
  // A positive value gives lives back, but never beyond five. A loss that reaches 0 or less ends
  // the round, and the icons are still refreshed afterwards.
  Hp = std::min(kLives, Hp + value);
  if (Hp <= 0) {
    Hp = 0;
    GameOver();
  }
  showLives();
}

void OuterSpace::AppearEnemy() {
  auto& random = world().random();
  const int id = random.range(1, 5);
  int count = 1;
  // Kinds 3 and 4 come in groups, the others alone. A group shares one x and draws a separate y
  // for each member, so it enters as a loose column.
  if (id == 4) count = random.range(1, 4);
  if (id == 3) count = random.range(4, 7);
  for (int i = 0; i < count; ++i) {
    const float y = static_cast<float>(random.range(-400, 400));
    engine::Object& e = world().resources().instantiate("Enemys", Field);
    e.localScale() = glm::vec3(kEnemyScale);
    e.localPosition() = glm::vec3(kSpawnX, y, 0.0f);
    e.require<Enemy>().ShowEnemy(id, player->object().localPosition());
  }
}

// Fewer seconds left means a longer flight and a better result: over 60 gives one star, 1 to 60
// two, 0 three. Divisions drop the remainder: a score of 250 with 70 s left gives 11 * 250 / 100 =
// 27, counted up from 25.
OuterSpace::Result OuterSpace::resultFor(int score, int secondsLeft) {
  int stars = 3, multiplier = 13;
  if (secondsLeft > 60) {
    stars = 1;
    multiplier = 11;
  } else if (secondsLeft > 0) {
    stars = 2;
    multiplier = 12;
  }
  return {stars, multiplier * score / 100, score / 10};
}

void OuterSpace::GameOver() {
  GameType = 1;
  object().at("win").setActive(true);
  const Result r = resultFor(Score, GameTime);
  now_gold = r.credit;
  old_gold = r.countFrom;
  Golds->setText("+" + std::to_string(old_gold));
  Exps->setText("+" + std::to_string(old_gold));
  // The whole credit is paid here, before the panel starts counting, so the count is only for show
  // and leaving early costs the player nothing.
  minigame::pay(world().prefs(), now_gold);
  for (auto* star : Stars) star->setActive(false);
  const double at[3] = {1.0, 1.5, 2.0};
  for (int i = 0; i < r.stars; ++i) invoke("ShowStar" + std::to_string(i + 1), at[i]);
  // Counting starts just after the last star: with two stars they appear at 1.0 and 1.5 s and the
  // figures move from 1.6 s.
  invoke("StartChange", at[r.stars - 1] + 0.1);
}

// n runs from 1 to 3; it is not checked.
void OuterSpace::ShowStar(int n) { Stars[static_cast<size_t>(n - 1)]->setActive(true); }

void OuterSpace::setPauseIcon(const char* sprite) { minigame::setSprite(object().at("Pause"), sprite); }

void OuterSpace::PauseGame() {
  auto& time = world().time();
  // The clock tells whether the game is paused, since GameType is also 1 in the start delay and
  // after the end. A pause during the delay saves 1 and restores 1, leaving the start to
  // StartGame.
  if (time.timeScale != 1) {
    time.timeScale = 1;
    GameType = CurGameType;
    setPauseIcon(kContinueSprite);
  } else {
    time.timeScale = 0;
    CurGameType = GameType;
    GameType = 1;
    setPauseIcon(kPauseSprite);
  }
}

void OuterSpace::ShowGameReturn() {
  engine::Object& panel = object().at("ReturnTT");
  // A second back press with the panel open changes nothing and does not ask the host again.
  if (panel.activeSelf()) return;
  auto& prefs = world().prefs();
  const bool chinese = prefs.hasKey(keys::kGameLanguage) && prefs.getInt(keys::kGameLanguage) == 0;
  panel.at("ReturnTT").require<ReturnTTScript>().ShowReturnTT(chinese);
  panel.setActive(true);
  world().host().call(host::method::IsNativeShow, {});
  // The back key pauses even a game that is already paused: keep what it was.
  if (world().time().timeScale == 1) {
    world().time().timeScale = 0;
    CurGameType = GameType;
    GameType = 1;
  }
  setPauseIcon(kPauseSprite);
}

void OuterSpace::ContinueGame() {
  object().at("ReturnTT").setActive(false);
  world().time().timeScale = 1;
  // Relies on CurGameType having been saved when the clock was stopped, by PauseGame or
  // ShowGameReturn.
  GameType = CurGameType;
  setPauseIcon(kContinueSprite);
  HideNativeAD();
}

void OuterSpace::HideNativeAD() { world().host().call(host::method::hideNativeAd, {}); }

void OuterSpace::Restart() {
  Score = 0;
  Hp = kLives;
  TimeLess = 1;
  ScoreShow();
  showLives();
  GameTime = kGameSeconds;
  // This is what showTime would write for 120 seconds, so it has to change together with
  // kGameSeconds.
  LessTimeText->setText("2:00");
  GameType = 1;
  invoke("StartGame", kStartDelay);
  PlayGameSound(sfx::kStart, 5, false);
  IsTimeOver = false;
  player->object().localPosition() = kShipStart;
  object().at("win").setActive(false);
}

void OuterSpace::QuitMiniGame() {
  minigame::leaveToHouse(world());
  HideNativeAD();
}

void OuterSpace::PlayGameSound(int id, float staytime, bool isloop) {
  engine::Object* parent = world().findRoot(kEffectParent);
  // A missing sound root is reported and costs only the sound; the caller carries on.
  if (!parent) {
    world().reportError(describe() + ": no root object \"GameMusic\" to play sound " + std::to_string(id) + " under");
    return;
  }
  engine::Object& effect = world().resources().instantiate(kEffectTemplate, parent);
  effect.require<ShowSound>().GameSoundController(id, staytime, isloop);
}

}  // namespace mp

using mp::OuterSpace;
MP_REGISTER_COMPONENT(OuterSpace)
