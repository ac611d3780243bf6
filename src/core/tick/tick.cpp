// The house's frame tick: needs fall with time, the daily timers count down, the idle
// kitten wanders and shows its wishes; and the time the game was closed or paused costs
// what those minutes would have cost.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "core/config/res.h"
#include "core/game_root.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/text.h"

namespace mp {

namespace {

constexpr const char* kOfflineTimeKey = "cat1_offline_time";
constexpr const char* kTaskTimeKey = "cat1_task_time";
constexpr const char* kSpecialGiftKey = "cat1_special_gift";
constexpr const char* kLastLoginKey = "last_login_time";
constexpr const char* kLoginTimesKey = "login_times";
constexpr int kAwayState = 4;
constexpr float kIdleWalkAfter = 15.0f;

}  // namespace

// ---------------------------------------------------------------------------------------
// The frame
// ---------------------------------------------------------------------------------------

void GameRoot::update() {
  if (!created_) return;
  const double dt = world().time().deltaTime;
  const int step = getGuideStep();
  if (step < 18) {
    if (!GuideFrame()) return;
  } else {
    tickCare(dt, step);
  }
  value_change_step(dt);
  FadeGotItBanner(dt);
  fadeTexts(dt);
}

void GameRoot::tickCare(double dt, int step) {
  engine::Input& input = world().input();
  CatController& cat = *catController;
  AnimationController* anim = AnimationController::inst;
  const float fdt = static_cast<float>(dt);

  // 1. Idle wandering.
  if (input.anyKeyWentDown() || input.pointerWentDown()) {
    frameCount = 0;
  } else if (anim && anim->isIdle() && cat.CatStateAnima == 0) {
    if (roomid != 4 && actionLock) {
      frameCount += fdt;
      if (frameCount >= kIdleWalkAfter) {
        cat.CatStateAnima = 103;
        if (roomid != 0) {
          anim->play("GoToCamera");
        } else {
          static constexpr const char* kWalks[3] = {"GoToTheDoor", "GoToShaFa", "GoToCamera"};
          anim->play(kWalks[NoTouchAnimaId]);
          NoTouchAnimaId = (NoTouchAnimaId + 1) % 3;
        }
        frameCount = 0;
      }
    } else {
      frameCount += fdt;
      if (frameCount >= kIdleWalkAfter && step > 20) frameCount = 0;
    }
  }

  // 2. Special-offer prompt; it never comes once the special gift is bought.
  if (specialtime > 0) {
    if (world().prefs().hasKey(kSpecialGiftKey)) {
      specialtime = -100;
    } else {
      specialtime -= fdt;
      if (specialtime <= 0) FinishSpecialGiftShow = 1;
    }
  }

  // 3. Rate prompt.
  if (ratetime > 0) {
    ratetime -= fdt;
    if (ratetime <= 0) FinishRateShow = 1;
  }

  // 4. The free kitten: level-up dance, prompts, wishes or the timed reward.
  if (cat.CatStateAnima == 0) {
    if (LevelUpAnima) {
      if (anim) anim->play("Action41");
      cat.CatStateAnima = 103;
      LevelUpAnima = false;
    } else if (!timereward_canget || roomid != 0 || signRewardPanel_->activeSelf()) {
      if (FinishSpecialGiftShow == 1 && !ratePanel_->activeSelf()) {
        OpenSpecialOff();
        FinishSpecialGiftShow = 0;
      } else if (!specialOfferPanel_->activeSelf() && FinishRateShow == 1) {
        ShowRate();
      }
      if (FinishTaskShow == 1) {
        ShowTask();
        FinishTaskShow = 0;
      }
      if (roomid != 4) {
        int wish = 0;
        if (cat_shit_value < 20)
          wish = 1;
        else if (cat_bathe_value < 20)
          wish = 2;
        else if (cat_eat_value < 20)
          wish = 3;
        else if (cat_sleep_value < 20)
          wish = 4;
        else if (cat_play_value < 20)
          wish = 5;
        cat_want_state = wish;
        if (anim) anim->GoToSpecialState(wish);
      }
    } else {
      GotTimeReward();
    }
  }

  // 5. Daily tasks: a new set at every 04:00.
  if (timetasks > 0) {
    timetasks -= dt;
  } else {
    draw_tasks();
    world().prefs().setString(kTaskTimeKey, std::to_string(DateTimeToStamp(now())));
    online_task();
  }

  // 6. Timed reward, counted down a whole second at a time.
  if (!timereward_canget) {
    if (cur_timereward <= 0) {
      timereward_canget = true;
    } else if (del_reward_time > 0) {
      del_reward_time -= fdt;
    } else {
      del_reward_time = 1;
      cur_timereward -= 1;
    }
  }

  // 7. Need decay.
  decayNeed(del_play_time, del_play, dt, 1);
  decayNeed(del_eat_time, del_eat, dt, 2);
  decayNeed(del_bathe_time, del_bathe, dt, 5);
  decayNeed(del_shit_time, del_shit, dt, 3);
  decayNeed(del_sleep_time, del_sleep, dt, 4);

  // 8. The stamp that tells the next start how long the game was closed.
  if (del_offline_time > 0) {
    del_offline_time -= fdt;
  } else {
    del_offline_time = 60;
    world().prefs().setString(kOfflineTimeKey, std::to_string(DateTimeToStamp(now())));
  }

  // 9. Back key.
  if (input.backWentDown()) {
    playSound(70);
    if (littleGamePanel_->activeSelf()) {
      CloseSignReward();
      playMusic(0, 1);
    } else {
      ShowLittleGameReturn();
    }
  }
}

// A timer runs between 0 and 2 at the rate's pace; leaving the range moves the need one
// point down (a positive rate) or up (a negative one) and starts the timer again at 1.
void GameRoot::decayNeed(float& timer, float rate, double dt, int type) {
  if (timer > 0 && timer < 2) {
    timer += static_cast<float>(rate / -60.0 * dt);
    return;
  }
  const bool fell = timer <= 0;
  timer = 1;
  set_need_of_type(type, need_of_type(type) + (fell ? -1 : 1));
}

void GameRoot::fadeTexts(double dt) {
  const float step = static_cast<float>(dt);
  const std::pair<engine::Text*, bool> texts[5] = {{play_text, show_play_text},
                                                   {eat_text, show_eat_text},
                                                   {sleep_text, show_sleep_text},
                                                   {bathe_text, show_bathe_text},
                                                   {shit_text, show_shit_text}};
  for (const auto& [text, shown] : texts) {
    float& a = text->color.a;
    const float next = std::clamp(a + (shown ? step : -step), 0.0f, 1.0f);
    if (next != a) a = next;
  }
}

// ---------------------------------------------------------------------------------------
// Time stamps
// ---------------------------------------------------------------------------------------

// The clock reads UTC seconds, so the stamp of a moment is those seconds: the local epoch
// and the local moment differ by the same zone offset.
int GameRoot::DateTimeToStamp(double time) {
  const double t = std::trunc(time);
  if (t > std::numeric_limits<int32_t>::max() || t < std::numeric_limits<int32_t>::min())
    throw engine::EngineError("the moment " + std::to_string(t) + " does not fit a 32-bit time stamp");
  return static_cast<int>(t);
}

double GameRoot::StampToDateTime(const std::string& timeStamp) {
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

double GameRoot::stampAt(const std::string& key) const {
  const engine::PrefsStore& prefs = world().prefs();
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

double GameRoot::RoundHalfEven(double x) { return std::nearbyint(x); }

double GameRoot::SecondsToTaskDay(double nowSeconds) {
  engine::DateTime day = engine::toLocal(nowSeconds);
  day.hour = 4;
  day.minute = 0;
  day.second = 0;
  double seconds = std::floor(engine::fromLocal(day) - std::floor(nowSeconds));
  if (seconds <= 0) seconds += 24 * 3600;
  return seconds;
}

// The countdown to the next task day, set at start and after every draw.
void GameRoot::online_task() { timetasks = SecondsToTaskDay(now()); }

// ---------------------------------------------------------------------------------------
// Offline loss and pause
// ---------------------------------------------------------------------------------------

namespace {
// A need only spans 0 to 100, so a loss beyond a thousand points changes nothing more; the
// bound keeps decades away (or a clock set far back) inside an int.
int lossOf(float rate, double minutes) {
  const double loss = GameRoot::RoundHalfEven(static_cast<double>(rate) * minutes);
  return static_cast<int>(std::clamp(loss, -1000.0, 1000.0));
}
}  // namespace

void GameRoot::applyLoss(const float rates[5], double minutes) {
  const double m = RoundHalfEven(minutes);
  Cat_Play_Value(cat_play_value - lossOf(rates[0], m));
  Cat_Eat_Value(cat_eat_value - lossOf(rates[1], m));
  Cat_Bathe_Value(cat_bathe_value - lossOf(rates[2], m));
  Cat_Shit_Value(cat_shit_value - lossOf(rates[3], m));
  Cat_Sleep_Value(cat_sleep_value - lossOf(rates[4], m));
}

void GameRoot::offline_delstate() {
  auto& prefs = world().prefs();
  if (prefs.hasKey(kOfflineTimeKey)) {
    const double minutes = (now() - stampAt(kOfflineTimeKey)) / 60.0;
    const StateInfo& away = Res::State(kAwayState);
    const float rates[5] = {away.Play, away.Eat, away.Bathe, away.Shit, away.Sleep};
    applyLoss(rates, minutes);
  }
  prefs.setString(kOfflineTimeKey, std::to_string(DateTimeToStamp(now())));
}

void GameRoot::onApplicationPause(bool ispause) {
  if (!created_) {
    // The report that arrives with the launch itself, before the house is set up.
    if (!ispause) IsOnLoading = true;
    return;
  }
  const int step = getGuideStep();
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
    const float rates[5] = {del_play, del_eat, del_bathe, del_shit, del_sleep};
    const double minutes = (now() - onPauseTime) / 60.0;
    pauseRecorded_ = false;
    applyLoss(rates, minutes);
  }
}

// ---------------------------------------------------------------------------------------
// Login analytics
// ---------------------------------------------------------------------------------------

void GameRoot::LoginLog() {
  auto& prefs = world().prefs();
  const long long nowSeconds = static_cast<long long>(std::floor(now()));
  if (!prefs.hasKey(kLastLoginKey)) {
    trackEvent("loginfor_1d");
    prefs.setString(kLastLoginKey, std::to_string(nowSeconds));
    prefs.setInt(kLoginTimesKey, 1);
    return;
  }
  // A login time that is not a whole number counts as the epoch.
  const std::string text = prefs.getString(kLastLoginKey);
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
  const int n = prefs.getInt(kLoginTimesKey);
  if (n == 6)
    trackEvent("loginfor_3d");
  else if (n == 2)
    trackEvent("loginfor_2d");
  prefs.setString(kLastLoginKey, std::to_string(nowSeconds));
  prefs.setInt(kLoginTimesKey, n + 1);
}

}  // namespace mp
