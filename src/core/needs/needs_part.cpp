// The kitten's five needs, its experience and level: clamped setters that save at once,
// turn every real rise into experience and redraw the need display; the state rates; and
// the gradual gain through which care fills a need point by point.
#include "core/needs/needs_part.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "cat/cat_controller.h"
#include "core/config/decimal.h"
#include "core/config/res.h"
#include "core/game_root.h"
#include "core/game_root_ops.h"
#include "core/saved_state/saved_keys.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "media/analytics_events.h"
#include "media/audio/sound_ids.h"

namespace mp {

namespace {

// Task types the needs report.
constexpr int kTaskEat = 1;
constexpr int kTaskBatheFull = 3;
constexpr int kNoTask = 0;

}  // namespace

// ---------------------------------------------------------------------------------------
// The setters
// ---------------------------------------------------------------------------------------

void NeedsPart::setSimpleNeed(int& field, int v, int displayId, bool& flag, const char* closer,
                              const keys::SavedKey& key, int taskType) {
  if (v <= 0) {
    field = 0;
    set_state_value(displayId, field, false);
  } else {
    const int old = field;
    field = std::min(v, 100);
    if (old < field) {
      addExperience(field - old);
      if (taskType != kNoTask) root().reportTasks(taskType);
      flag = true;
      root().invoke(closer, 4.0);
      set_state_value(displayId, field, true);
    } else {
      set_state_value(displayId, field, false);
    }
  }
  root().world().prefs().setInt(key, field);
}

void NeedsPart::Cat_Play_Value(int v) {
  setSimpleNeed(cat_play_value, v, 5, show_play_text, ops::kWaitClosePlay, keys::kStatePlay, kNoTask);
}

void NeedsPart::Cat_Eat_Value(int v) {
  setSimpleNeed(cat_eat_value, v, 6, show_eat_text, ops::kWaitCloseEat, keys::kStateEat, kTaskEat);
}

void NeedsPart::Cat_Shit_Value(int v) {
  setSimpleNeed(cat_shit_value, v, 9, show_shit_text, ops::kWaitCloseShit, keys::kStateShit, kNoTask);
}

void NeedsPart::Cat_Bathe_Value(int v) {
  bool gain = false;
  if (v <= 0) {
    cat_bathe_value = 0;
  } else {
    const int old = cat_bathe_value;
    cat_bathe_value = std::min(v, 100);
    if (old < cat_bathe_value) {
      gain = true;
      addExperience(cat_bathe_value - old);
      show_bathe_text = true;
      root().invoke(ops::kWaitCloseState, 4.0);
      batheEffect_->setActive(true);
      root().invoke(ops::kDelBatheEffect, 1.5);
    }
  }
  if (cat_bathe_value == 100) root().reportTasks(kTaskBatheFull);
  ChangeCatSkin();
  set_state_value(8, cat_bathe_value, gain);
  root().world().prefs().setInt(keys::kStateBathe, cat_bathe_value);
}

// Above half the kitten looks clean, otherwise stained.
void NeedsPart::ChangeCatSkin() {
  if (cat_bathe_value > 50)
    root().cat().CatClear();
  else
    root().cat().CatDirty();
}

void NeedsPart::Cat_Sleep_Value(int v) {
  bool gain = false;
  bool potion = true;
  if (v <= 0) {
    cat_sleep_value = 0;
  } else {
    const int old = cat_sleep_value;
    cat_sleep_value = std::min(v, 100);
    // Fully rested in the bedroom, the kitten gets up by itself.
    if (v >= 100 && root().roomid() == 2) root().cat().CatSleepEndTo();
    if (old < cat_sleep_value) {
      gain = true;
      addExperience(cat_sleep_value - old);
      show_sleep_text = true;
      root().invoke(ops::kWaitCloseSleep, 4.0);
    }
    potion = v < 50;
  }
  sleepPotion_->setActive(potion);
  livingPotion_->setActive(potion);
  set_state_value(7, cat_sleep_value, gain);
  root().world().prefs().setInt(keys::kStateSleep, cat_sleep_value);
}

void NeedsPart::addExperience(int points) {
  const long long sum = static_cast<long long>(cat_exp) + points;
  Cat_Exp_Value(
      static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

void NeedsPart::Cat_Exp_Value(int x) {
  cat_exp = x;
  auto& prefs = root().world().prefs();
  const int threshold = Res::Property(cat_level_).Exp;
  // One level per assignment at most; the surplus waits for the next one. The last row's
  // level is never left: its experience only gathers.
  const bool lastLevel = cat_level_ >= Res::PropertyInfos.rbegin()->first;
  if (x >= threshold && !lastLevel) {
    cat_exp = x - threshold;
    ++cat_level_;
    prefs.setInt(keys::kPropertyLevel, cat_level_);
    LevelupLog(cat_level_);
    root().playSound(sound::kLevelUp);
    cat_lv_text->setText(std::to_string(cat_level_));
    LevelUpAnima_ = true;
    // A potion that fills every need can pass several levels before the dance comes.
    levelGold_ += Res::Property(cat_level_).RewardCount;
  }
  const int next = Res::Property(cat_level_).Exp;
  head_exp_->setFillAmount(next > 0 ? std::min(1.0f, static_cast<float>(cat_exp) / static_cast<float>(next)) : 1.0f);
  prefs.setInt(keys::kPropertyExp, cat_exp);
}

int NeedsPart::takeLevelGold() { return std::exchange(levelGold_, 0); }

// ---------------------------------------------------------------------------------------
// Rates and the gradual gain
// ---------------------------------------------------------------------------------------

void NeedsPart::state_change() {
  const StateInfo& row = Res::State(cur_state_);
  setRates(NeedRates{row.Play, row.Eat, row.Bathe, row.Shit, row.Sleep});
}

void NeedsPart::setRates(const NeedRates& rates) {
  rates_ = rates;
  const float configured[5] = {rates.play, rates.eat, rates.bathe, rates.shit, rates.sleep};
  for (int i = 0; i < 5; ++i) decimalRates_[i] = configuredDecimal(configured[i]);
  timers_ = DecayTimers{};
}

void NeedsPart::catrest(int id) {
  cur_state_ = id;
  state_change();
}

void NeedsPart::value_change(int old, int now, int type) {
  if (now <= 0 || type == 0 || changevaluetype_ != 0) return;
  changevaluetype_ = type;
  old_value = old;
  now_value_ = now;
}

int NeedsPart::need_of_type(int type) const {
  switch (type) {
    case 1:
      return cat_play_value;
    case 2:
      return cat_eat_value;
    case 3:
      return cat_shit_value;
    case 4:
      return cat_sleep_value;
    case 5:
      return cat_bathe_value;
  }
  throw engine::EngineError(root().describe() + ": no need has the gain type " + std::to_string(type));
}

void NeedsPart::set_need_of_type(int type, int v) {
  switch (type) {
    case 1:
      return Cat_Play_Value(v);
    case 2:
      return Cat_Eat_Value(v);
    case 3:
      return Cat_Shit_Value(v);
    case 4:
      return Cat_Sleep_Value(v);
    case 5:
      return Cat_Bathe_Value(v);
  }
  throw engine::EngineError(root().describe() + ": no need has the gain type " + std::to_string(type));
}

void NeedsPart::value_change_step(double dt) {
  if (now_value_ <= 0) return;
  // A gain ends when its counter reaches the target; one started below its counter ends
  // at once instead of counting up for ever and locking out every later gain.
  if (old_value >= now_value_) {
    old_value = now_value_ = 0;
    changevaluetype_ = 0;
    playEffect_->setActive(false);
    return;
  }
  changeintime -= static_cast<float>(40.0 * dt);
  if (changeintime < 0) {
    ++old_value;
    const int type = changevaluetype_;
    set_need_of_type(type, need_of_type(type) + 1);
    if (type == 1) playEffect_->setActive(true);
    changeintime = 1;
  }
}

// ---------------------------------------------------------------------------------------
// The decay
// ---------------------------------------------------------------------------------------

void NeedsPart::decayNeeds(double dt) {
  decayNeed(timers_.play, decimalRates_[0], dt, 1);
  decayNeed(timers_.eat, decimalRates_[1], dt, 2);
  decayNeed(timers_.bathe, decimalRates_[2], dt, 5);
  decayNeed(timers_.shit, decimalRates_[3], dt, 3);
  decayNeed(timers_.sleep, decimalRates_[4], dt, 4);
}

// A timer runs between 0 and 2 at the rate's pace; leaving the range moves the need one
// point down (a positive rate) or up (a negative one) and starts the timer again at 1.
void NeedsPart::decayNeed(double& timer, double perMinute, double dt, int type) {
  // A timer within a billionth of its end has run out: the frames' steps are binary
  // fractions of a decimal rate, and their sum may stop just short of the end.
  constexpr double kEnd = 1e-9;
  if (timer > kEnd && timer < 2 - kEnd) {
    timer += perMinute / -60.0 * dt;
    return;
  }
  const bool fell = timer <= kEnd;
  timer = 1;
  set_need_of_type(type, need_of_type(type) + (fell ? -1 : 1));
}

// ---------------------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------------------

void NeedsPart::bindNeedOperations() {
  GameRoot& r = root();
  r.bind(ops::kWaitClosePlay, [this] { WaitClosePlay(); });
  r.bind(ops::kWaitCloseEat, [this] { WaitCloseEat(); });
  r.bind(ops::kWaitCloseSleep, [this] { WaitCloseSleep(); });
  r.bind(ops::kWaitCloseBathe, [this] { WaitCloseBathe(); });
  r.bind(ops::kWaitCloseShit, [this] { WaitCloseShit(); });
  r.bind(ops::kWaitCloseState, [this] { WaitCloseState(); });
  r.bind(ops::kDelBatheEffect, [this] { del_bathe_effect(); });
  r.bindWithArgument(ops::kCatRest, [this](const std::string& arg) {
    try {
      catrest(std::stoi(arg));
    } catch (const std::logic_error&) {
      throw engine::EngineError(root().describe() + ": catrest needs a kitten state number, not \"" + arg + "\"");
    }
  });
}

void NeedsPart::restoreNeeds() {
  // The awake rates.
  cur_state_ = 1;
  state_change();
  // The needs, drawn and then passed through their setters for the kitten's look.
  auto& prefs = root().world().prefs();
  cat_play_value = prefs.getInt(keys::kStatePlay);
  cat_eat_value = prefs.getInt(keys::kStateEat);
  cat_shit_value = prefs.getInt(keys::kStateShit);
  cat_bathe_value = prefs.getInt(keys::kStateBathe);
  cat_sleep_value = prefs.getInt(keys::kStateSleep);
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
  // Level and experience; stored experience past the threshold levels up at once.
  cat_level_ = prefs.getInt(keys::kPropertyLevel);
  if (cat_level_ < 1) {
    // A save that lost its level (an old or damaged one) starts the kitten again at the
    // first level; its gold, clothes and everything else stay as saved.
    engine::logWarning(std::string("the saved ") + keys::kPropertyLevel.name + " = " + std::to_string(cat_level_) +
                       " is below the first level; it is read as level 1");
    cat_level_ = 1;
    prefs.setInt(keys::kPropertyLevel, cat_level_);
  }
  cat_lv_text->setText(std::to_string(cat_level_));
  cat_exp = prefs.getInt(keys::kPropertyExp);
  Cat_Exp_Value(cat_exp);
}

void NeedsPart::LevelupLog(int level) { root().trackEvent(events::rank(level)); }

}  // namespace mp
