// The daily tasks' day and the care reports that count towards them; the task rows, the
// panel and the draws come with the tasks feature.
#include "economy/tasks/tasks_part.h"

#include <string>

#include "core/game_root.h"
#include "core/game_root_ops.h"
#include "core/saved_state/saved_keys.h"
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"

namespace mp {

namespace {}

void TasksPart::online_task() { timetasks_ = GameRoot::SecondsToTaskDay(root().now()); }

void TasksPart::taskDayCountdown(double dt) {
  if (timetasks_ > 0) {
    timetasks_ -= dt;
    return;
  }
  draw_tasks();
  root().world().prefs().setString(keys::kTaskTime, std::to_string(GameRoot::DateTimeToStamp(root().now())));
  online_task();
}

void TasksPart::reportTasks(int type) {
  const std::string argument = std::to_string(type);
  std::erase_if(cur_tasks_, [](const engine::Handle<engine::Component>& row) { return !row; });
  for (const auto& task : cur_tasks_)
    if (!task->callOperation(ops::kIsFinish, argument))
      root().world().reportError(task->describe() + ": a task row without \"IsFinish\" is in the current tasks");
}

// Daily tasks: restore or draw at start.
void TasksPart::refresh_task() {}
// Daily tasks: the panel.
void TasksPart::ShowTask() {}
// Daily tasks: a new draw.
void TasksPart::draw_tasks() {}
// Daily tasks: the task icon shows whether a reward waits.
void TasksPart::SyncTaskPoint() {}

}  // namespace mp
