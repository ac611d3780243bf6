// The house's frame tick: needs fall with time, the daily timers count down, the idle
// kitten wanders and shows its wishes; and the time the game was closed or paused costs
// what those minutes would have cost.
#include "core/tick/tick_part.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "core/config/decimal.h"
#include "core/config/res.h"
#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "media/analytics_events.h"
#include "media/audio/sound_ids.h"

namespace mp {

namespace {
constexpr int kAwayState = 4;
constexpr float kIdleWalkAfter = 15.0f;

}  // namespace

// ---------------------------------------------------------------------------------------
// The frame
// ---------------------------------------------------------------------------------------

void TickPart::tickFrame(double dt) {
  GameRoot& r = root();
  const int step = r.getGuideStep();
  if (step < 18) {
    if (!r.GuideFrame()) return;
  } else {
    tickCare(dt, step);
  }
  r.value_change_step(dt);
  r.FadeGotItBanner(dt);
  r.fadeNeedTexts(dt);
}

void TickPart::bindTickScene() {
  GameRoot& r = root();
  signRewardPanel_ = &r.canvasAt("SignReward");
  ratePanel_ = &r.canvasAt("Rate");
  specialOfferPanel_ = &r.canvasAt("SpecialOffer");
  littleGamePanel_ = &r.canvasAt("LittleGame");
}

void TickPart::tickCare(double dt, int step) {
  GameRoot& r = root();
  engine::Input& input = r.world().input();
  CatController& cat = r.cat();
  AnimationController* anim = AnimationController::inst;
  const float fdt = static_cast<float>(dt);

  // 1. Idle wandering.
  if (input.anyKeyWentDown() || input.pointerWentDown()) {
    frameCount_ = 0;
  } else if (anim && anim->isIdle() && cat.CatStateAnima == 0) {
    if (r.roomid() != 4 && r.isLockAction()) {
      frameCount_ += fdt;
      if (frameCount_ >= kIdleWalkAfter) {
        cat.CatStateAnima = 103;
        if (r.roomid() != 0) {
          anim->play("GoToCamera");
        } else {
          static constexpr const char* kWalks[3] = {"GoToTheDoor", "GoToShaFa", "GoToCamera"};
          anim->play(kWalks[NoTouchAnimaId]);
          NoTouchAnimaId = (NoTouchAnimaId + 1) % 3;
        }
        frameCount_ = 0;
      }
    } else {
      frameCount_ += fdt;
      if (frameCount_ >= kIdleWalkAfter && step > 20) frameCount_ = 0;
    }
  }

  // 2. Special-offer prompt, and 3. rate prompt.
  r.offerCountdown(fdt);
  r.rateCountdown(fdt);

  // 4. The free kitten: level-up dance, prompts, wishes or the timed reward.
  if (cat.CatStateAnima == 0) freeKitten(step);

  // 5. Daily tasks: a new set at every 04:00.
  r.taskDayCountdown(dt);

  // 6. Timed reward, counted down a whole second at a time.
  r.timedRewardCountdown(fdt);

  // 7. Need decay.
  r.decayNeeds(dt);

  // 8. The stamp that tells the next start how long the game was closed.
  if (del_offline_time > 0) {
    del_offline_time -= fdt;
  } else {
    del_offline_time = 60;
    r.world().prefs().setString(keys::kOfflineTime, std::to_string(DateTimeToStamp(now())));
  }

  // 9. Back key.
  if (input.backWentDown()) {
    r.playSound(sound::kButton);
    if (littleGamePanel_->activeSelf()) {
      r.CloseSignReward();
      r.playMusic(sound::kHouseMusic, 1);
    } else {
      r.ShowLittleGameReturn();
    }
  }
}

void TickPart::freeKitten(int /*step*/) {
  GameRoot& r = root();
  AnimationController* anim = AnimationController::inst;
  if (r.LevelUpAnima()) {
    if (anim) anim->play("Action41");
    r.cat().CatStateAnima = 103;
    r.LevelUpAnima(false);
    return;
  }
  // A ready reward shows its gift box in the living room unless the sign-in is open; the
  // box, when it takes the kitten, ends the free kitten's frame there.
  const bool rewardDue = r.timereward_canget() && r.roomid() == 0 && !signRewardPanel_->activeSelf();
  if (rewardDue && r.GotTimeReward()) return;
  if (r.FinishSpecialGiftShow() && !ratePanel_->activeSelf()) {
    r.OpenSpecialOff();
    r.FinishSpecialGiftShow(false);
  } else if (!specialOfferPanel_->activeSelf() && r.FinishRateShow()) {
    r.ShowRate();
  }
  // A finished task waits for the open panel to close: the task list would shut the jigsaw
  // while its reward is still in the popup.
  if (r.FinishTaskShow() && !r.panelOpen()) {
    r.ShowTask();
    r.FinishTaskShow(false);
  }
  if (r.roomid() != 4) {
    int wish = 0;
    if (r.Cat_Shit_Value() < 20)
      wish = 1;
    else if (r.Cat_Bathe_Value() < 20)
      wish = 2;
    else if (r.Cat_Eat_Value() < 20)
      wish = 3;
    else if (r.Cat_Sleep_Value() < 20)
      wish = 4;
    else if (r.Cat_Play_Value() < 20)
      wish = 5;
    cat_want_state_ = wish;
    if (anim) anim->GoToSpecialState(wish);
  }
}

// ---------------------------------------------------------------------------------------
// Time stamps
// ---------------------------------------------------------------------------------------

// The clock reads UTC seconds, so the stamp of a moment is those seconds: the local epoch
// and the local moment differ by the same zone offset.
int TickPart::DateTimeToStamp(double time) {
  const double t = std::trunc(time);
  if (t > std::numeric_limits<int32_t>::max() || t < std::numeric_limits<int32_t>::min())
    throw engine::EngineError("the moment " + std::to_string(t) + " does not fit a 32-bit time stamp");
  return static_cast<int>(t);
}

double TickPart::StampToDateTime(const std::string& timeStamp) {
  size_t used = 0;
  long long v = 0;
  try {
    v = std::stoll(timeStamp, &used);
  } catch (const std::logic_error&) {
    used = 0;
  }
  if (used == 0 || used != timeStamp.size())
    throw engine::EngineError("the saved time stamp \"" + timeStamp + "\" is not a whole number of seconds");
  return static_cast<double>(v);
}

double TickPart::stampAt(const std::string& key) const {
  const engine::PrefsStore& prefs = root().world().prefs();
  // Stamps are written as decimal texts; a text that is not a number, the empty one
  // included, is reported by the reader.
  static const std::string kNotText(1, '\0');
  const std::string text = prefs.getString(key, kNotText);
  if (text != kNotText) return StampToDateTime(text);
  // A stamp saved as a whole number is taken as it is: a kind other than a number reads
  // as whichever default is asked for.
  const int asked0 = prefs.getInt(key, 0);
  if (!prefs.hasKey(key) || asked0 == prefs.getInt(key, 1)) return asked0;
  throw engine::EngineError("the saved time stamp \"" + key + "\" is neither a text nor a whole number");
}

double TickPart::RoundHalfEven(double x) { return std::nearbyint(x); }

double TickPart::SecondsToTaskDay(double nowSeconds) {
  engine::DateTime day = engine::toLocal(nowSeconds);
  day.hour = 4;
  day.minute = 0;
  day.second = 0;
  double seconds = std::floor(engine::fromLocal(day) - std::floor(nowSeconds));
  if (seconds <= 0) seconds += 24 * 3600;
  return seconds;
}

double TickPart::LocalMidnight(double nowSeconds) {
  engine::DateTime day = engine::toLocal(nowSeconds);
  day.hour = 0;
  day.minute = 0;
  day.second = 0;
  return engine::fromLocal(day);
}

double TickPart::now() const { return root().world().clock().now(); }

// ---------------------------------------------------------------------------------------
// Offline loss and pause
// ---------------------------------------------------------------------------------------

namespace {
// The rate as configured (a decimal) times the whole minutes, halves to even. A need only
// spans 0 to 100, so a loss beyond a thousand points changes nothing more; the bound keeps
// decades away (or a clock set far back) inside an int.
int lossOf(float rate, double minutes) {
  constexpr double kMinutesBound = 1e15;
  const long long m = static_cast<long long>(std::clamp(minutes, -kMinutesBound, kMinutesBound));
  return static_cast<int>(roundedProduct(rate, m, 1000));
}
}  // namespace

void TickPart::applyLoss(const NeedRates& rates, double minutes) {
  GameRoot& r = root();
  const double m = RoundHalfEven(minutes);
  r.Cat_Play_Value(r.Cat_Play_Value() - lossOf(rates.play, m));
  r.Cat_Eat_Value(r.Cat_Eat_Value() - lossOf(rates.eat, m));
  r.Cat_Bathe_Value(r.Cat_Bathe_Value() - lossOf(rates.bathe, m));
  r.Cat_Shit_Value(r.Cat_Shit_Value() - lossOf(rates.shit, m));
  r.Cat_Sleep_Value(r.Cat_Sleep_Value() - lossOf(rates.sleep, m));
}

void TickPart::chargeTimeAway() {
  if (root().getGuideStep() <= 20) return;
  del_offline_time = 60;
  offline_delstate();
}

void TickPart::offline_delstate() {
  auto& prefs = root().world().prefs();
  if (prefs.hasKey(keys::kOfflineTime)) {
    const double minutes = (now() - stampAt(keys::kOfflineTime)) / 60.0;
    const StateInfo& away = Res::State(kAwayState);
    applyLoss(NeedRates{away.Play, away.Eat, away.Bathe, away.Shit, away.Sleep}, minutes);
  }
  prefs.setString(keys::kOfflineTime, std::to_string(DateTimeToStamp(now())));
}

void TickPart::pauseReport(bool ispause, bool created) {
  if (!created) {
    // The report that arrives with the launch itself, before the house is set up.
    if (!ispause) IsOnLoading = true;
    return;
  }
  const int step = root().getGuideStep();
  if (ispause) {
    if (step > 20) {
      onPauseTime = now();
      pauseRecorded_ = true;
    }
    return;
  }
  // The platform sends one resume report at launch without a pause before it.
  if (!IsOnLoading) {
    IsOnLoading = true;
    return;
  }
  // Each pause is paid for once: a second resume report without a pause between, or one
  // after a pause during the guide, has no pause moment to count from.
  if (step > 20 && pauseRecorded_) {
    const double minutes = (now() - onPauseTime) / 60.0;
    pauseRecorded_ = false;
    applyLoss(root().rates(), minutes);
  }
}

// ---------------------------------------------------------------------------------------
// Login analytics
// ---------------------------------------------------------------------------------------

void TickPart::LoginLog() {
  auto& prefs = root().world().prefs();
  const long long nowSeconds = static_cast<long long>(std::floor(now()));
  if (!prefs.hasKey(keys::kLastLoginTime)) {
    root().trackEvent(events::kLoginFor1d);
    prefs.setString(keys::kLastLoginTime, std::to_string(nowSeconds));
    prefs.setInt(keys::kLoginTimes, 1);
    return;
  }
  // A login time that is not a whole number counts as the epoch.
  const std::string text = prefs.getString(keys::kLastLoginTime);
  long long last = 0;
  size_t used = 0;
  try {
    last = std::stoll(text, &used);
  } catch (const std::logic_error&) {
    used = 0;
  }
  if (used == 0 || used != text.size()) last = 0;
  const long long days = (nowSeconds - last) / 86400;
  if (days != 1) return;
  const int n = prefs.getInt(keys::kLoginTimes);
  if (n == 6)
    root().trackEvent(events::kLoginFor3d);
  else if (n == 2)
    root().trackEvent(events::kLoginFor2d);
  prefs.setString(keys::kLastLoginTime, std::to_string(nowSeconds));
  prefs.setInt(keys::kLoginTimes, n + 1);
}

}  // namespace mp
