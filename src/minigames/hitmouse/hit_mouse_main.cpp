// The whack-a-mouse controller: the clock, the spawning, the strikes and the end.
#include "minigames/hitmouse/hit_mouse_main.h"

#include "economy/floating_labels.h"
#include "engine/core/fields.h"
#include "engine/core/input.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "minigames/hitmouse/hit_mouse_parts.h"
#include "minigames/hitmouse/mouse.h"
#include "minigames/hitmouse/mouse_tooltip.h"
#include "minigames/minigame_common.h"

namespace mp {

// Drives a round with named, repeating timers. The count-down begun in start ends in GameStart,
// which launches the clock tick and the opening spawner; after three mice that spawner hands over
// to the normal one. Strike zones report to MouseEntered, taps arrive in HitMouse and escaped mice
// in MouseGotThrough, with MouseIndex, CanClick and CurrentMouse telling a tap which mouse it can
// strike. The clock ends the round in GameOver, which pays the coins, and ResetEvent starts
// another with the same pooled mice.
HitMouseMain* HitMouseMain::Instance = nullptr;

namespace {
constexpr const char* kGetMouseFirst = "GetMouseFirst";
constexpr const char* kGetMouseNormal = "GetMouseNormal";
constexpr const char* kGetMouseFinal = "GetMouseFinal";
constexpr const char* kFreshTime = "FreshTime";
constexpr const char* kGameStart = "GameStart";
constexpr int kOpeningMice = 3;
constexpr double kNormalDelay = 1.8;
constexpr double kNormalInterval = 2.0;
constexpr int kLanes = 4;
}  // namespace

HitMouseMain::HitMouseMain() {
  bind(kGetMouseFirst, [this] { GetMouseFirst(); });
  bind(kGetMouseNormal, [this] { GetMouseNormal(); });
  // The spawner of the last moments: it spawns nothing.
  bind(kGetMouseFinal, [] {});
  bind(kFreshTime, [this] { FreshTime(); });
  bind(kGameStart, [this] { GameStart(); });
  bind("PauseEvent", [this] { PauseEvent(); });
  bind("CloseEvent", [this] { CloseEvent(); });
  bind("ResetEvent", [this] { ResetEvent(); });
  bind("QuitEvent", [this] { QuitEvent(); });
  bind("ChangeGameState", [this] { ChangeGameState(); });
  bindWithArgument("HitMouse", [this](const std::string& lane) {
    // Just a single digit from 0 to 3 passes: "2" strikes lane 2, while "12" and "4" are reported
    // and dropped.
    if (lane.size() != 1 || lane[0] < '0' || lane[0] > '3') {
      world().reportError(describe() + ": HitMouse takes a lane from 0 to 3, not \"" + lane + "\"");
      return;
    }
    HitMouse(lane[0] - '0');
  });
}

HitMouseMain::~HitMouseMain() {
  // Another controller may already have put itself in Instance; the comparison keeps this one from
  // clearing it.
  if (Instance == this) Instance = nullptr;
}

void HitMouseMain::configure(const engine::Fields& f) {
  pointPaths_ = f.getStrings("Points");
  if (pointPaths_.size() != kLanes) f.fail("Points", "must name the start points of the four lanes");
  auto path = [&](const char* key) { return f.require(key).get<std::string>(); };
  timePath_ = path("TimeText");
  goldPath_ = path("GoldText");
  togglePath_ = path("StartToggle");
  rotatePath_ = path("RotatePoint");
  viewPath_ = path("nCamear");
  catPath_ = path("mCat");
  poolPath_ = path("mMousePool");
  tooltipPath_ = path("mMouseTooltip");
  timeDownPath_ = path("mTimeDown");
  explodePath_ = path("mExplode");
  effectPath_ = path("mGameEffect");
  soundPath_ = path("mMouseSound");
  CreatMouseTime = f.get("CreatMouseTime", CreatMouseTime);
}

void HitMouseMain::awake() {
  Instance = this;
  auto& w = world();
  for (auto& p : pointPaths_) Points.push_back(&w.at(p));
  TimeText = &w.at(timePath_).require<engine::Text>();
  GoldText = &w.at(goldPath_).require<engine::Text>();
  StartToggle = &w.at(togglePath_).require<engine::Button>();
  RotatePoint = &w.at(rotatePath_);
  nCamear = &w.at(viewPath_);
  mCat = &w.at(catPath_).require<PlayerCat>();
  mMousePool = &w.at(poolPath_).require<MousePool>();
  mMouseTooltip = &w.at(tooltipPath_).require<MouseTooltip>();
  mTimeDown = &w.at(timeDownPath_).require<GameStartTimeDown>();
  mExplode = &w.at(explodePath_).require<Explode>();
  mGameEffect = &w.at(effectPath_).require<GameEffect>();
  mMouseSound = &w.at(soundPath_).require<MouseSound>();
}

void HitMouseMain::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void HitMouseMain::start() {
  // canClick means that a round has begun and gates pausing; CanClick, which differs only in case,
  // means that a mouse has entered a strike zone and gates the strike.
  canClick = false;
  // The kitten's x is the finish line of the runs. Taking it once is enough, because JumpTo
  // changes only the y.
  CatPos = mCat->object().localPosition();
  mGold = 0;
  GoldText->setText(std::to_string(mGold));
  minute = 2;
  second = 0;
  StartToggle->onClick.add([this] { PauseEvent(); });
  mTimeDown->StartAni([this] { GameStart(); });
  if (minigame::musicOn(world().prefs())) mMouseSound->PlaySound(AudioType::Bg, true);
}

void HitMouseMain::update() {
  if (world().input().backWentDown()) PauseEvent();
}

std::vector<float> HitMouseMain::laneYs() const {
  std::vector<float> ys;
  for (auto* p : Points) ys.push_back(p->localPosition().y);
  return ys;
}

void HitMouseMain::GameStart() {
  over_ = false;
  round = 0;
  canClick = true;
  invokeRepeating(kGetMouseFirst, 0.0, CreatMouseTime);
  CurrentFun = kGetMouseFirst;
  // The first tick comes at once: 2:00 turns into 1:59 at second 0, 0:00 is reached at second 119,
  // and the tick at second 120 ends the round if no mouse has cost time.
  invokeRepeating(kFreshTime, 0.0, 1.0);
}

void HitMouseMain::spawn(Mouse& mouse, int lane) {
  // The lane goes in before Move, because a kind-2 mouse reads it there to choose a different one.
  mouse.lane = lane;
  mouse.object().localPosition() = Points[static_cast<size_t>(lane)]->localPosition();
  mouse.Move(CatPos.x, RotatePoint->localPosition().x, laneYs());
}

void HitMouseMain::GetMouseFirst() {
  ++round;
  const int lane = world().random().range(0, kLanes);
  spawn(mMousePool->GetSmallMouse(Points[static_cast<size_t>(lane)]->localPosition()), lane);
  // With CreatMouseTime at 2 the opening mice come at 0, 2 and 4 seconds and the normal ones from
  // 5.8 on. CurrentFun follows the switch so that ChangeGameState cancels the spawner that is
  // running.
  if (round == kOpeningMice) {
    cancelInvoke(kGetMouseFirst);
    round = 0;
    invokeRepeating(kGetMouseNormal, kNormalDelay, kNormalInterval);
    CurrentFun = kGetMouseNormal;
  }
}

void HitMouseMain::GetMouseNormal() {
  const int lane = world().random().range(0, kLanes);
  spawn(mMousePool->GetMouseRandom(Points[static_cast<size_t>(lane)]->localPosition()), lane);
}

void HitMouseMain::ChangeGameState() {
  if (!CurrentFun.empty()) cancelInvoke(CurrentFun);
  CurrentFun = kGetMouseFinal;
  invokeRepeating(kGetMouseFinal, 0.0, kNormalInterval);
}

void HitMouseMain::MouseEntered(Mouse& mouse, int roadIndex) {
  CanClick = true;
  CurrentMouse = mouse;
  MouseIndex = roadIndex;
}

// The kitten jumps and the hit sounds even on a miss. The strike counts only if the lane tapped is
// the one MouseIndex holds from the last zone entry.
void HitMouseMain::HitMouse(int index) {
  if (index < 0 || index >= kLanes) return;
  mCat->JumpTo(Points[static_cast<size_t>(index)]->localPosition().y);
  mMouseSound->PlaySound(AudioType::MouseHit, false);
  if (CanClick && index == MouseIndex && CurrentMouse) {
    Mouse& mouse = *CurrentMouse;
    mExplode->Play(mouse.object().localPosition());
    world().tweens().shake(*nCamear, 0.5, glm::vec3(10.0f), 10, 90.0f, true);
    mMouseSound->PlaySound(AudioType::MouseDead, false);
    mMouseSound->PlaySound(AudioType::AddCoin, false);
    mouse.Dead();
    // Cleared at once, so more taps during the death blink pay nothing until another mouse enters
    // a zone.
    CanClick = false;
    // Kinds 1, 2 and 3 pay 2, 4 and 6 coins.
    AddCoin(2 * mouse.Index());
  }
}

void HitMouseMain::AddCoin(int count) {
  mGameEffect->AddCoin(static_cast<float>(count));
  mGold += count;
  GoldText->setText(std::to_string(mGold));
}

void HitMouseMain::MouseGotThrough(Mouse& mouse) {
  MouseIndex = -1;
  // Kinds 1, 2 and 3 cost 1, 3 and 5 seconds. second may fall below zero here, and the next
  // FreshTime borrows a minute: 2 - 5 gives -3, the tick makes it -4, and the clock goes on at 56
  // with one minute less.
  const int lost = 2 * mouse.Index() - 1;
  mGameEffect->ReduceTime(static_cast<float>(lost));
  second -= static_cast<float>(lost);
  mMouseSound->PlaySound(AudioType::MouseEscape, false);
}

void HitMouseMain::FreshTime() {
  second -= 1;
  if (second < 0) {
    minute -= 1;
    if (minute < 0) {
      GameOver();
      return;
    }
    second += 60;
  }
  TimeText->setText(minigame::clockText(static_cast<int>(minute), static_cast<int>(second)));
}

void HitMouseMain::stopRoutines() {
  cancelInvoke(kFreshTime);
  if (!CurrentFun.empty()) cancelInvoke(CurrentFun);
  cancelInvoke(kGetMouseFirst);
  cancelInvoke(kGetMouseNormal);
  cancelInvoke(kGetMouseFinal);
}

void HitMouseMain::GameOver() {
  over_ = true;
  stopRoutines();
  TimeText->setText("00:00");
  mMouseTooltip->ShowWin(mGold);
  // The end page and the payout both read mGold, so it is zeroed after them; the finished round's
  // coins then cannot be paid a second time.
  minigame::pay(world().prefs(), mGold);
  mGold = 0;
}

void HitMouseMain::PauseEvent() {
  // Once the end page shows there is nothing left to pause, and going on from a pause
  // would hide the page with the coins on it.
  if (!canClick || over_) return;
  world().time().timeScale = 0;
  mMouseTooltip->ShowPause();
}

void HitMouseMain::CloseEvent() {
  world().time().timeScale = 1;
  mMouseTooltip->Hide();
}

void HitMouseMain::ResetEvent() {
  over_ = false;
  mTimeDown->StartAni([this] { GameStart(); });
  mGold = 0;
  GoldText->setText("0");
  TimeText->setText("02:00");
  minute = 2;
  second = 0;
  mMousePool->ResetEvent();
  CanClick = false;
  MouseIndex = -1;
  CurrentMouse.reset();
  // Hits only the old round's timers: the count-down started above runs on tweens and calls
  // GameStart later. CloseEvent then sets the time scale back to 1, since a reset can come from
  // the pause page.
  stopRoutines();
  CloseEvent();
}

void HitMouseMain::QuitEvent() {
  stopRoutines();
  minigame::leaveToHouse(world());
}

}  // namespace mp

using mp::HitMouseMain;
MP_REGISTER_COMPONENT(HitMouseMain)
