// A task row. Its finish state lives in the saved keys ("cat1_task_finish" + type), so a
// row built again after a restart or a sort shows the same state.
#include "economy/tasks/task_item.h"

#include <climits>

#include "cat/cat_controller.h"
#include "cat/rooms/refuse_type.h"
#include "core/config/records.h"
#include "core/game_root.h"
#include "core/game_root_ops.h"
#include "core/saved_state/saved_keys.h"
#include "core/start/app_cache.h"
#include "economy/economy_links.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "media/analytics_events.h"
#include "media/audio/sound_ids.h"

namespace mp {

// Shows one task, counts reports of its type and pays its gold. The type picks the progress and
// finish keys, while the slot number picks the reward key, so a row can be refilled for another
// slot by ShowTasks. A report reaches IsFinish, which raises the saved count and marks the task
// finished; GetTaskReward then moves it to claimed and pays. GameRoot does the sorting and the
// redrawing, so the row's fields may change during those calls.
MP_REGISTER_COMPONENT(TaskItem)

namespace {

constexpr int kGuideOver = 20;  // reports count only after this guide step
// The values saved under a type's finish key. IsFinish moves a task from open to finished and
// GetTaskReward from finished to claimed. Existing saves hold these numbers, so they must keep
// their meaning.
constexpr int kOpen = 0, kFinished = 1, kClaimed = 2;
constexpr int kGoldItem = 1;
constexpr int kBathroom = 3;
constexpr int kMiniGamePanel = 12;
constexpr int kMainScreen = 0;

struct TaskName {
  const char* chinese;
  const char* english;
};
// Indexed by task type minus one, so the order must follow the types: type 3 reads entry 2,
// "Wash".
constexpr TaskName kNames[6] = {{"喂食", "Feed"},  {"玩游戏", "Play Games"}, {"洗澡", "Wash"},
                                {"睡觉", "Sleep"}, {"玩玩具", "Toys"},       {"互动", "Pet"}};

std::string progressText(int done, int count) { return std::to_string(done) + "/" + std::to_string(count); }

}  // namespace

TaskItem::TaskItem() {
  // The report arrives as text. std::stoi throws if it does not begin with a number, so senders
  // must pass the numeric type.
  bindWithArgument(ops::kIsFinish, [this](const std::string& type) { IsFinish(std::stoi(type)); });
}

void TaskItem::awake() { bindParts(); }

// ShowTasks may come before awake, so both call this. The guard keeps each button at one handler;
// with two, a single tap would run its action twice.
void TaskItem::bindParts() {
  if (bound_) return;
  engine::Object& o = object();
  task_icon = &o.at("task_icon").require<engine::Image>();
  task_name = &o.at("task_name").require<engine::Text>();
  task_count = &o.at("bar/task_count").require<engine::Text>();
  fillcount = &o.at("bar/fillcount").require<engine::Image>();
  task_reward_icon = &o.at("task_reward_icon").require<engine::Image>();
  task_reward_count = &o.at("task_reward_count").require<engine::Text>();
  finish_icon = &o.at("finish_icon");
  task_btn = &o.at("task_btn");
  task_btn_e = &o.at("task_btn_e");
  taskgot_btn = &o.at("taskgot_btn");
  taskgot_btn_e = &o.at("taskgot_btn_e");
  for (engine::Object* claim : {taskgot_btn, taskgot_btn_e})
    claim->require<engine::Button>().onClick.add([this] { GetTaskReward(); });
  for (engine::Object* go : {task_btn, task_btn_e})
    go->require<engine::Button>().onClick.add([this] { GoToTakeTask(); });
  bound_ = true;
}

// Loads the row's fields from the record and the saved keys, then picks the buttons by the saved
// finish state. It can be called repeatedly on the same row, because it sets each field and text
// anew.
void TaskItem::ShowTasks(const TaskInfo& cur_task, int rewardNo) {
  bindParts();
  engine::PrefsStore& prefs = world().prefs();
  const bool chinese = AppCache::isChinese(world());
  curtask_ = cur_task.Id;
  rewardNoid_ = rewardNo;
  cur_task_count_ = cur_task.Count;
  task_type_ = cur_task.Type;
  if (task_type_ >= 1 && task_type_ <= 6)
    task_name->setText(chinese ? kNames[task_type_ - 1].chinese : kNames[task_type_ - 1].english);
  // The text is set even while the label is hidden, so showButtons merely has to switch it on.
  finish_icon->require<engine::Text>().setText(chinese ? "已领取" : "Claimed");
  cur_finish_count_ = prefs.getInt(keys::taskTypeCountKey(task_type_), 0);
  const std::string finishKey = keys::taskFinishCountKey(task_type_);
  // Writes the open state for a type seen for the first time, so its key exists from then on.
  if (!prefs.hasKey(finishKey)) prefs.setInt(finishKey, kOpen);
  switch (prefs.getInt(finishKey, kOpen)) {
    case kFinished:
      CanGetReward();
      break;
    case kClaimed:
      GetRewarded();
      break;
    default:
      GotoTask();
      break;
  }
  task_icon->setSprite("TaskType/type_" + std::to_string(task_type_));
  // Caps what is shown, not what is saved: a saved count of 7 against a target of 5 reads "5/5".
  // The flag also makes IsFinish ignore further reports.
  is_complete_ = cur_finish_count_ >= cur_task_count_;
  if (is_complete_) cur_finish_count_ = cur_task_count_;
  showProgress(cur_finish_count_);
  task_reward_icon->setSprite("Props/prop_" + std::to_string(kGoldItem));
  // The amount belongs to the slot and not to the task type; a slot without a saved amount shows
  // 0.
  task_reward_count->setText(std::to_string(prefs.getInt(keys::taskRewardKey(rewardNoid_), 0)));
  requireGameRoot(world()).SyncTaskPoint();
}

void TaskItem::showProgress(int done) {
  task_count->setText(progressText(done, cur_task_count_));
  // A target of zero or less gives a full bar and avoids dividing by zero. Otherwise 2 of 5 fills
  // 0.4. The cast to float comes before the division, which would otherwise drop the fraction.
  fillcount->setFillAmount(cur_task_count_ > 0 ? static_cast<float>(done) / static_cast<float>(cur_task_count_) : 1.0f);
}

// The callers pass one true value, so one of the three looks is shown; the language then picks
// which of the paired buttons appears.
void TaskItem::showButtons(bool go, bool claim, bool finished) {
  const bool chinese = AppCache::isChinese(world());
  task_btn->setActive(go && chinese);
  task_btn_e->setActive(go && !chinese);
  taskgot_btn->setActive(claim && chinese);
  taskgot_btn_e->setActive(claim && !chinese);
  finish_icon->setActive(finished);
}

void TaskItem::GotoTask() { showButtons(true, false, false); }
void TaskItem::CanGetReward() { showButtons(false, true, false); }
void TaskItem::GetRewarded() { showButtons(false, false, true); }

// Counts one report. It is ignored while the guide is at step 20 or below, once the task is
// complete, or when the type belongs to another row. With a target of 3 and a saved count of 2,
// the report saves 3 and finishes the task.
void TaskItem::IsFinish(int type) {
  GameRoot& r = requireGameRoot(world());
  if (r.getGuideStep() <= kGuideOver || is_complete_ || type != task_type_) return;
  engine::PrefsStore& prefs = world().prefs();
  const std::string progressKey = keys::taskTypeCountKey(type);
  const int before = prefs.getInt(progressKey, 0);
  // The counter saturates rather than wrapping past the 32-bit range.
  const int progress = before == INT_MAX ? INT_MAX : before + 1;
  prefs.setInt(progressKey, progress);
  cur_finish_count_ = progress;
  task_count->setText(progressText(cur_finish_count_, cur_task_count_));
  if (cur_finish_count_ < cur_task_count_) {
    is_complete_ = false;
  } else {
    r.trackEvent(events::taskDone(type));
    // The finished state is saved before TaskSorts and showTaskRow, because ShowTasks reads it
    // back from the key to choose the claim button.
    prefs.setInt(keys::taskFinishCountKey(type), kFinished);
    task_count->setText(progressText(cur_task_count_, cur_task_count_));
    r.playSound(sound::kTaskDone);
    is_complete_ = true;
    r.TaskSorts();
    r.FinishTaskShow(true);
  }
  // The sort may have given this row another slot; show what it holds now.
  r.showTaskRow(*this);
}

// Pays only from the finished state, so a press on an open or claimed task just plays the button
// sound.
void TaskItem::GetTaskReward() {
  GameRoot& r = requireGameRoot(world());
  engine::PrefsStore& prefs = world().prefs();
  const std::string finishKey = keys::taskFinishCountKey(task_type_);
  if (prefs.getInt(finishKey, kOpen) == kFinished) {
    // Marked claimed before paying, so a second tap in the same frame pays nothing.
    prefs.setInt(finishKey, kClaimed);
    // The amount is read before TaskSorts, since the sort may give this row another slot and with
    // it another reward key.
    r.GotProps(kGoldItem, prefs.getInt(keys::taskRewardKey(rewardNoid_), 0));
    r.showTaskRow(*this);
    r.TaskSorts();
    r.SyncCoins();
    r.GotItFinish();
    r.SyncTaskPoint();
  }
  r.playSound(sound::kButton);
}

// Picks the destination by task type. The two play tasks, 2 and 5, can be refused; they then show
// the refusal and return without the button sound at the end.
void TaskItem::GoToTakeTask() {
  GameRoot& r = requireGameRoot(world());
  switch (task_type_) {
    case 1:
      r.GoToEatingRoom();
      r.ShowSelectState(1);
      r.ManagerUI(kMainScreen);
      break;
    case 2:
      // The refusal is tested before the room changes, so a refused player stays in place with the
      // panel as it was.
      if (auto refusal = r.PlayRefusal(true)) {
        RefusePlay(*refusal);
        return;
      }
      r.GoToLivingRoom();
      r.ShowSelectState(0);
      r.ManagerUI(kMiniGamePanel);
      r.playMusic(sound::kPlayRoomMusic, 1.0f);
      break;
    case 3:
      // The room change is skipped when the bathroom is already open; the step to the bathtub
      // follows in either case.
      if (r.roomid() != kBathroom) r.GoToWcRoom();
      r.GoToBathtub();
      r.cat().ClearAllPaoPao();
      r.ShowSelectState(3);
      break;
    case 4:
      r.GoToSleepRoom();
      r.ShowSelectState(4);
      r.ManagerUI(kMainScreen);
      break;
    case 5:
      // Unlike type 2, the main screen is restored before the refusal is tested, so the task panel
      // is left even when play is refused.
      r.ManagerUI(kMainScreen);
      if (auto refusal = r.PlayRefusal(false)) {
        RefusePlay(*refusal);
        return;
      }
      r.WaitGoToPlayRoom();
      break;
    case 6:
      r.GoToLivingRoom();
      r.ShowSelectState(0);
      r.ManagerUI(kMainScreen);
      r.hideBanner();
      break;
    default:
      break;
  }
  r.playSound(sound::kButton);
}

void TaskItem::RefusePlay(RefuseType mRefuseType) { requireGameRoot(world()).RefusePlay(mRefuseType); }

}  // namespace mp
