// The kitten's animator: every state the house plays is there with the tags the checks
// read, every event its clips fire reaches an operation of the kitten, and every action
// that holds the kitten busy ends by freeing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "cat/pet_player.h"
#include "cat/rooms/rooms_fixture.h"
#include "engine/anim/animator_controller.h"

namespace {

using engine::AnimatorController;
using engine::AnimatorState;

std::shared_ptr<const AnimatorController> catController() { return AnimatorController::load(MP_CONTENT_DIR, "cat"); }

const AnimatorState* stateNamed(const AnimatorController& c, const std::string& name) {
  const auto& layer = c.layers().at(0);
  const int i = layer.findState(name);
  return i < 0 ? nullptr : &layer.states[static_cast<size_t>(i)];
}

// The events after which the kitten is free again (activity state 0).
const std::set<std::string> kFreeingEvents = {"PlayIdle1", "PlayFeiPanIdle", "Action41a",
                                              "EndToIdle", "EndSlider",      "PlayEndToIdle"};

// True when the state, or a state it moves on to by its own transitions (at its exit or
// when a parameter the activity sets turns), fires a freeing event.
bool reachesFreeing(const AnimatorController& c, const std::string& from, std::set<std::string>& seen) {
  if (!seen.insert(from).second) return false;
  const AnimatorState* s = stateNamed(c, from);
  if (!s) return false;
  for (const auto& e : s->events)
    if (kFreeingEvents.count(e.operation) && e.time <= s->length) return true;
  for (const auto& t : s->transitions)
    if (reachesFreeing(c, c.layers().at(0).states.at(static_cast<size_t>(t.target)).name, seen)) return true;
  return false;
}

// Every state a feature of the house plays on the kitten, with the tag a check reads
// where one does ("" where none reads it).
struct Played {
  const char* state;
  const char* tag;
};
const Played kPlayed[] = {
    {"idle0", "idle"},
    {"wantwc", "idle"},
    {"wantbatch", "idle"},
    {"wanteat", "idle"},
    {"wantsleep", "idle"},
    {"wantplay", "idle"},
    {"run 0", ""},
    {"GoToTheDoor", ""},
    {"GoToShaFa", ""},
    {"GoToCamera", ""},
    {"Action41", ""},
    {"catlevel", ""},
    {"TouchEye", ""},
    {"TouchLeftEar", ""},
    {"TouchRightEar", ""},
    {"touchhead", ""},
    {"TouchBrow", ""},
    {"touchbody", ""},
    {"touchtail", ""},
    {"TouchLeftFoot", ""},
    {"TouchRightFoot", ""},
    {"guidetouchhead", ""},
    {"nottoeat", ""},
    {"jumpbed", ""},
    {"sleepidle", "sleepidle"},
    {"nogetup", ""},
    {"endsleep", ""},
    {"Action52", ""},
    {"gotowc", ""},
    {"batheidle", ""},
    {"bathetouch", ""},
    {"ClearPaoPao", ""},
    {"endbathe", ""},
    {"eatting", ""},
    {"WatchTV", "WatchTV"},
    {"WatchWeibo", "WatchWeibo"},
    {"PlayFlower", ""},
    {"WatchLongTou", ""},
    {"WatchLongTouCF", ""},
    {"LookZha", ""},
    {"PlayIce", ""},
    {"Action75", ""},
    {"Action76", ""},
    {"Dance1", "Dance1"},
    {"Dance2", "Dance2"},
    {"jumpup", "sofa"},
    {"jumpdown", ""},
    {"PlayBox", ""},
    {"PlayBang", ""},
    {"PlayMaoXian", ""},
    {"PlayCar", ""},
    {"PlayTrain", ""},
    {"PlayMouse", ""},
    {"PlaySlider", ""},
    {"SlideClimb", ""},
    {"PlayIdle", ""},
    {"ballleft", ""},
    {"ballup", ""},
    {"ballright", ""},
    {"JumpQiu", ""},
    {"Beng1", ""},
    {"JumpBall", ""},
    {"DownBall", ""},
};

// The states the house starts with activity state 103 or 104.
const char* const kHolding[] = {"GoToTheDoor", "GoToShaFa",  "GoToCamera", "Action41",     "WatchTV",
                                "WatchWeibo",  "PlayFlower", "LookZha",    "WatchLongTou", "WatchLongTouCF",
                                "PlayIce",     "Action75",   "Action76",   "Dance1",       "Dance2",
                                "JumpQiu",     "PlaySlider", "SlideClimb"};
// The trampoline holds the kitten until its panel's return button: its bounces loop.
const char* const kHeldByPanel[] = {"Beng1", "Beng2", "Beng3", "Beng4", "Beng5"};

TEST(CatAnimator, HasEveryStateTheHousePlaysWithTheTagsItChecks) {
  auto c = catController();
  for (const Played& p : kPlayed) {
    const AnimatorState* s = stateNamed(*c, p.state);
    ASSERT_NE(s, nullptr) << "the kitten has no state \"" << p.state << "\"";
    EXPECT_GT(s->length, 0.0f) << p.state;
    if (*p.tag) {
      EXPECT_EQ(s->tag, p.tag) << p.state;
    }
  }
  EXPECT_EQ(c->layers().at(0).states.at(static_cast<size_t>(c->layers().at(0).defaultState)).name, "idle0");
  EXPECT_GE(c->findParameter("Finish"), 0);
  EXPECT_GE(c->findParameter("BengId"), 0);
}

TEST(CatAnimator, EveryStateThatHoldsTheKittenEndsByFreeingIt) {
  auto c = catController();
  for (const char* name : kHolding) {
    std::set<std::string> seen;
    EXPECT_TRUE(reachesFreeing(*c, name, seen)) << "\"" << name << "\" holds the kitten busy and never frees it";
  }
  for (const char* name : kHeldByPanel) {
    const AnimatorState* s = stateNamed(*c, name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_TRUE(s->loop) << name << " must bounce until the trampoline's return button";
  }
}

// A state the kitten can play and never leave would hold its last pose for ever: every
// state loops (until an operation plays another), moves on by itself, or ends with an
// event that plays the idle pose.
TEST(CatAnimator, NoStateEndsInAStill) {
  const std::set<std::string> backToIdle = {"TouchEndToIdle", "PlayIdle"};
  auto c = catController();
  for (const auto& s : c->layers().at(0).states) {
    std::set<std::string> seen;
    const bool movesOn =
        std::any_of(s.transitions.begin(), s.transitions.end(), [](const auto& t) { return t.conditions.empty(); });
    const bool idles = std::any_of(s.events.begin(), s.events.end(),
                                   [&](const auto& e) { return backToIdle.count(e.operation) != 0; });
    EXPECT_TRUE(s.loop || movesOn || idles || reachesFreeing(*c, s.name, seen))
        << "\"" << s.name << "\" stops on its last pose";
  }
}

TEST(CatAnimator, EveryEventReachesAnOperationOfTheKitten) {
  rooms_test::RoomHouse h;
  engine::Object& kitten = h.tw.at("MainGame/AllGameObject/Cat");
  for (const auto& s : catController()->layers().at(0).states)
    for (const auto& e : s.events) {
      bool bound = false;
      for (const auto& comp : kitten.components()) bound = bound || comp->hasOperation(e.operation);
      EXPECT_TRUE(bound) << "\"" << s.name << "\" fires " << e.operation << ", which nothing on the kitten receives";
    }
}

}  // namespace
