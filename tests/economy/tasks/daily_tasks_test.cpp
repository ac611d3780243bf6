// The six daily tasks in the house: the 04:00 day change, progress and claims, the order of
// the rows, the rewards by level, a table without a task of some type, the panel by mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/config/res.h"
#include "core/saved_state/saved_keys.h"
#include "economy/tasks/task_item.h"
#include "engine/core/clock.h"
#include "engine/ui/text.h"
#include "support/test_house.h"

namespace {

using testing_support::SavedGame;
using testing_support::TestHouse;
using testing_support::TestWorldOptions;

// One level-1 task of each type, as a saved day would hold them.
constexpr int kLevel1Tasks[6] = {0, 8, 16, 24, 32, 40};

// Writes a whole saved day into the prefs: the draw stamp, six task ids and a reward of 30 for
// each slot. Progress and state are zero apart from those of type 1, which the caller chooses. The
// stamp is cut to whole seconds.
void writeSavedDay(engine::PrefsStore& p, double drawnAt, int feedProgress, int feedState) {
  p.setString(mp::keys::kTaskTime, std::to_string(static_cast<long long>(drawnAt)));
  for (int slot = 0; slot < 6; ++slot) {
    p.setInt(mp::keys::taskIdKey(slot), kLevel1Tasks[slot]);
    p.setInt(mp::keys::taskRewardKey(slot), 30);
    // Id and reward keys count slots from 0, progress and state keys count types from 1. Slot 0
    // therefore goes with type 1, and slot 5 with type 6.
    p.setInt(mp::keys::taskTypeCountKey(slot + 1), 0);
    p.setInt(mp::keys::taskFinishCountKey(slot + 1), 0);
  }
  // This has to follow the loop, which has just set the same two keys to 0.
  p.setInt(mp::keys::taskTypeCountKey(1), feedProgress);
  p.setInt(mp::keys::taskFinishCountKey(1), feedState);
}

// Returns the rows in their current list order and skips empty entries. The pointers are borrowed
// from the house, so the tests fetch them again after reports and claims, which can reorder the
// list.
std::vector<mp::TaskItem*> rows(TestHouse& h) {
  std::vector<mp::TaskItem*> out;
  for (const auto& row : h.root().cur_tasks())
    if (row) out.push_back(row->object().get<mp::TaskItem>());
  return out;
}

// Throws when the type has no row, so a missing task ends the test with its type in the message
// instead of a null access.
mp::TaskItem& rowOfType(TestHouse& h, int type) {
  for (mp::TaskItem* row : rows(h))
    if (row->task_type() == type) return *row;
  throw std::runtime_error("no row of type " + std::to_string(type));
}

std::string text(engine::Object& o, const char* path) { return o.at(path).require<engine::Text>().text(); }

TEST(DailyTasks, TheDayChangesAtFourInTheMorning) {
  struct Case {
    const char* localTime;
    bool kept;
  };
  // The two times lie on either side of 04:00. A draw from 10:00 on 1 March still counts at 03:30
  // on 2 March, but at 04:30 a new day has begun and the tasks are drawn again.
  for (const Case c : {Case{"2026-03-02 03:30:00", true}, Case{"2026-03-02 04:30:00", false}}) {
    TestWorldOptions o;
    o.localTime = c.localTime;
    const double yesterday = engine::fromLocal(engine::DateTime{2026, 3, 1, 10, 0, 0});
    // The saved day goes in through the setup callback, so the house already finds it when it
    // starts and must choose between restoring and drawing.
    TestHouse h({}, o, [&](TestHouse& t) { writeSavedDay(t.prefs(), yesterday, 7, 1); });
    ASSERT_EQ(rows(h).size(), 6u) << c.localTime;
    EXPECT_EQ(h.prefs().getInt(mp::keys::taskTypeCountKey(1)), c.kept ? 7 : 0) << c.localTime;
    EXPECT_EQ(h.prefs().getInt(mp::keys::taskFinishCountKey(1)), c.kept ? 1 : 0) << c.localTime;
    const double stamp = std::stod(h.prefs().getString(mp::keys::kTaskTime));
    if (c.kept) {
      // Exact equality is fine here: 10:00:00 is a whole second, so the cast to an integer and
      // back loses nothing.
      EXPECT_EQ(stamp, yesterday) << "restoring does not count as a draw";
      EXPECT_EQ(rows(h).front()->task_type(), 1) << "the claimable feed task is listed first";
      EXPECT_TRUE(h.root().canvasAt("MainUI/cointool/task/point").activeSelf());
    } else {
      // The stamp holds whole seconds while the clock may carry a fraction, hence the tolerance of
      // one second.
      EXPECT_NEAR(stamp, h.tw.clock().now(), 1.0);
      EXPECT_FALSE(h.root().canvasAt("MainUI/cointool/task/point").activeSelf());
    }
  }
}

TEST(DailyTasks, ProgressFinishesOnceAndTheClaimPaysOnce) {
  TestHouse h;
  h.stillRates();
  mp::TaskItem& pet = rowOfType(h, 6);  // the petting task counts 5 or 8 touches
  const int count = pet.cur_task_count();
  // With a target of 1 the loop below would send no report, and the check of a partly done task
  // would prove nothing.
  ASSERT_GT(count, 1);
  // Stops one report short. For a target of 5 this sends four, and the bar reads "4/5".
  for (int i = 0; i < count - 1; ++i) h.root().reportTasks(6);
  mp::TaskItem& open = rowOfType(h, 6);
  EXPECT_EQ(text(open.object(), "bar/task_count"), std::to_string(count - 1) + "/" + std::to_string(count));
  EXPECT_FALSE(open.is_complete());
  const int gold = h.prefs().getInt(mp::keys::kCoinGolds);
  // The claim is called directly, past the button, so the refusal has to come from the task's own
  // state.
  open.GetTaskReward();
  EXPECT_EQ(h.prefs().getInt(mp::keys::kCoinGolds), gold) << "an open task pays nothing";

  h.root().reportTasks(6);
  mp::TaskItem& done = rowOfType(h, 6);
  EXPECT_TRUE(done.is_complete());
  // The saved state runs 0 for open, 1 for claimable and 2 for claimed. The last report makes the
  // step from 0 to 1, and the claim below the step to 2.
  EXPECT_EQ(h.prefs().getInt(mp::keys::taskFinishCountKey(6)), 1);
  EXPECT_EQ(rows(h).front(), &done) << "the finished task goes to the top";
  EXPECT_TRUE(done.object().at("taskgot_btn").activeSelf());
  EXPECT_FALSE(done.object().at("task_btn").activeSelf());
  EXPECT_TRUE(h.root().FinishTaskShow());
  h.root().reportTasks(6);
  EXPECT_EQ(h.prefs().getInt(mp::keys::taskTypeCountKey(6)), count) << "further reports change nothing";

  // The reward is stored by slot, not by type, so the row supplies the index. It is read before
  // the claim to fix the expected sum.
  const int reward = h.prefs().getInt(mp::keys::taskRewardKey(done.rewardNoid()));
  done.GetTaskReward();
  // The second claim meets state 2 and must add nothing, so the balance rises by one reward only.
  rowOfType(h, 6).GetTaskReward();
  EXPECT_EQ(h.prefs().getInt(mp::keys::kCoinGolds), gold + reward);
  EXPECT_EQ(h.prefs().getInt(mp::keys::taskFinishCountKey(6)), 2);
  EXPECT_EQ(rows(h).back()->task_type(), 6) << "the claimed task goes to the bottom";
  EXPECT_TRUE(rows(h).back()->object().at("finish_icon").activeSelf());
  EXPECT_FALSE(h.root().canvasAt("MainUI/cointool/task/point").activeSelf());
}

TEST(DailyTasks, AFinishedTaskOpensTheListOnceTheOpenPanelCloses) {
  TestHouse h;
  h.stillRates();
  h.root().ManagerUI(2);  // the jigsaw
  // The row is looked up on each pass because a report can reorder the list.
  for (int i = 0; i < rowOfType(h, 2).cur_task_count(); ++i) h.root().reportTasks(2);
  h.tw.frames(2);
  EXPECT_TRUE(h.root().canvasAt("Jigsaw").activeSelf()) << "the jigsaw stays while its reward waits";
  EXPECT_TRUE(h.root().FinishTaskShow());
  // Closes the jigsaw. Within the next two frames the waiting notice opens the task list and is
  // used up.
  h.root().ManagerUI(0);
  h.tw.frames(2);
  EXPECT_TRUE(h.root().canvasAt("Task").activeSelf());
  EXPECT_FALSE(h.root().FinishTaskShow());
}

TEST(DailyTasks, ReportsDuringTheGuideAreIgnored) {
  SavedGame g;
  g.guideStep = 20;
  TestHouse h(g);
  h.root().reportTasks(6);
  EXPECT_EQ(h.prefs().getInt(mp::keys::taskTypeCountKey(6)), 0);
}

TEST(DailyTasks, ClaimableFirstThenOpenThenClaimed) {
  TestHouse h;
  // Indexed by type - 1: type 4 is claimable, 2 and 5 are open, 1, 3 and 6 are claimed. Inside
  // each group the types keep ascending order, which gives 4, 2, 5, 1, 3, 6.
  const int states[6] = {2, 0, 2, 1, 0, 2};
  for (int type = 1; type <= 6; ++type) h.prefs().setInt(mp::keys::taskFinishCountKey(type), states[type - 1]);
  h.root().TaskSorts();
  std::vector<int> order;
  for (mp::TaskItem* row : rows(h)) order.push_back(row->task_type());
  EXPECT_EQ(order, (std::vector<int>{4, 2, 5, 1, 3, 6}));
}

TEST(DailyTasks, RewardsComeFromTheRecordOfTheLevel) {
  // Levels 5 and 6 sit on both sides of a change of record, from 45 to 46. Level 20 already uses
  // 47.
  for (const auto& [level, record] : std::map<int, int>{{5, 45}, {6, 46}, {20, 47}}) {
    SavedGame g;
    g.level = level;
    TestHouse h(g);
    const mp::RewardInfo& range = mp::Res::Reward(record);
    for (int slot = 0; slot < 6; ++slot) {
      const int reward = h.prefs().getInt(mp::keys::taskRewardKey(slot));
      EXPECT_GE(reward, range.MiniReward) << "level " << level;
      EXPECT_LE(reward, range.MaxReward) << "level " << level;
    }
  }
}

TEST(DailyTasks, ATypeWithoutCandidateIsReportedAndTheRestAreDrawn) {
  TestHouse h;
  // The task table is shared by the whole program. The copy goes back right after the draw, before
  // the expectations, so that later tests see the full table.
  const auto tables = mp::Res::TaskInfos;
  std::erase_if(mp::Res::TaskInfos, [](const auto& entry) { return entry.second.Type == 2; });
  h.root().draw_tasks();
  mp::Res::TaskInfos = tables;
  EXPECT_EQ(rows(h).size(), 5u);
  const auto& errors = h.tw.world().errors();
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
    return e.find("no task of type 2 for level 1") != std::string::npos;
  }));
  // Type 2 belongs to slot 1. The house had drawn from the full table at its start, so the absent
  // key shows that the new draw also clears the slot's old id.
  EXPECT_FALSE(h.prefs().hasKey(mp::keys::taskIdKey(1)));
}

TEST(DailyTasks, TheTaskButtonOpensThePanelAndItsCloseButtonShutsIt) {
  TestHouse h;
  h.tw.click("Canvas/MainUI/cointool/task");
  h.tw.frames(1);
  EXPECT_TRUE(h.root().canvasAt("Task").activeSelf());
  EXPECT_EQ(h.root().canvasAt("Task/Scroll View/Viewport/Content").childCount(), 6u);
  h.tw.click("Canvas/Task/close");
  h.tw.frames(1);
  EXPECT_FALSE(h.root().canvasAt("Task").activeSelf());
}

}  // namespace
