// The daily tasks: the draw at 04:00, the restore at start, the sort and the panel. The
// rows themselves (progress, claim, go) are TaskItems.
#include "economy/tasks/tasks_part.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "core/config/res.h"
#include "core/game_root.h"
#include "core/game_root_ops.h"
#include "core/saved_state/saved_keys.h"
#include "economy/economy_ops.h"
#include "economy/tasks/task_item.h"
#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/scroll_rect.h"
#include "media/audio/sound_ids.h"

namespace mp {

namespace {

// Keeps the day's six tasks as saved values and shows them as rows of the task panel. At start
// refresh_task either restores the saved set through get_tasks or makes a new one through
// draw_tasks; while the game runs, taskDayCountdown draws again when its seconds run out. Slots
// run from 0 to 5 and slot s belongs to type s + 1: ids and rewards are saved by slot, progress
// and state by type. The rows in cur_tasks_ only mirror those values, so sorting changes what a
// row shows and leaves the saved set alone.
constexpr int kTypes = 6;
constexpr int kTaskPanel = 5;
constexpr const char* kRowTemplate = "task_item_";
constexpr const char* kContent = "Task/Scroll View/Viewport/Content";
constexpr const char* kPoint = "MainUI/cointool/task/point";
constexpr float kRowX = 500.0f, kRowY = -75.0f;
// The rows stand one under the other in the panel's list.
constexpr float kRowStep = 125.0f;
constexpr int kOpen = 0, kFinished = 1, kClaimed = 2;

// The reward range by the kitten's level: the little ones, the middle ones, the grown.
int rewardRecord(int level) { return level < 6 ? 45 : level < 20 ? 46 : 47; }

// Null both for a row that was destroyed and for one without a TaskItem, so callers test the
// result once.
TaskItem* itemOf(const engine::Handle<engine::Component>& row) { return row ? row->object().get<TaskItem>() : nullptr; }

}  // namespace

void TasksPart::bindTasksOperations() {
  root().bind(ops::kShowTaskBtn, [this] { ShowTaskBtn(); });
}

engine::Object& TasksPart::tasksContent() { return root().canvasAt(kContent); }

void TasksPart::refresh_task() {
  GameRoot& r = root();
  engine::PrefsStore& prefs = r.world().prefs();
  if (!prefs.hasKey(keys::kTaskTime)) {
    draw_tasks();
  } else {
    const double last = r.stampAt(keys::kTaskTime);
    const double now = std::floor(r.now());
    engine::DateTime day = engine::toLocal(now);
    day.hour = 4;
    day.minute = 0;
    day.second = 0;
    const double fourToday = engine::fromLocal(day);
    const double sinceLast = fourToday - last, sinceFour = now - fourToday;
    // A new set needs the last stamp before today's 04:00 and the present after it. Stamped
    // yesterday at 20:00 and started at 09:00, the differences are 8 h and 5 h, so tasks are
    // drawn; started at 03:00, sinceFour is -1 h and the saved set returns.
    if (sinceLast <= 0 || sinceFour <= 0) {
      get_tasks();
      return;
    }
    draw_tasks();
  }
  prefs.setString(keys::kTaskTime, std::to_string(GameRoot::DateTimeToStamp(r.now())));
}

void TasksPart::online_task() { timetasks_ = GameRoot::SecondsToTaskDay(root().now()); }

void TasksPart::taskDayCountdown(double dt) {
  // The call that takes the count to zero or below still returns; the next one draws. The field
  // starts at 0, so online_task has to run before the first call, or that call replaces the saved
  // set.
  if (timetasks_ > 0) {
    timetasks_ -= dt;
    return;
  }
  draw_tasks();
  root().world().prefs().setString(keys::kTaskTime, std::to_string(GameRoot::DateTimeToStamp(root().now())));
  // Without a new count the field would stay at or below zero and every further call would draw
  // again.
  online_task();
}

void TasksPart::reportTasks(int type) {
  const std::string argument = std::to_string(type);
  std::erase_if(cur_tasks_, [](const engine::Handle<engine::Component>& row) { return !row; });
  // A report may sort the rows; the reporters walk a copy.
  const auto rows = cur_tasks_;
  // The handle is tested again although empty ones were just dropped, because a row earlier in the
  // walk may cause a later one to be destroyed.
  for (const auto& task : rows)
    if (task && !task->callOperation(ops::kIsFinish, argument))
      root().world().reportError(task->describe() + ": a task row without \"IsFinish\" is in the current tasks");
}

// Clears the rows and the id list but no saved value, so get_tasks can rebuild from the store.
// Everything under the content object goes, even a child that cur_tasks_ does not hold.
void TasksPart::clearTaskRows() {
  task_teams_.clear();
  cur_tasks_.clear();
  engine::Object& content = tasksContent();
  for (const auto& row : content.children()) row->destroy();
}

void TasksPart::addTaskRow(const TaskInfo& task, int slot) {
  engine::Object& content = tasksContent();
  engine::Object& row = root().world().resources().instantiate(kRowTemplate, &content);
  row.localScale() = glm::vec3(1.0f);
  // The height comes from the rows already added, not from the slot, so a skipped slot leaves no
  // gap: the first row stands at -75, the third at -75 - 2 * 125 = -325.
  row.localPosition() = glm::vec3(kRowX, kRowY - kRowStep * static_cast<float>(cur_tasks_.size()), 0.0f);
  row.localRotation() = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  TaskItem& item = row.require<TaskItem>();
  item.ShowTasks(task, slot);
  cur_tasks_.emplace_back(static_cast<engine::Component&>(item));
}

// The list must not be empty: at() throws then, whatever index was drawn. draw_tasks checks this
// before it calls.
int TasksPart::puttask(const std::vector<int>& teams) {
  return teams.at(static_cast<size_t>(root().world().random().range(0, static_cast<int>(teams.size()))));
}

// Does not write the draw's time stamp; both callers do that afterwards, and without it the next
// start could not tell that this set is current.
void TasksPart::draw_tasks() {
  GameRoot& r = root();
  engine::PrefsStore& prefs = r.world().prefs();
  clearTaskRows();
  const int level = r.cat_level();
  std::vector<int> candidates[kTypes];
  for (const auto& [id, task] : Res::TaskInfos)
    if (task.Type >= 1 && task.Type <= kTypes && task.Minlevel <= level && level <= task.Maxlevel)
      candidates[task.Type - 1].push_back(task.Id);
  const RewardInfo& reward = Res::Reward(rewardRecord(level));
  // Ordering the two ends lets a record with its limits swapped still give a valid range.
  const int lowest = std::min(reward.MiniReward, reward.MaxReward);
  const int highest = std::max(reward.MiniReward, reward.MaxReward);
  for (int slot = 0; slot < kTypes; ++slot) {
    const int type = slot + 1;
    // Progress and state are reset before the check for candidates, so a type without a task today
    // does not keep yesterday's finished state and light the red dot.
    prefs.setInt(keys::taskTypeCountKey(type), 0);
    prefs.setInt(keys::taskFinishCountKey(type), kOpen);
    // Deleting the id keeps get_tasks from bringing back the task of an earlier day in this slot.
    if (candidates[slot].empty()) {
      // The tables owe a task of every type at every level; the day goes on without it.
      prefs.deleteKey(keys::taskIdKey(slot));
      r.world().reportError("the task table has no task of type " + std::to_string(type) + " for level " +
                            std::to_string(level));
      continue;
    }
    const TaskInfo& task = Res::Task(puttask(candidates[slot]));
    task_teams_.push_back(task.Id);
    // Inclusive of the top; a top at the int limit has no room for one more.
    const int amount =
        highest == INT_MAX ? r.world().random().range(lowest, highest) : r.world().random().range(lowest, highest + 1);
    prefs.setInt(keys::taskRewardKey(slot), amount);
    prefs.setInt(keys::taskIdKey(slot), task.Id);
    addTaskRow(task, slot);
    prefs.setInt(keys::taskIdCountKey(slot), 0);
  }
}

void TasksPart::get_tasks() {
  GameRoot& r = root();
  engine::PrefsStore& prefs = r.world().prefs();
  clearTaskRows();
  for (int slot = 0; slot < kTypes; ++slot) {
    const std::string key = keys::taskIdKey(slot);
    const int id = prefs.getInt(key, -1);
    // A slot that was left empty, or whose id has gone from the table, is reported and skipped;
    // the other slots are still restored.
    if (!prefs.hasKey(key) || !Res::TaskInfos.count(id)) {
      r.world().reportError("the saved task slot \"" + key + "\" names no task of the table");
      continue;
    }
    const TaskInfo& task = Res::Task(id);
    task_teams_.push_back(task.Id);
    addTaskRow(task, slot);
  }
  TaskSorts();
}

void TasksPart::TaskSorts() {
  engine::PrefsStore& prefs = root().world().prefs();
  std::erase_if(cur_tasks_, [](const engine::Handle<engine::Component>& row) { return !row; });
  // Holds slots in display order, collected in full before any row is shown again, since showing a
  // row changes the task it holds. With slot 3 finished, slot 0 claimed and the rest open, it
  // becomes 3, 1, 2, 4, 5, 0.
  std::vector<int> order;
  for (int state : {kFinished, kOpen, kClaimed})
    for (const auto& row : cur_tasks_) {
      const TaskItem* item = itemOf(row);
      if (item && prefs.getInt(keys::taskFinishCountKey(item->task_type()), kOpen) == state)
        order.push_back(item->task_type() - 1);
    }
  // The row objects keep their places; the first row is filled with the first slot of the order,
  // and so on.
  for (size_t i = 0; i < order.size() && i < cur_tasks_.size(); ++i) {
    const int id = prefs.getInt(keys::taskIdKey(order[i]), -1);
    if (TaskItem* item = itemOf(cur_tasks_[i]); item && Res::TaskInfos.count(id))
      item->ShowTasks(Res::Task(id), order[i]);
  }
}

void TasksPart::showTaskRow(TaskItem& row) {
  if (Res::TaskInfos.count(row.curtask())) row.ShowTasks(Res::Task(row.curtask()), row.rewardNoid());
}

void TasksPart::SyncTaskPoint() {
  engine::PrefsStore& prefs = root().world().prefs();
  engine::Object& point = root().canvasAt(kPoint);
  point.setActive(false);
  // A draw writes this key for every type, so its absence means that nothing was drawn yet.
  if (!prefs.hasKey(keys::taskFinishCountKey(1))) return;
  for (int type = 1; type <= kTypes; ++type)
    if (prefs.getInt(keys::taskFinishCountKey(type), kOpen) == kFinished) point.setActive(true);
}

void TasksPart::ShowTaskBtn() {
  if (!root().refusedWhileBusy()) ShowTask();
}

void TasksPart::ShowTask() {
  GameRoot& r = root();
  r.ManagerUI(kTaskPanel);
  // 1 is the top of the list, where TaskSorts puts the claimable rows.
  if (auto* scroll = r.canvasAt("Task/Scroll View").get<engine::ScrollRect>())
    scroll->setVerticalNormalizedPosition(1.0f);
  r.playSound(sound::kPanelOpen);
  r.hideBanner();
}

}  // namespace mp
