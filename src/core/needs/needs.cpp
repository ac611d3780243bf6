// The kitten's five needs, its experience and level: clamped setters that save at once,
// turn every real rise into experience and redraw the need display; the state rates; and
// the gradual gain through which care fills a need point by point.
#include <algorithm>
#include <string>

#include "cat/cat_controller.h"
#include "core/config/res.h"
#include "core/game_root.h"
#include "core/game_root_ops.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace mp {

namespace {

// Keeps the kitten's need values, experience and level, and passes a new need value through that
// need's setter. The setter clamps it to 0 to 100, turns the points gained into experience,
// redraws through set_state_value and saves the result. Gradual care starts with value_change, and
// value_change_step then feeds the same setters one point at a time, so slow gains earn and save
// just like direct ones. Changing the kitten's state loads a new row of rates and restarts the
// timers.
constexpr const char* kRed = "State/red";
constexpr const char* kWhite = "State/white";
constexpr const char* kTrueWhite = "State/TrueWhite";
// Task types the needs report.
constexpr int kTaskEat = 1;
constexpr int kTaskBatheFull = 3;
constexpr int kNoTask = 0;

void setFill(engine::Object& o, float f) { o.require<engine::Image>().setFillAmount(f); }

}  // namespace

// ---------------------------------------------------------------------------------------
// The setters
// ---------------------------------------------------------------------------------------

void GameRoot::setSimpleNeed(int& field, int v, int displayId, bool& flag, const char* closer, const char* key,
                             int taskType) {
  if (v <= 0) {
    field = 0;
    set_state_value(displayId, field, false);
  } else {
    // The old value is kept so that only points really gained count: from 95, a v of 110 stores
    // 100 and earns 5 experience, and a need already at 100 earns nothing.
    const int old = field;
    field = std::min(v, 100);
    if (old < field) {
      Cat_Exp_Value(cat_exp + (field - old));
      if (taskType != kNoTask) reportTasks(taskType);
      flag = true;
      invoke(closer, 4.0);
      set_state_value(displayId, field, true);
    } else {
      set_state_value(displayId, field, false);
    }
  }
  // Saved on each path, whether the need rose, fell or stayed.
  world().prefs().setInt(key, field);
}

void GameRoot::Cat_Play_Value(int v) {
  setSimpleNeed(cat_play_value, v, 5, show_play_text, ops::kWaitClosePlay, "cat1_state_play", kNoTask);
}

// Of the three needs that share setSimpleNeed, this is the one that reports a task, and only when
// the value rises.
void GameRoot::Cat_Eat_Value(int v) {
  setSimpleNeed(cat_eat_value, v, 6, show_eat_text, ops::kWaitCloseEat, "cat1_state_eat", kTaskEat);
}

void GameRoot::Cat_Shit_Value(int v) {
  setSimpleNeed(cat_shit_value, v, 9, show_shit_text, ops::kWaitCloseShit, "cat1_state_shit", kNoTask);
}

// Has its own body because a rise also starts an effect for 1.5 seconds, and each call, rise or
// not, sets the kitten's look again.
void GameRoot::Cat_Bathe_Value(int v) {
  bool gain = false;
  if (v <= 0) {
    cat_bathe_value = 0;
  } else {
    const int old = cat_bathe_value;
    cat_bathe_value = std::min(v, 100);
    if (old < cat_bathe_value) {
      gain = true;
      Cat_Exp_Value(cat_exp + (cat_bathe_value - old));
      show_bathe_text = true;
      // This closer lowers all five text flags, not just the bathe one.
      invoke(ops::kWaitCloseState, 4.0);
      batheEffect_->setActive(true);
      invoke(ops::kDelBatheEffect, 1.5);
    }
  }
  // Tests the stored value, not a rise, so setting 100 on an already full need reports the task
  // again.
  if (cat_bathe_value == 100) reportTasks(kTaskBatheFull);
  // Above half the kitten looks clean, otherwise stained.
  if (cat_bathe_value > 50)
    catController->CatClear();
  else
    catController->CatDirty();
  set_state_value(8, cat_bathe_value, gain);
  world().prefs().setInt("cat1_state_bathe", cat_bathe_value);
}

// The wake-up test reads v rather than the gain, so a further 100 in room 2 calls CatSleepEndTo
// again.
void GameRoot::Cat_Sleep_Value(int v) {
  bool gain = false;
  bool potion = true;
  if (v <= 0) {
    cat_sleep_value = 0;
  } else {
    const int old = cat_sleep_value;
    cat_sleep_value = std::min(v, 100);
    // Fully rested in the bedroom, the kitten gets up by itself.
    if (v >= 100 && roomid == 2) catController->CatSleepEndTo();
    if (old < cat_sleep_value) {
      gain = true;
      Cat_Exp_Value(cat_exp + (cat_sleep_value - old));
      show_sleep_text = true;
      invoke(ops::kWaitCloseSleep, 4.0);
    }
    // Both rooms' potions show below 50 and hide from 50 on; at zero or less the initial true
    // stands.
    potion = v < 50;
  }
  sleepPotion_->setActive(potion);
  livingPotion_->setActive(potion);
  set_state_value(7, cat_sleep_value, gain);
  world().prefs().setInt("cat1_state_sleep", cat_sleep_value);
}

// Takes the new total, not an increment, so callers add to cat_exp themselves. With a threshold of
// 100, a total of 130 raises the level by one and leaves 30.
void GameRoot::Cat_Exp_Value(int x) {
  cat_exp = x;
  auto& prefs = world().prefs();
  const int threshold = Res::Property(cat_level).Exp;
  // One level per assignment at most; the surplus waits for the next one.
  if (x >= threshold) {
    cat_exp = x - threshold;
    ++cat_level;
    prefs.setInt("cat1_property_level", cat_level);
    LevelupLog(cat_level);
    playSound(14);
    cat_lv_text->setText(std::to_string(cat_level));
    LevelUpAnima = true;
  }
  // Read again because the level may just have risen, and the bar measures progress toward the
  // current level's threshold. A threshold of zero or less shows a full bar instead of dividing by
  // it.
  const int next = Res::Property(cat_level).Exp;
  head_exp->setFillAmount(next > 0 ? static_cast<float>(cat_exp) / static_cast<float>(next) : 1.0f);
  prefs.setInt("cat1_property_exp", cat_exp);
}

// Every current task receives the type as text. A row without the operation is logged as an error
// and the loop goes on to the others.
void GameRoot::reportTasks(int type) {
  const std::string argument = std::to_string(type);
  for (engine::Component* task : cur_tasks)
    if (!task->callOperation(ops::kIsFinish, argument))
      world().reportError(task->describe() + ": a task row without \"IsFinish\" is in the current tasks");
}

// ---------------------------------------------------------------------------------------
// The need display
// ---------------------------------------------------------------------------------------

void GameRoot::set_state_value(int id, int value, bool isadd) {
  // The id indexes CatStates and, less 5, the texts array, so it is checked before either is used.
  if (id < 5 || id > 9)
    throw engine::EngineError(describe() + ": set_state_value draws needs 5 to 9, not " + std::to_string(id));
  const float f = static_cast<float>(value) / 100.0f;
  engine::Object& bar = *CatStates[id];
  setFill(bar, f);
  const std::string percent = std::to_string(value) + "%";
  if (id == 5 || id == 8) {
    engine::Object& roomFill = id == 5 ? *playFill_ : *batheFill_;
    engine::Object& roomEffect = id == 5 ? *playEffect_ : *batheEffect_;
    setFill(roomFill, f);
    // Linear in the value: 75 gives 75 * 3.4 - 170 = 85.
    roomEffect.localPosition() = glm::vec3(0.0f, static_cast<float>(value) * 3.4f - 170.0f, 0.0f);
    (id == 5 ? playValue_ : batheValue_)->setText(percent);
  }
  engine::Text* const texts[5] = {play_text, eat_text, sleep_text, bathe_text, shit_text};
  texts[id - 5]->setText(percent);
  // A bar turns red when it falls low and white again once care fills it past half.
  engine::Image& barImage = bar.require<engine::Image>();
  // Direction matters as well as level: a rise from 5 to 10 does not set red, and a fall to 80
  // does not set white.
  if (!isadd && f < 0.2f)
    barImage.setSprite(kRed);
  else if (isadd && f > 0.5f)
    barImage.setSprite(kWhite);
  CatStates[id - 5]->require<engine::Image>().setSprite(value > 0 ? kTrueWhite : kRed);
}

// ---------------------------------------------------------------------------------------
// Rates and the gradual gain
// ---------------------------------------------------------------------------------------

void GameRoot::state_change() {
  const StateInfo& row = Res::State(cur_state);
  del_play = row.Play;
  del_eat = row.Eat;
  del_bathe = row.Bathe;
  del_shit = row.Shit;
  del_sleep = row.Sleep;
  // All timers restart at 1, so time gathered under the previous state's rates is dropped.
  del_play_time = del_eat_time = del_bathe_time = del_shit_time = del_sleep_time = 1;
}

void GameRoot::catrest(int id) {
  // Must be set before state_change, which reads the row of cur_state.
  cur_state = id;
  state_change();
}

void GameRoot::value_change(int old, int now, int type) {
  // One gain runs at a time, and a request made meanwhile is dropped. A target of zero or less is
  // refused because value_change_step would skip it and never release changevaluetype.
  if (now <= 0 || type == 0 || changevaluetype != 0) return;
  changevaluetype = type;
  old_value = old;
  now_value = now;
}

// Gain types run from 1 to 5 in their own order, unlike the display ids: type 3 is shit (id 9) and
// type 4 is sleep (id 7).
int GameRoot::need_of_type(int type) const {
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
  throw engine::EngineError(describe() + ": no need has the gain type " + std::to_string(type));
}

// Must match the numbering in need_of_type, since value_change_step reads with one and writes with
// the other.
void GameRoot::set_need_of_type(int type, int v) {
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
  throw engine::EngineError(describe() + ": no need has the gain type " + std::to_string(type));
}

void GameRoot::value_change_step(double dt) {
  if (now_value <= 0) return;
  // A gain ends when its counter reaches the target; one started below its counter ends
  // at once instead of counting up for ever and locking out every later gain.
  if (old_value >= now_value) {
    // Clearing the type as well as the counters is what lets value_change accept the next gain.
    old_value = now_value = 0;
    changevaluetype = 0;
    playEffect_->setActive(false);
    return;
  }
  // The countdown from 1 loses 40 per second, and a call adds one point at most. At 60 calls a
  // second it goes 1, 0.33, -0.33, so a point comes every second call, about 30 a second.
  changeintime -= static_cast<float>(40.0 * dt);
  if (changeintime < 0) {
    // The counter only measures how many points to give: from 20 to 50 it gives 30. The need
    // itself is read afresh for each point, so changes made to it in between are kept.
    ++old_value;
    const int type = changevaluetype;
    set_need_of_type(type, need_of_type(type) + 1);
    // Stays on between points until the end of the gain switches it off.
    if (type == 1) playEffect_->setActive(true);
    changeintime = 1;
  }
}

// Level 3 is tracked as "rank_3".
void GameRoot::LevelupLog(int level) { trackEvent("rank_" + std::to_string(level)); }

}  // namespace mp
