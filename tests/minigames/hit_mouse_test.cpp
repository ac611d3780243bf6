// Whack-a-mouse: the clock, what each kind of mouse pays and costs, which mouse a strike
// hits, the pool over a restart, the pause and the payment at the end.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "economy/floating_labels.h"
#include "engine/core/world.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"
#include "minigames/hitmouse/hit_mouse_main.h"
#include "minigames/hitmouse/hit_mouse_parts.h"
#include "minigames/hitmouse/mouse.h"
#include "minigames/hitmouse/mouse_tooltip.h"
#include "support/test_world.h"

namespace {

// Plays the whack-a-mouse scene inside a test world that is built afresh for each test, and reads
// the outcome from labels, active objects, stored values and the game's own fields. Tests reach
// the running game through its static instance, so the scene has to be loaded and stepped one
// frame first. Simulated time carries a test past the count-down; mice are then taken from the
// pool and handed to the game in a lane, or the clock is set by hand and ticked with one call. The
// layout and language tests build their own worlds, because screen size and language are given
// when a world is made.
class HitMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    tw.loadScene("HitMouse");
    tw.frames(1);
    // A fatal failure in SetUp keeps the test body from running, so a scene that loaded with
    // errors is reported by its first error and not by a trail of odd results.
    ASSERT_TRUE(tw.world().errors().empty()) << tw.world().errors().front();
  }
  mp::HitMouseMain& game() { return *mp::HitMouseMain::Instance; }
  mp::MousePool& pool() { return *game().mMousePool; }
  std::string text(const std::string& path) { return tw.at(path).require<engine::Text>().text(); }
  std::string clock() { return text("Canvas/Hud/TimeBox/TimeText"); }
  // A mouse of the kind in the strike zone of the lane, as a trigger contact puts it.
  mp::Mouse& mouseInZone(int kind, int lane) {
    mp::Mouse& m = pool().GetMouse(std::to_string(kind));
    m.lane = lane;
    game().MouseEntered(m, lane);
    return m;
  }
  // Past the count-down and into the game.
  void startGame() { tw.wait(2.45); }

  testing_support::TestWorld tw;
};

// Two minutes are 120 ticks down to 00:00. startGame covers the first, the next 119 seconds bring
// the clock to zero, and the game still runs there. It ends on the tick after that, the 121st,
// which finds nothing left to take.
TEST_F(HitMouse, TheFirstTickShowsOneFiftyNineAndTheHundredAndTwentyFirstEndsTheGame) {
  EXPECT_EQ(clock(), "02:00");
  EXPECT_FALSE(game().canClick);
  startGame();
  EXPECT_TRUE(game().canClick);
  EXPECT_EQ(clock(), "01:59");
  // No mice: the clock alone.
  game().cancelInvoke("GetMouseFirst");
  // A mouse that got through would take seconds off the clock and shift the tick count, so those
  // already out are put back as well as the coming ones stopped.
  pool().ResetEvent();
  tw.wait(119.0);
  EXPECT_EQ(clock(), "00:00");
  EXPECT_FALSE(game().isOver());
  tw.wait(1.0);
  EXPECT_TRUE(game().isOver());
  EXPECT_TRUE(tw.at("Canvas/Tooltip/Bg/WinBg").activeInHierarchy());
}

// No frame runs in this test, so the clock moves by the two calls in the loop alone. The third
// case goes 0 - 3 lost - 1 tick = -4, and the borrowed minute makes it 56. The last goes 2 - 5 - 1
// = -4 with no minute to borrow, so the clock stops at zero. That case has to stay last: all cases
// share one game, and its end is checked after the loop.
TEST_F(HitMouse, SecondsLostBelowZeroBorrowOneMinuteOnce) {
  struct Case {
    float minute, second;
    int kind;
    const char* shown;
  };
  const Case cases[] = {
      {1, 3, 1, "01:01"},  // 3 - 1 lost - 1 tick
      {1, 3, 3, "00:57"},  // 3 - 5 - 1 = -3: borrow once
      {1, 0, 2, "00:56"},
      {0, 2, 3, "00:00"},  // nothing to borrow: the game ends
  };
  for (const Case& c : cases) {
    game().minute = c.minute;
    game().second = c.second;
    game().MouseGotThrough(pool().GetMouse(std::to_string(c.kind)));
    game().FreshTime();
    EXPECT_EQ(clock(), c.shown) << c.minute << ":" << c.second << " kind " << c.kind;
  }
  EXPECT_TRUE(game().isOver());
}

// A kind pays 2 x kind and costs 2 x kind - 1 seconds: kind 3 pays 6 and costs 5. The gold adds up
// over the loop to 2, 6 and 12, so the total label and the coin label differ from the second kind
// on.
TEST_F(HitMouse, EachKindPaysTwiceItsKindAndCostsOneLess) {
  startGame();
  int gold = 0;
  for (int kind = 1; kind <= 3; ++kind) {
    mp::Mouse& struck = mouseInZone(kind, 1);
    game().HitMouse(1);
    gold += 2 * kind;
    EXPECT_EQ(game().mGold, gold) << "kind " << kind;
    EXPECT_EQ(text("Canvas/Hud/GoldBox/GoldText"), std::to_string(gold));
    EXPECT_EQ(text("Canvas/Hud/GameEffect/Text - Coin"), "+" + std::to_string(2 * kind));
    EXPECT_FALSE(game().CanClick);
    tw.wait(0.7);  // the dead mouse blinks three times and goes back to the pool
    EXPECT_FALSE(struck.object().activeSelf());

    // Read after the wait and right before the call, so no tick of the clock falls between the two
    // readings and the difference is the mouse's cost alone.
    const float before = game().second;
    game().MouseGotThrough(pool().GetMouse(std::to_string(kind)));
    EXPECT_EQ(game().second, before - static_cast<float>(2 * kind - 1)) << "kind " << kind;
    // The label says one more than the seconds lost, as the game always has.
    EXPECT_EQ(text("Canvas/Hud/GameEffect/Text - Time"), "-" + std::to_string(2 * kind));
  }
}

// The kitten's height is compared straight after the strike with no frame between, so the move has
// to be immediate and not a glide to the lane.
TEST_F(HitMouse, AStrikeOnALaneWithoutAMouseOnlyMovesTheKitten) {
  startGame();
  const float laneY = game().Points[3]->localPosition().y;
  game().HitMouse(3);
  EXPECT_EQ(game().mCat->object().localPosition().y, laneY);
  EXPECT_EQ(game().mGold, 0);
}

// The second entry replaces the first as the target. A strike on lane 0 then pays nothing and
// leaves its mouse running, while lane 2 pays 2 x 2 = 4 and shows the dead picture at once.
TEST_F(HitMouse, OnlyTheLatestMouseToEnterAStrikeZoneCanBeHit) {
  startGame();
  mp::Mouse& first = mouseInZone(1, 0);
  mp::Mouse& latest = mouseInZone(2, 2);
  game().HitMouse(0);
  EXPECT_EQ(game().mGold, 0);
  EXPECT_TRUE(first.object().activeSelf());
  game().HitMouse(2);
  EXPECT_EQ(game().mGold, 4);
  EXPECT_EQ(latest.mImage->sprite(), latest.DeadSprite);
}

TEST_F(HitMouse, ARunningMouseGetsThroughAtTheKittenAndCostsItsSeconds) {
  startGame();
  // With no further mice sent out, the one below is the sole runner that can reach the kitten and
  // cost seconds.
  game().cancelInvoke("GetMouseFirst");
  const float before = game().second;
  mp::Mouse& m = pool().GetSmallMouse(game().Points[0]->localPosition());
  m.Move(game().CatPos.x, game().RotatePoint->localPosition().x, {270, 90, -90, -270});
  // The mouse's own travel time sets the two looks: 0.1 s before its arrival it is still out, and
  // 0.1 s after it is gone.
  tw.wait(m.time - 0.1);
  EXPECT_TRUE(m.object().activeSelf());
  tw.wait(0.2);
  EXPECT_FALSE(m.object().activeSelf());
  // -1 stands for no mouse in a strike zone, so a mouse that got through can no longer be hit.
  EXPECT_EQ(game().MouseIndex, -1);
  // A bound and not an exact value, because the clock goes on ticking during the run and takes
  // seconds of its own.
  EXPECT_LE(game().second, before - 1);
}

TEST_F(HitMouse, ARestartKeepsThePoolsMiceAndUsesThemAgain) {
  EXPECT_EQ(pool().Pool.size(), 4u);  // two small, one lane changer, one big
  startGame();
  tw.wait(9);
  // Read before one more mouse is asked for. The equal size after the restart therefore also shows
  // that the extra mouse came from the idle ones and was not newly made.
  const size_t grown = pool().Pool.size();
  mouseInZone(1, 1);
  game().ResetEvent();
  EXPECT_EQ(pool().Pool.size(), grown);
  // A restart has to park the mice as well as hide them: inactive and back at the origin, ready to
  // be handed out again.
  for (engine::Object* m : pool().Pool) {
    EXPECT_FALSE(m->activeSelf()) << m->name();
    EXPECT_EQ(m->localPosition(), glm::vec3(0.0f)) << m->name();
  }
  EXPECT_EQ(clock(), "02:00");
  EXPECT_EQ(game().mGold, 0);
  // A strike on the lane of a mouse from before the restart finds nothing there.
  game().HitMouse(1);
  EXPECT_EQ(game().mGold, 0);
  startGame();
  // This second run is shorter than the first one of nine seconds, so the mice made then have to
  // be enough for it.
  tw.wait(4.5);
  EXPECT_EQ(pool().Pool.size(), grown);
}

// Before the start a pause request is ignored and time runs on. Afterwards the back key pauses by
// setting the time scale to 0, so frames still pass while the clock stands, and Continue sets the
// scale back to 1.
TEST_F(HitMouse, PauseStopsTheClockOnlyOnceTheGameHasStarted) {
  game().PauseEvent();
  EXPECT_EQ(tw.world().time().timeScale, 1);
  EXPECT_FALSE(tw.at("Canvas/Tooltip").activeSelf());
  startGame();
  tw.back();
  EXPECT_EQ(tw.world().time().timeScale, 0);
  EXPECT_TRUE(tw.at("Canvas/Tooltip/Bg/PauseBg").activeInHierarchy());
  const std::string shown = clock();
  tw.frames(200);
  EXPECT_EQ(clock(), shown);
  tw.click("Canvas/Tooltip/Bg/PauseBg/Continue");
  EXPECT_EQ(tw.world().time().timeScale, 1);
  EXPECT_FALSE(tw.at("Canvas/Tooltip").activeSelf());
}

// The stored amounts start above zero to show that the pay is added and does not overwrite: 100 +
// 12 = 112 gold and 7 + 12 = 19 experience. With the clock at 0:00 a single tick ends the game,
// and the coin count is zero again once it is paid out.
TEST_F(HitMouse, TheEndPaysTheCoinsAsGoldAndExperience) {
  tw.prefs().setInt("cat1_coin_golds", 100);
  tw.prefs().setInt("cat1_property_exp", 7);
  startGame();
  game().AddCoin(12);
  game().minute = 0;
  game().second = 0;
  game().FreshTime();
  EXPECT_EQ(text("Canvas/Tooltip/Bg/WinBg/Gold/Count"), "12");
  EXPECT_EQ(text("Canvas/Tooltip/Bg/WinBg/Exp/Count"), "12");
  EXPECT_EQ(tw.prefs().getInt("cat1_coin_golds"), 112);
  EXPECT_EQ(tw.prefs().getInt("cat1_property_exp"), 19);
  EXPECT_EQ(game().mGold, 0);
  // The end page stays: the back key has nothing to pause any more.
  tw.back();
  EXPECT_EQ(tw.world().time().timeScale, 1);
  EXPECT_TRUE(tw.at("Canvas/Tooltip/Bg/WinBg").activeInHierarchy());
  EXPECT_FALSE(tw.at("Canvas/Tooltip/Bg/PauseBg").activeInHierarchy());
}

TEST_F(HitMouse, ANativeAdvertAnswerMovesThePagesUpByTheirHeight) {
  engine::Object& bg = tw.at("Canvas/Tooltip/Bg");
  tw.world().postMessage("CallBackHitMouse", "IsNativeCallBack", "true");
  // A posted message is looked for after the next frame, not right after the call.
  tw.frames(1);
  EXPECT_EQ(bg.localPosition().y, bg.rect().sizeDelta.y);
  EXPECT_TRUE(tw.host().received("showNativeAd"));
  tw.world().postMessage("CallBackHitMouse", "IsNativeCallBack", "false");
  tw.frames(1);
  EXPECT_EQ(bg.localPosition(), glm::vec3(0));
}

// From 4:3 to 21:9 the lanes lie inside the window, and the clock, the coins and the pause
// button stay off them, their holes and strike zones, and off the kitten on any lane.
TEST(HitMouseLayout, TheHudKeepsOffTheLanesAndTheKitten) {
  for (glm::ivec2 screen : {glm::ivec2{1600, 1200}, {1920, 1080}, {2560, 1080}}) {
    const std::string shape = std::to_string(screen.x) + "x" + std::to_string(screen.y);
    testing_support::TestWorldOptions o;
    o.screen = screen;
    testing_support::TestWorld tw(o);
    tw.loadScene("HitMouse");
    tw.frames(1);
    // Measured once in screen pixels, so the parts can be compared with lanes and kitten although
    // they hang under different parents.
    std::vector<std::pair<std::string, engine::ScreenRect>> hud;
    for (const char* part : {"Canvas/Hud/TimeBox", "Canvas/Hud/GoldBox", "Canvas/Hud/Pause"})
      hud.emplace_back(part, engine::screenRect(tw.at(part)));
    const auto keepsOff = [&](const engine::Object& o) {
      for (const auto& [name, r] : hud)
        EXPECT_FALSE(r.overlaps(engine::screenRect(o))) << shape << ": " << name << " lies over " << o.path();
    };
    const engine::ScreenRect window{glm::vec2(0.0f), glm::vec2(screen)};
    for (const auto& lane : tw.at("Canvas/Game/Lanes").children()) {
      keepsOff(*lane);
      const engine::ScreenRect r = engine::screenRect(*lane);
      // The rectangle is upright, so its two opposite corners inside the window mean that all of
      // it is inside.
      EXPECT_TRUE(window.contains(r.min) && window.contains(r.max))
          << shape << ": " << lane->path() << " leaves the window";
    }
    for (int index = 0; index < 4; ++index) {
      // A strike moves the kitten to its lane at once, even before the game has started, so it can
      // be measured without a frame.
      mp::HitMouseMain::Instance->HitMouse(index);
      keepsOff(tw.at("Canvas/Game/Cat"));
    }
  }
}

TEST(HitMouseKinds, ABigMouseComesOnOneDrawInTen) {
  // Kinds start at 1, so slot 0 stays free. The three expected counts add up to the ten draws,
  // which leaves none for a kind outside 1 to 3.
  int kinds[4] = {};
  for (int draw = 0; draw < 10; ++draw) ++kinds[mp::MousePool::kindForDraw(draw)];
  EXPECT_EQ(kinds[1], 6);
  EXPECT_EQ(kinds[2], 3);
  EXPECT_EQ(kinds[3], 1);
}

TEST(HitMouseLanguage, ThePausePageSpeaksThePlayersLanguage) {
  for (auto [language, question] : {std::pair{"Chinese", "是否确认暂停？"}, std::pair{"English", "Is or not pause?"}}) {
    testing_support::TestWorldOptions o;
    o.language = language;
    testing_support::TestWorld tw(o);
    tw.loadScene("HitMouse");
    tw.frames(1);
    EXPECT_EQ(tw.at("Canvas/Tooltip/Bg/PauseBg/Content").require<engine::Text>().text(), question);
    const auto& tip = tw.at("Canvas/Tooltip").require<mp::MouseTooltip>();
    // The language is turned into a string so that the comparison looks at its letters and not at
    // the pointers.
    EXPECT_EQ(tip.GameOverImage->sprite(),
              std::string(language) == "Chinese" ? "HitMouse/gameover" : "HitMouse/gameover_e");
  }
}

}  // namespace
