// The daily tasks' part of GameRoot: the six task rows, the countdown to the next task day
// at 04:00, and the reports of care that count towards a task. The tasks feature fills
// the empty operations (tasks_part.cpp says which).
#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/part.h"

namespace mp {

class GameRoot;

class TasksPart : public engine::PartOf<GameRoot, TasksPart> {
 public:
  // Daily tasks: restore or draw at start, the panel, a new draw, the icon's mark.
  void refresh_task();
  void ShowTask();
  void draw_tasks();
  void SyncTaskPoint();
  // The countdown to the next task day, set at start and after every draw.
  void online_task();
  // Tells every task row that care of this type happened.
  void reportTasks(int type);
  // The frame's countdown: a new set at every 04:00.
  void taskDayCountdown(double dt);

  // The six task rows; each offers "IsFinish". A row that was destroyed (the panel was
  // built again) reads as empty and is dropped at the next report.
  std::vector<engine::Handle<engine::Component>>& cur_tasks() { return cur_tasks_; }
  double timetasks() const { return timetasks_; }
  void timetasks(double seconds) { timetasks_ = seconds; }
  // The task panel is due to open when the kitten is free.
  bool FinishTaskShow() const { return FinishTaskShow_ == 1; }
  void FinishTaskShow(bool due) { FinishTaskShow_ = due ? 1 : 0; }

 private:
  std::vector<engine::Handle<engine::Component>> cur_tasks_;
  int FinishTaskShow_ = 0;
  double timetasks_ = 0;
};

}  // namespace mp
