// One row of the daily-task panel: the task's name, icon, progress and gold reward, and
// the go and claim buttons in the player's language. Care reports reach it through
// "IsFinish" with the task type; only the row of that type counts it.
#pragma once
#include <string>

#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace mp {

enum class RefuseType;
struct TaskInfo;

class TaskItem : public engine::Component {
  MP_COMPONENT(TaskItem)
 public:
  TaskItem();
  void awake() override;

  // Shows the task record in slot rewardNo (0 to 5) as the saved keys have it.
  void ShowTasks(const TaskInfo& cur_task, int rewardNo);
  void GotoTask();
  void CanGetReward();
  void GetRewarded();
  // A care report of this type.
  void IsFinish(int type);
  // The claim button: pays the slot's gold once the task is finished.
  void GetTaskReward();
  // The go button: takes the kitten where the task is done.
  void GoToTakeTask();
  void RefusePlay(RefuseType mRefuseType);

  int curtask() const { return curtask_; }  // the record's Id
  int rewardNoid() const { return rewardNoid_; }
  int task_type() const { return task_type_; }
  int cur_task_count() const { return cur_task_count_; }
  int cur_finish_count() const { return cur_finish_count_; }
  bool is_complete() const { return is_complete_; }

 private:
  void bindParts();
  void showButtons(bool go, bool claim, bool finished);
  void showProgress(int done);
  bool bound_ = false;
  int curtask_ = 0;
  int rewardNoid_ = 0;
  int task_type_ = 0;
  int cur_task_count_ = 0;
  int cur_finish_count_ = 0;
  bool is_complete_ = false;
  engine::Image* task_icon = nullptr;
  engine::Text* task_name = nullptr;
  engine::Text* task_count = nullptr;
  engine::Image* fillcount = nullptr;
  engine::Image* task_reward_icon = nullptr;
  engine::Text* task_reward_count = nullptr;
  engine::Object* finish_icon = nullptr;
  engine::Object* task_btn = nullptr;
  engine::Object* task_btn_e = nullptr;
  engine::Object* taskgot_btn = nullptr;
  engine::Object* taskgot_btn_e = nullptr;
};

}  // namespace mp
