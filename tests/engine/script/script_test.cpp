// The headless script contract: commands, expectations and how a failure is reported.
#include "engine/script/script.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/log.h"
#include "engine/host/host_activity.h"
#include "engine/prefs/prefs_store.h"
#include "support/test_world.h"

namespace {

// What one script run left behind. The tests read status 0 as success and 1 as a failed line; out
// holds what print and find wrote, err the failure report.
struct Outcome {
  int status;
  std::string out, err;
};

class ScriptTest : public ::testing::Test {
 protected:
  // Shared by every run call within one test, so a second script continues with the store, host
  // calls and clock the first one left.
  testing_support::TestWorld tw;
  // The text is parsed before runScript is entered, so a syntax error such as an open quote leaves
  // here as an exception. A bad command or argument comes back as status 1 with text in err.
  Outcome run(const std::string& text) {
    std::ostringstream out, err;
    engine::ScriptContext c{tw.world(), tw.host(), tw.clock(), out, {}};
    int status = engine::runScript(c, engine::parseScript(text, "demo.txt"), "demo.txt", err);
    return {status, out.str(), err.str()};
  }
};

TEST(ScriptParse, QuotesGroupWordsAndCommentsEnd) {
  auto lines = engine::parseScript("# intro\n\nclick \"Canvas - Loading/Start\"  # go\nset k string \"a b\"\n", "x");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].number, 3);
  EXPECT_EQ(lines[0].words, (std::vector<std::string>{"click", "Canvas - Loading/Start"}));
  EXPECT_EQ(lines[1].words, (std::vector<std::string>{"set", "k", "string", "a b"}));
  EXPECT_THROW(engine::parseScript("click \"open\n", "x"), engine::EngineError);
}

// The store holds gold as the integer 12, and both 12 and 12.0 match it; comparing text would
// reject the second. A key that was never set is matched by the word absent, and print reports it
// without failing.
TEST_F(ScriptTest, StoreCommandsCompareNumbersAsNumbers) {
  auto r =
      run("set gold int 12\nset rate float 2.5\nset name string cat1\n"
          "expect gold 12\nexpect gold 12.0\nexpect rate 2.5\nexpect name cat1\nexpect other absent\n"
          "print gold\nprint other\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "gold=12\nother absent\n");
}

TEST_F(ScriptTest, AFailedExpectationStopsWithFileLineAndWhatDiffered) {
  struct Case {
    std::string script;
    int line;
    std::string says;
  };
  const Case cases[] = {
      {"set gold int 3\nexpect gold 4\nexpect gold 3\n", 2, "expected gold = 4, but it is 3"},
      {"expect missing 1\n", 1, "absent"},
      {"frames 1\nfly away\n", 2, "unknown command \"fly\""},
      {"expect-active Nowhere/At/All true\n", 1, "Nowhere"},
      {"expect-scene playball\n", 1, "expected scene playball"},
      {"expect-host showBannerAD\n", 1, "received: nothing"},
      {"frames two\n", 1, "must be a number"},
      {"clock 2026-02-30x 10:00:00\n", 1, "local time"},
      // The game's own report is in the log already; the script's line says where.
      {"message Nobody Hello\n", 1, "the game reported the error above"},
      {"frames 3000000000\n", 1, "from 0 to 2147483647"},
      // The window's own input cannot pass where there is no window.
      {"frames 1\nmouse 10 20\n", 2, "a headless run has none"},
      {"window blur\n", 1, "a headless run has none"},
      {"mouse -3 20\n", 1, "whole window pixels"},
  };
  for (const auto& c : cases) {
    auto r = run(c.script);
    EXPECT_EQ(r.status, 1) << c.script;
    // The report starts a place as file, line and colon, for example demo.txt:2: for the first
    // row.
    EXPECT_NE(r.err.find("demo.txt:" + std::to_string(c.line) + ":"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // The rows share one world, so errors left by one script are cleared before the next runs.
    tw.world().clearErrors();
  }
}

TEST_F(ScriptTest, HostExpectationsReadCallsInOrder) {
  // The calls are made before the script starts, so the expectations look at calls already
  // received instead of waiting for new ones.
  tw.host().call("showBannerAD", {});
  tw.host().call("showOptAD", {"1720", "1720", "200", "200"});
  EXPECT_EQ(run("expect-host showBannerAD\nexpect-host showOptAD 1720 1720 200 200\n").status, 0);
}

TEST_F(ScriptTest, AHostCallWithOtherArgumentsDoesNotMatch) {
  tw.host().call("showOptAD", {"1", "2", "3", "4"});
  // The name alone is not enough for a match. The report lists the call that did arrive with its
  // arguments, so the difference can be read from it.
  auto r = run("expect-host showOptAD 1720 1720 200 200\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("showOptAD 1 2 3 4"), std::string::npos) << r.err;
}

TEST_F(ScriptTest, ClockAndAdvanceMoveTheWallClock) {
  // 03:59:00 plus 120 seconds is 04:01:00.
  auto r = run("clock 2026-05-01 03:59:00\nadvance 120\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(tw.clock().nowLocal().toString(), "2026-05-01 04:01:00");
  // Continues from the time the first script left, and the 60 seconds of waiting bring it to
  // 04:02:00.
  run("wait 60\n");
  EXPECT_EQ(tw.clock().nowLocal().toString(), "2026-05-01 04:02:00") << "the clock runs with the frames";
}

TEST_F(ScriptTest, FindNeverStops) {
  tw.world().createObject("GameData");
  // A missing path is an answer here, not a failure: it is printed and the status stays 0.
  auto r = run("find GameData\nfind GameData/Nope\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "found GameData\nmissing GameData/Nope\n");
}

}  // namespace
