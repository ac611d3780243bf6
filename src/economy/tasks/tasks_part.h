// The daily tasks' part of GameRoot: the six tasks of the day, one of each kind, drawn
// anew at every 04:00; their rows in the task panel; the countdown to the next draw and the
// reports of care that count towards a task.
#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/part.h"

namespace engine {
class Object;
}  // namespace engine

namespace mp {

class GameRoot;
class TaskItem;
struct TaskInfo;

class TasksPart : public engine::PartOf<GameRoot, TasksPart> {
 public:
  // At start: the saved tasks when the last draw was after the latest 04:00, else a draw.
  void refresh_task();
  // The task panel, from the main screen's task button or when a task was finished.
  void ShowTask();
  // The main screen's task button: the list, or the tooltip says why a busy kitten keeps it shut.
  void ShowTaskBtn();
  // A new set of six tasks with new rewards, all open.
  void draw_tasks();
  // The saved set, rows built again and sorted.
  void get_tasks();
  // A uniformly drawn Id from the candidates of one type.
  int puttask(const std::vector<int>& teams);
  // Claimable rows first, then open ones, then claimed ones.
  void TaskSorts();
  // The task button's red dot: a reward waits.
  void SyncTaskPoint();
  // The row shown again for the record and slot it holds.
  void showTaskRow(TaskItem& row);
  // The countdown to the next task day, set at start and after every draw.
  void online_task();
  // Tells every task row that care of this type happened.
  void reportTasks(int type);
  // The frame's countdown: a new set at every 04:00.
  void taskDayCountdown(double dt);

  // The six task rows; each offers "IsFinish". A row that was destroyed (the panel was
  // built again) reads as empty and is dropped at the next report.
  std::vector<engine::Handle<engine::Component>>& cur_tasks() { return cur_tasks_; }
  // The Ids of the drawn tasks, by slot.
  const std::vector<int>& task_teams() const { return task_teams_; }
  double timetasks() const { return timetasks_; }
  void timetasks(double seconds) { timetasks_ = seconds; }
  // The task panel is due to open when the kitten is free.
  bool FinishTaskShow() const { return FinishTaskShow_ == 1; }
  void FinishTaskShow(bool due) { FinishTaskShow_ = due ? 1 : 0; }

 protected:
  void bindTasksOperations();

 private:
  engine::Object& tasksContent();
  void clearTaskRows();
  void addTaskRow(const TaskInfo& task, int slot);
  std::vector<engine::Handle<engine::Component>> cur_tasks_;
  std::vector<int> task_teams_;
  int FinishTaskShow_ = 0;
  double timetasks_ = 0;
};

}  // namespace mp
