// The tutorial guide: a new game starts at the touch, the dim background keeps every tap
// but the highlighted one off the house, the bath leads from sponge to shower to the way
// out, the sleep potion, a restart in the middle of a step, and the gift that ends it.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_layout.h"
#include "support/test_house.h"

namespace {

using testing_support::SavedGame;
using testing_support::TestHouse;

constexpr const char* kPoint = "Canvas/Guides/Point";
constexpr const char* kFinger = "Canvas/Guides/Finger";
// The analytics token of the guide's gift (content/eventtokens.json).
constexpr const char* kGuideDoneToken = "xfhkps";

// A new game's kitten at a guide step, its needs at a new game's 20.
SavedGame atStep(int step) {
  SavedGame g;
  g.guideStep = step;
  g.play = g.eat = g.sleep = g.bathe = g.shit = 20;
  return g;
}

struct Guide {
  explicit Guide(int step) : h(atStep(step)) {}
  ~Guide() {
    for (const std::string& e : h.tw.world().errors()) ADD_FAILURE() << "the house reported: " << e;
  }
  bool shown(const std::string& path) { return h.tw.at(path).activeInHierarchy(); }
  void tap() { h.tw.click(kPoint); }
  // What a press at the centre of the object would reach.
  engine::Object* under(const std::string& path) {
    const glm::vec2 p = engine::screenRect(h.tw.at(path)).center();
    return h.tw.world().events().hitTest(p);
  }
  // Where a thing of the house shows on the screen.
  glm::vec2 screenOf(const std::string& path) {
    const engine::Object& o = h.tw.at(path);
    const engine::Collider* c = o.get<engine::Collider>();
    const glm::vec3 p = engine::Camera::main(h.tw.world())->worldToScreenPoint(c ? c->worldCenter() : o.position());
    return {p.x, p.y};
  }
  // The highlight rings the thing of the house.
  bool ringed(const std::string& path) { return engine::rectContains(h.tw.at(kPoint), screenOf(path)); }
  int step() { return h.root().getGuideStep(); }
  TestHouse h;
};

TEST(Guide, ANewGameStartsAtTheTouchAndOneTouchStartsOneWait) {
  Guide g(0);
  EXPECT_TRUE(g.shown("Canvas/Guides"));
  for (const char* icon : {"play", "eat", "sleep", "bathe", "shit"})
    EXPECT_FALSE(g.shown(std::string("Canvas/MainUI/") + icon)) << icon;
  EXPECT_FALSE(g.shown("Canvas/MainUI/cointool/setting/effect"));
  EXPECT_FALSE(g.h.tw.at("MainGame/AllGameObject/living_room/keting/game_machines/effect").activeSelf());
  EXPECT_TRUE(g.ringed("MainGame/AllGameObject/Cat/cat_body"));
  EXPECT_EQ(g.h.tw.world().events().hitTest(g.screenOf("MainGame/AllGameObject/Cat/cat_body")), &g.h.tw.at(kPoint));

  g.tap();
  EXPECT_EQ(g.h.anim().CatAnim->currentStateName(), "touchhead");
  EXPECT_FALSE(g.shown(kPoint));
  // With no highlight up the background closes its hole: the kitten is not reached.
  g.h.tw.frames(1);
  engine::Object* hit = g.h.tw.world().events().hitTest(g.screenOf("MainGame/AllGameObject/Cat/cat_body"));
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->parent()->name(), "BG");
  // A second tap (the highlight is gone, but the operation is public) starts no second wait.
  g.h.root().GuideButten();
  EXPECT_EQ(g.h.root().GuideStep(), 101);
  g.h.tw.wait(6.5);
  EXPECT_GE(g.step(), 1);
  g.h.tw.wait(8);
  // The kitten settled: only the eat icon shows, and the guide asks for food.
  EXPECT_EQ(g.step(), 2);
  EXPECT_TRUE(g.shown("Canvas/MainUI/eat"));
  EXPECT_FALSE(g.shown("Canvas/MainUI/play"));
  EXPECT_EQ(g.h.anim().special_state, 3);
  EXPECT_EQ(g.h.prefs().getInt(mp::keys::kNewPlayStep), 2);
}

TEST(Guide, TheDimBackgroundLetsOnlyTheHighlightThrough) {
  Guide g(2);
  g.h.tw.frames(1);
  EXPECT_EQ(g.under("Canvas/MainUI/eat"), &g.h.tw.at(kPoint)) << "the highlighted eat icon takes the tap";
  EXPECT_THROW(g.h.tw.click("Canvas/MainUI/cointool/task"), engine::EngineError) << "the rest is dimmed away";
  g.tap();
  EXPECT_EQ(g.step(), 3);
  EXPECT_EQ(g.h.root().roomid(), 1);
  // The highlight follows what is to be tapped: the bar's add entry, then the kibble.
  g.h.tw.frames(1);
  EXPECT_EQ(g.under("Canvas/toolbar/foods/Viewport/Content/food_item_(Clone)"), &g.h.tw.at(kPoint));
  g.tap();
  g.h.tw.wait(0.5);
  EXPECT_EQ(g.under("Canvas/Shopping/Right/Food/food_1/buy"), &g.h.tw.at(kPoint));
}

TEST(Guide, TheBathLeadsFromSpongeToShowerToTheWayOut) {
  Guide g(8);
  g.h.tw.frames(2);
  mp::GameRoot& r = g.h.root();
  ASSERT_EQ(g.h.cat().CatStateAnima, 30) << "a restart at the bath puts the kitten back in the tub";
  EXPECT_TRUE(g.shown("Canvas/Guides/BatheBg"));
  EXPECT_FALSE(g.shown("Canvas/Guides/BG"));
  // The highlight rings the sponge and lets it be taken; a tap before the rinse does nothing.
  const std::string sponge = "MainGame/AllGameObject/bath_room/weishengjian/zaojin";
  EXPECT_TRUE(g.ringed(sponge));
  EXPECT_NE(g.h.tw.world().events().hitTest(g.screenOf(sponge)), &g.h.tw.at(kPoint));
  r.GuideButten();
  EXPECT_EQ(g.step(), 8);

  struct Foam {
    int count, subStep;
    bool pointer, rinse, bg;
  };
  const Foam foams[] = {
      {1, 1, false, false, false},   // the first bubble: the pointers go while the kitten is scrubbed
      {19, 1, false, false, false},  // still scrubbing
      {30, 2, true, true, false},    // thick foam: the shower is shown
      {16, 2, false, true, false},   // rinsing
      {15, 3, true, false, true},    // half the foam washed off: the way out
  };
  for (const Foam& f : foams) {
    r.PaoPaoCount(f.count);
    g.h.tw.frames(1);
    SCOPED_TRACE("foam " + std::to_string(f.count));
    EXPECT_EQ(r.GuideStep(), f.subStep);
    EXPECT_EQ(g.shown(kPoint), f.pointer);
    EXPECT_EQ(g.shown("Canvas/Guides/LinYuBg"), f.rinse);
    EXPECT_EQ(g.shown("Canvas/Guides/BG"), f.bg);
  }
  g.tap();
  EXPECT_EQ(g.step(), 9);
  EXPECT_EQ(r.GuideStep(), 0);
}

TEST(Guide, ThePotionWakesTheKittenRestedAndTakesNoGemsThatAreNotThere) {
  SavedGame game = atStep(10);
  game.gems = 3;
  TestHouse h(game);
  const size_t errorsBefore = h.tw.world().errors().size();
  mp::GameRoot& r = h.root();
  h.tw.frames(1);
  EXPECT_EQ(r.roomid(), 2) << "a restart at the bedroom step goes back to the bedroom";
  EXPECT_EQ(r.cur_state(), 1);
  h.tw.click(kPoint);
  EXPECT_EQ(r.cur_state(), 2);
  EXPECT_EQ(r.GuideStep(), 1);
  // Until the kitten sleeps the guide waits and shows nothing.
  h.tw.frames(2);
  EXPECT_FALSE(h.tw.at(kPoint).activeSelf());
  h.tw.wait(15);
  ASSERT_EQ(h.anim().CatAnim->currentStateName(), "sleepidle");
  EXPECT_TRUE(h.tw.at("Canvas/Guides/potion1").activeSelf());
  EXPECT_TRUE(h.tw.at(kFinger).activeSelf());
  h.tw.click(kPoint);
  EXPECT_EQ(h.prefs().getInt(mp::keys::kCoinMoney), 0);
  EXPECT_EQ(r.cur_state(), 1);
  EXPECT_EQ(r.changevaluetype(), 4);
  EXPECT_FALSE(h.tw.at("Canvas/Guides/potion1").activeSelf());
  h.tw.wait(10.5);
  EXPECT_EQ(r.Cat_Sleep_Value(), 100);
  EXPECT_EQ(r.getGuideStep(), 11);
  EXPECT_EQ(h.tw.world().errors().size(), errorsBefore);
}

TEST(Guide, TheGiftEndsTheGuideOnlyOnceItIsReady) {
  Guide g(13);
  g.h.tw.host().takeCalls();
  mp::GameRoot& r = g.h.root();
  EXPECT_EQ(r.GuideStep(), 1);
  EXPECT_TRUE(g.h.tw.at("MainGame/AllGameObject/GiftBoxEffect").activeSelf());
  r.GuideButten();
  EXPECT_EQ(r.GuideStep(), 1) << "the box is not ready yet";
  g.h.tw.wait(1.1);
  EXPECT_EQ(r.GuideStep(), 2);
  EXPECT_EQ(g.h.cat().CatStateAnima, 11);
  g.tap();
  EXPECT_FALSE(g.shown("Canvas/Guides"));
  bool tracked = false;
  for (const auto& c : g.h.tw.host().takeCalls())
    tracked |= c.method == "trackEvent" && c.args.at(0) == kGuideDoneToken;
  EXPECT_TRUE(tracked);
  // The box opens and its popup follows; closing it ends the guide.
  g.h.tw.wait(4);
  ASSERT_TRUE(g.shown("Canvas/LevelUp"));
  g.h.tw.click("Canvas/LevelUp/close");
  EXPECT_TRUE(r.GUIDE_IS_OVER());
}

}  // namespace
