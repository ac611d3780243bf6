// The five needs and the level: clamping, experience from real rises only, one level per
// assignment, and the gradual gain that fills a need point by point.
#include <gtest/gtest.h>

#include <limits>

#include "core/config/data_helper.h"
#include "core/house_fixture.h"
#include "core/saved_state/saved_keys.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "media/game_pay.h"

namespace {

using house_test::House;
using house_test::SavedGame;
using house_test::TablesGuard;

struct Need {
  const char* key;
  int (mp::NeedsPart::*get)() const;
  void (mp::NeedsPart::*set)(int);
  const char* bar;
};
const Need kNeeds[] = {
    {mp::keys::kStatePlay, &mp::NeedsPart::Cat_Play_Value, &mp::NeedsPart::Cat_Play_Value, "Canvas/MainUI/play/play2"},
    {mp::keys::kStateEat, &mp::NeedsPart::Cat_Eat_Value, &mp::NeedsPart::Cat_Eat_Value, "Canvas/MainUI/eat/eat2"},
    {mp::keys::kStateSleep, &mp::NeedsPart::Cat_Sleep_Value, &mp::NeedsPart::Cat_Sleep_Value,
     "Canvas/MainUI/sleep/sleep2"},
    {mp::keys::kStateBathe, &mp::NeedsPart::Cat_Bathe_Value, &mp::NeedsPart::Cat_Bathe_Value,
     "Canvas/MainUI/bathe/bathe2"},
    {mp::keys::kStateShit, &mp::NeedsPart::Cat_Shit_Value, &mp::NeedsPart::Cat_Shit_Value, "Canvas/MainUI/shit/shit2"},
};

// A house whose level needs far more experience than any test earns.
SavedGame steadyLevel() {
  SavedGame g;
  g.level = 80;
  return g;
}

TEST(Needs, ClampAndEarnOnlyWhatTheyRose) {
  struct Case {
    int from, assign, stored, earned;
  };
  const Case cases[] = {{95, 120, 100, 5}, {40, 150, 100, 60}, {40, -5, 0, 0}, {40, 0, 0, 0},
                        {40, 40, 40, 0},   {40, 39, 39, 0},    {0, 1, 1, 1}};
  for (const Need& n : kNeeds) {
    for (const Case& c : cases) {
      House h(steadyLevel());
      auto& r = h.root();
      (r.*n.set)(c.from);
      const int exp0 = r.Cat_Exp_Value();
      (r.*n.set)(c.assign);
      EXPECT_EQ((r.*n.get)(), c.stored) << n.key << " " << c.from << " -> " << c.assign;
      EXPECT_EQ(h.prefs().getInt(n.key), c.stored) << n.key;
      EXPECT_EQ(r.Cat_Exp_Value() - exp0, c.earned) << n.key << " " << c.from << " -> " << c.assign;
      EXPECT_EQ(h.prefs().getInt(mp::keys::kPropertyExp), r.Cat_Exp_Value());
      EXPECT_FLOAT_EQ(h.tw.at(n.bar).require<engine::Image>().fillAmount(), c.stored / 100.0f) << n.key;
    }
  }
}

TEST(Needs, BarColourFollowsGainsAndLows) {
  House h(steadyLevel());
  auto& r = h.root();
  auto& bar = h.tw.at("Canvas/MainUI/eat/eat2").require<engine::Image>();
  r.Cat_Eat_Value(60);  // a gain past half turns it white
  EXPECT_EQ(bar.sprite(), "State/white");
  r.Cat_Eat_Value(15);  // a fall below a fifth turns it red
  EXPECT_EQ(bar.sprite(), "State/red");
  r.Cat_Eat_Value(30);  // a gain that stays below half keeps the red
  EXPECT_EQ(bar.sprite(), "State/red");
  r.Cat_Eat_Value(30);
  EXPECT_EQ(h.tw.at("Canvas/MainUI/eat/value").require<engine::Text>().text(), "30%");
  EXPECT_TRUE(r.needTextShown(2));
}

TEST(Needs, SleepPotionShowsBelowHalf) {
  House h(steadyLevel());
  auto& r = h.root();
  auto& potion = h.tw.at("Canvas/sleeproom/potion1");
  r.Cat_Sleep_Value(49);
  EXPECT_TRUE(potion.activeSelf());
  EXPECT_TRUE(h.tw.at("Canvas/livingroom/potion1").activeSelf());
  r.Cat_Sleep_Value(50);
  EXPECT_FALSE(potion.activeSelf());
  r.Cat_Sleep_Value(0);
  EXPECT_TRUE(potion.activeSelf());
}

TEST(Needs, PlayAndBatheMoveTheRoomGauges) {
  House h(steadyLevel());
  auto& r = h.root();
  r.Cat_Play_Value(50);
  EXPECT_FLOAT_EQ(h.tw.at("Canvas/playroom/play/fill").require<engine::Image>().fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(h.tw.at("Canvas/playroom/play/effect").localPosition().y, 50 * 3.4f - 170.0f);
  EXPECT_EQ(h.tw.at("Canvas/playroom/play/Value").require<engine::Text>().text(), "50%");
  r.Cat_Bathe_Value(90);
  EXPECT_EQ(h.tw.at("Canvas/batheroom/Value").require<engine::Text>().text(), "90%");
  // The tall gauges rise from the bottom, where their sparkle starts.
  for (const char* fill : {"Canvas/playroom/play/fill", "Canvas/batheroom/bathe/fill"}) {
    const auto& gauge = h.tw.at(fill).require<engine::Image>();
    EXPECT_EQ(gauge.fillMethod, engine::Image::FillMethod::Vertical) << fill;
    EXPECT_EQ(gauge.fillOrigin, 0) << fill;
  }
  // A bath gain flashes the bathroom gauge for a moment.
  EXPECT_TRUE(h.tw.at("Canvas/batheroom/bathe/effect").activeSelf());
  h.tw.wait(1.6);
  EXPECT_FALSE(h.tw.at("Canvas/batheroom/bathe/effect").activeSelf());
}

// A task row that keeps the progress reports it hears.
class TaskRow : public engine::Component {
  MP_COMPONENT(TaskRow)
 public:
  TaskRow() {
    bindWithArgument("IsFinish", [this](const std::string& type) { heard.push_back(type); });
  }
  std::vector<std::string> heard;
};

TEST(Needs, EatingAndAFullBathReportToEveryTask) {
  House h(steadyLevel());
  auto& r = h.root();
  r.Cat_Eat_Value(40);
  r.Cat_Bathe_Value(60);
  TaskRow& one = h.tw.world().createObject("task_one").add<TaskRow>();
  TaskRow& two = h.tw.world().createObject("task_two").add<TaskRow>();
  r.cur_tasks() = {&one, &two};
  r.Cat_Eat_Value(45);  // a rise
  r.Cat_Eat_Value(45);  // no rise, no report
  r.Cat_Play_Value(90);
  r.Cat_Shit_Value(90);
  r.Cat_Sleep_Value(90);
  EXPECT_EQ(one.heard, (std::vector<std::string>{"1"}));
  r.Cat_Bathe_Value(99);
  r.Cat_Bathe_Value(120);  // full: reported
  r.Cat_Bathe_Value(100);  // still full, reported again though it did not rise
  EXPECT_EQ(one.heard, (std::vector<std::string>{"1", "3", "3"}));
  EXPECT_EQ(two.heard, one.heard);
  r.cur_tasks().clear();
}

TEST(Level, OneLevelPerAssignment) {
  TablesGuard guard;
  SavedGame g;
  g.level = 3;
  House h(g, {}, [](House& house) {
    mp::GamePay::GetInstance(house.tw.world()).setEventTable({{"rank_4", 0, "r4"}, {"rank_5", 0, "r5"}});
  });
  mp::Res::PropertyInfos[3].Exp = 100;
  mp::Res::PropertyInfos[4].Exp = 120;
  mp::Res::PropertyInfos[5].Exp = 500;
  auto& r = h.root();
  r.LevelUpAnima(false);
  r.Cat_Exp_Value(250);
  EXPECT_EQ(r.cat_level(), 4);
  EXPECT_EQ(r.Cat_Exp_Value(), 150);
  EXPECT_TRUE(r.LevelUpAnima());
  EXPECT_EQ(h.prefs().getInt(mp::keys::kPropertyLevel), 4);
  EXPECT_EQ(h.prefs().getInt(mp::keys::kPropertyExp), 150);
  EXPECT_EQ(h.tw.at("Canvas/MainUI/head/lv").require<engine::Text>().text(), "4");
  EXPECT_TRUE(h.tw.host().received("trackEvent"));
  EXPECT_EQ(h.tw.host().calls.back(), (engine::HostCall{"trackEvent", {"r4", ""}}));
  r.Cat_Exp_Value(r.Cat_Exp_Value());  // the surplus waits for the next assignment
  EXPECT_EQ(r.cat_level(), 5);
  EXPECT_EQ(r.Cat_Exp_Value(), 30);
  EXPECT_EQ(h.tw.host().calls.back(), (engine::HostCall{"trackEvent", {"r5", ""}}));
  EXPECT_EQ(h.tw.host().calls.back(), (engine::HostCall{"trackEvent", {"r5", ""}}));
  EXPECT_FLOAT_EQ(r.head_exp().fillAmount(), 30.0f / 500.0f);
}

TEST(Level, LevelUpDanceAndPopupWhenTheKittenIsFree) {
  SavedGame g;
  g.level = 1;  // 30 experience leave level 1
  House h(g);
  h.root().Cat_Exp_Value(29);
  EXPECT_EQ(h.root().cat_level(), 1);
  h.root().Cat_Exp_Value(30);
  EXPECT_EQ(h.root().cat_level(), 2);
  h.tw.frames(1);
  EXPECT_FALSE(h.root().LevelUpAnima());
  EXPECT_EQ(h.cat().CatStateAnima, 103);
  EXPECT_TRUE(h.anim().isplaying("Action41"));
  engine::Object& sparkle = h.tw.at("MainGame/AllGameObject/Cat/shengjijiemian");
  h.tw.wait(0.2);
  EXPECT_TRUE(sparkle.activeSelf());
  h.tw.wait(2.9);  // the dance ends, the kitten is free and the level's gold is shown
  EXPECT_EQ(h.cat().CatStateAnima, 0);
  EXPECT_TRUE(h.tw.at("Canvas/LevelUp").activeSelf());
  // The sparkle's late restarts find it put away and leave it so.
  h.tw.wait(1.5);
  EXPECT_FALSE(sparkle.activeSelf());
}

// Levels passed one after another before the kitten is free to dance all pay their gold
// in the one popup that follows.
TEST(Level, TwoLevelsAtOncePayBothLevelsGold) {
  SavedGame g;
  g.level = 1;
  House h(g);
  const int level2 = mp::Res::Property(2).RewardCount, level3 = mp::Res::Property(3).RewardCount;
  ASSERT_GT(level2, 0);
  h.root().Cat_Exp_Value(mp::Res::Property(1).Exp);
  h.root().Cat_Exp_Value(mp::Res::Property(2).Exp);
  ASSERT_EQ(h.root().cat_level(), 3);
  const int gold = h.prefs().getInt(mp::keys::kCoinGolds);
  h.tw.frames(1);
  h.tw.wait(3.2);
  ASSERT_TRUE(h.tw.at("Canvas/LevelUp").activeSelf());
  EXPECT_EQ(h.tw.at("Canvas/LevelUp/level_bg/gold_count").require<engine::Text>().text(),
            "+" + std::to_string(level2 + level3));
  h.tw.click("Canvas/LevelUp/close");
  EXPECT_EQ(h.prefs().getInt(mp::keys::kCoinGolds), gold + level2 + level3);
  // The next single level pays its own gold alone.
  h.root().Cat_Exp_Value(mp::Res::Property(3).Exp);
  h.tw.frames(1);
  h.tw.wait(3.2);
  h.tw.click("Canvas/LevelUp/close");
  EXPECT_EQ(h.prefs().getInt(mp::keys::kCoinGolds), gold + level2 + level3 + mp::Res::Property(4).RewardCount);
}

// The task rows are kept by handles: a row destroyed with its panel is dropped, the others
// still hear the report.
TEST(Needs, ADestroyedTaskRowIsDroppedFromTheReports) {
  House h(steadyLevel());
  auto& r = h.root();
  r.Cat_Eat_Value(40);
  TaskRow& one = h.tw.world().createObject("task_one").add<TaskRow>();
  TaskRow& two = h.tw.world().createObject("task_two").add<TaskRow>();
  r.cur_tasks() = {&one, &two};
  one.object().destroy();
  h.tw.frames(1);  // destroyed at the end of the frame
  EXPECT_FALSE(r.cur_tasks().front());
  r.Cat_Eat_Value(45);
  EXPECT_EQ(two.heard, (std::vector<std::string>{"1"}));
  EXPECT_EQ(r.cur_tasks().size(), 1u);
  EXPECT_TRUE(h.tw.world().errors().empty()) << h.tw.world().errors().front();
}

// Experience near the top of the range: a rise stops at the top instead of wrapping to a
// debt, and the last level (99, whose row asks for the whole range) is never left.
TEST(Level, ExperienceStopsAtTheTopAndTheLastLevelIsKept) {
  const int top = std::numeric_limits<int>::max();
  struct Case {
    int level;
    int exp;
    int levelAfter;
    int expAfter;
  };
  const Case cases[] = {{99, top - 5, 99, top}, {99, top, 99, top}, {99, 0, 99, 20}};
  for (const Case& c : cases) {
    SavedGame g;
    g.level = c.level;
    g.exp = c.exp;
    g.eat = 50;
    House h(g);
    h.root().Cat_Eat_Value(70);  // a rise of 20 points
    EXPECT_EQ(h.root().cat_level(), c.levelAfter) << c.exp;
    EXPECT_EQ(h.root().Cat_Exp_Value(), c.expAfter) << c.exp;
    EXPECT_EQ(h.prefs().getInt(mp::keys::kPropertyLevel), c.levelAfter) << c.exp;
    EXPECT_EQ(h.prefs().getInt(mp::keys::kPropertyExp), c.expAfter) << c.exp;
    EXPECT_LE(h.root().head_exp().fillAmount(), 1.0f) << c.exp;
    h.root().addExperience(top);
    EXPECT_EQ(h.root().cat_level(), 99) << c.exp;
    EXPECT_EQ(h.root().Cat_Exp_Value(), top) << c.exp;
    EXPECT_TRUE(h.tw.world().errors().empty()) << h.tw.world().errors().front();
  }
}

// A save whose level was lost (0, or below) starts at the first level instead of stopping
// the game, says so in the log, and keeps everything else it holds.
TEST(Level, ASavedLevelBelowTheFirstIsReadAsTheFirst) {
  for (int saved : {0, -7}) {
    SavedGame g;
    g.level = saved;
    g.exp = 3;
    g.gold = 77;
    g.eat = 41;
    testing::internal::CaptureStderr();
    House h(g);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(std::string(mp::keys::kPropertyLevel.name) + " = " + std::to_string(saved)), std::string::npos)
        << log;
    EXPECT_EQ(h.root().cat_level(), 1) << saved;
    EXPECT_EQ(h.prefs().getInt(mp::keys::kPropertyLevel), 1) << saved;
    EXPECT_EQ(h.tw.at("Canvas/MainUI/head/lv").require<engine::Text>().text(), "1");
    EXPECT_EQ(h.prefs().getInt(mp::keys::kPropertyExp), 3) << saved;
    EXPECT_EQ(h.prefs().getInt(mp::keys::kCoinGolds), 77) << saved;
    EXPECT_EQ(h.root().Cat_Eat_Value(), 41) << saved;
  }
}

TEST(GradualGain, OnePointPerStepWithExperience) {
  House h(steadyLevel());
  h.stillRates();
  auto& r = h.root();
  r.Cat_Eat_Value(40);
  const int exp0 = r.Cat_Exp_Value();
  r.value_change(40, 45, 2);
  r.value_change(10, 90, 1);  // ignored while the first runs
  EXPECT_EQ(r.changevaluetype(), 2);
  // A step every 1/40 s at most: at 60 frames a second, every second frame.
  h.tw.frames(1);
  EXPECT_EQ(r.Cat_Eat_Value(), 40);
  h.tw.frames(1);
  EXPECT_EQ(r.Cat_Eat_Value(), 41);
  h.tw.frames(8);
  EXPECT_EQ(r.Cat_Eat_Value(), 45);
  EXPECT_EQ(r.changevaluetype(), 2);  // the counter has reached the target; the gain ends next frame
  h.tw.frames(1);
  EXPECT_EQ(r.Cat_Eat_Value(), 45);
  EXPECT_EQ(r.Cat_Exp_Value() - exp0, 5);
  EXPECT_EQ(r.changevaluetype(), 0);
  EXPECT_EQ(r.now_value(), 0);
  EXPECT_EQ(r.Cat_Play_Value(), 80);
}

TEST(GradualGain, StepsAtTheTopChangeNothing) {
  House h(steadyLevel());
  h.stillRates();
  auto& r = h.root();
  r.Cat_Shit_Value(98);
  const int exp0 = r.Cat_Exp_Value();
  r.value_change(98, 108, 3);
  h.tw.frames(21);
  EXPECT_EQ(r.Cat_Shit_Value(), 100);
  EXPECT_EQ(r.Cat_Exp_Value() - exp0, 2);
  EXPECT_EQ(r.changevaluetype(), 0);
}

TEST(GradualGain, IgnoresEmptyTargetsAndEndsOneBelowItsCounter) {
  House h(steadyLevel());
  h.stillRates();
  auto& r = h.root();
  r.value_change(10, 0, 1);
  r.value_change(10, -4, 1);
  r.value_change(10, 20, 0);
  EXPECT_EQ(r.changevaluetype(), 0);
  // A target below its counter would count for ever; it ends at once instead.
  r.value_change(50, 30, 1);
  h.tw.frames(2);
  EXPECT_EQ(r.changevaluetype(), 0);
  EXPECT_EQ(r.Cat_Play_Value(), 80);
}

TEST(States, RatesComeFromTheStateRow) {
  House h;
  auto& r = h.root();
  r.catrest(2);
  EXPECT_EQ(r.cur_state(), 2);
  EXPECT_FLOAT_EQ(r.rates().sleep, mp::Res::State(2).Sleep);
  EXPECT_FLOAT_EQ(r.rates().play, mp::Res::State(2).Play);
  EXPECT_DOUBLE_EQ(r.decayTimers().sleep, 1.0);
}

}  // namespace
