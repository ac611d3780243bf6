// The house's screen on every window shape: the head and level, the needs, the wallet,
// the tasks, the item bar and the camera each stay inside the window and clear of one
// another from 4:3 to 21:9, none lies over the living room's door to the play room, and an
// open panel (the shop with its close button too) stays inside the window. Read from the
// layout and the camera, not from pixels.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "core/game_root.h"
#include "engine/core/object.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_layout.h"
#include "support/test_world.h"

namespace {

struct Group {
  const char* name;
  std::vector<const char*> paths;  // below "Canvas"
};

const std::vector<Group> kGroups = {
    {"head and level", {"MainUI/head"}},
    {"needs", {"MainUI/play", "MainUI/eat", "MainUI/shit", "MainUI/bathe", "MainUI/sleep"}},
    {"wallet", {"MainUI/gold", "MainUI/money"}},
    {"item bar", {"toolbar"}},
    // Beside the lottery and the sign-in: at the right edge a 4:3 window puts the door there.
    {"camera", {"MainUI/cointool/photo"}},
    {"tasks", {"MainUI/cointool/task"}},
    {"sale", {"MainUI/cointool/setting"}},
};
// The living room's own: no item bar, but the lottery and the sign-in, the gift box's
// countdown and the potion.
const std::vector<Group> kLivingRoomGroups = {
    kGroups[0],
    kGroups[1],
    kGroups[2],
    kGroups[4],
    kGroups[5],
    kGroups[6],
    {"lottery and sign-in", {"MainUI/cointool/magic", "MainUI/cointool/sign"}},
    {"gift box countdown", {"livingroom/reward"}},
    {"potion", {"livingroom/potion2"}},
};

// The screen rectangle of what an object and everything below it draw, cut to the masks
// (a scrolling bar shows only what lies inside its viewport).
void addBounds(const engine::Object& o, engine::ScreenRect& out, bool& any,
               std::optional<engine::ScreenRect> clip = {}) {
  if (!o.activeInHierarchy()) return;
  if (o.hasRect()) {
    engine::ScreenRect r = engine::screenRect(o);
    if (clip) r = r.intersect(*clip);
    const auto* drawn = o.get<engine::Graphic>();
    if (drawn && drawn->enabled() && r.size().x > 0 && r.size().y > 0) {
      out = any ? engine::ScreenRect{glm::min(out.min, r.min), glm::max(out.max, r.max)} : r;
      any = true;
    }
    if (o.get<engine::Mask>() || o.get<engine::RectMask2D>())
      clip = clip ? clip->intersect(engine::screenRect(o)) : engine::screenRect(o);
  }
  for (const auto& c : o.children()) addBounds(*c, out, any, clip);
}

engine::ScreenRect boundsOf(testing_support::TestWorld& tw, const Group& g) {
  engine::ScreenRect r;
  bool any = false;
  for (const char* p : g.paths) addBounds(tw.at(std::string("Canvas/") + p), r, any);
  EXPECT_TRUE(any) << g.name << " shows nothing";
  return r;
}

bool overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string describe(const engine::ScreenRect& r) {
  return "(" + std::to_string(int(r.min.x)) + "," + std::to_string(int(r.min.y)) + ")-(" +
         std::to_string(int(r.max.x)) + "," + std::to_string(int(r.max.y)) + ")";
}

// The living room of a returning player who took today's sign-in.
std::unique_ptr<testing_support::TestWorld> livingRoom(glm::ivec2 screen) {
  testing_support::TestWorldOptions o;
  o.screen = screen;
  auto tw = std::make_unique<testing_support::TestWorld>(o);
  tw->prefs().setString("player_cat1", "cat1");
  tw->prefs().setInt("player_cat1_catid", 0);
  tw->prefs().setInt("cat1_newplay_step", 50);
  tw->prefs().setInt("cat1_property_level", 1);
  tw->prefs().setInt("cat1_signreward_got", 1);
  tw->prefs().setString("cat1_signreward_gottime", std::to_string(static_cast<long long>(tw->clock().now())));
  tw->loadScene("playball");
  tw->frames(2);
  return tw;
}

// The kitchen, where the item bar is up.
std::unique_ptr<testing_support::TestWorld> kitchen(glm::ivec2 screen) {
  auto tw = livingRoom(screen);
  tw->click("Canvas/MainUI/eat");
  tw->frames(2);
  return tw;
}

// Where the main camera shows the door to the play room: its box's corners on the screen.
engine::ScreenRect doorOnScreen(testing_support::TestWorld& tw, glm::ivec2 screen) {
  const engine::WorldShape box =
      tw.at("MainGame/AllGameObject/living_room/door").require<engine::BoxCollider>().worldShape();
  const engine::Camera* camera = engine::Camera::main(tw.world());
  EXPECT_NE(camera, nullptr);
  engine::ScreenRect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (int corner = 0; corner < 8; ++corner) {
    glm::vec3 p = box.center;
    for (int a = 0; a < 3; ++a) p += box.axis[a] * box.half[a] * ((corner >> a) & 1 ? 1.0f : -1.0f);
    const glm::vec2 s = glm::vec2(camera->worldToScreenPoint(p, glm::vec2(screen)));
    r.min = glm::min(r.min, s);
    r.max = glm::max(r.max, s);
  }
  return r.intersect({glm::vec2(0.0f), glm::vec2(screen)});
}

void expectInsideAndApart(testing_support::TestWorld& tw, const std::vector<Group>& groups, glm::ivec2 screen,
                          const std::string& shape) {
  std::vector<engine::ScreenRect> bounds;
  for (const Group& g : groups) {
    engine::ScreenRect r = boundsOf(tw, g);
    EXPECT_GE(r.min.x, 0) << shape << ": " << g.name << " leaves the left edge " << describe(r);
    EXPECT_GE(r.min.y, 0) << shape << ": " << g.name << " leaves the bottom edge " << describe(r);
    EXPECT_LE(r.max.x, screen.x) << shape << ": " << g.name << " leaves the right edge " << describe(r);
    EXPECT_LE(r.max.y, screen.y) << shape << ": " << g.name << " leaves the top edge " << describe(r);
    bounds.push_back(r);
  }
  for (size_t i = 0; i < groups.size(); ++i)
    for (size_t j = i + 1; j < groups.size(); ++j)
      EXPECT_FALSE(overlap(bounds[i], bounds[j])) << shape << ": " << groups[i].name << " " << describe(bounds[i])
                                                  << " overlaps " << groups[j].name << " " << describe(bounds[j]);
}

const glm::ivec2 kShapes[] = {{1600, 1200}, {1680, 1050}, {1280, 720}, {1920, 1080}, {2560, 1080}};

TEST(HudLayout, EachGroupStaysInsideTheWindowAndClearOfTheOthers) {
  for (glm::ivec2 screen : kShapes) {
    auto tw = kitchen(screen);
    ASSERT_TRUE(tw->at("Canvas/toolbar").activeInHierarchy());
    expectInsideAndApart(*tw, kGroups, screen, std::to_string(screen.x) + "x" + std::to_string(screen.y));
  }
}

// In the living room the main screen also keeps off the door to the play room, which the
// player taps and which a narrow window brings in under the right-hand buttons.
TEST(HudLayout, TheLivingRoomsButtonsStayClearOfOneAnotherAndOfTheDoor) {
  for (glm::ivec2 screen : kShapes) {
    auto tw = livingRoom(screen);
    const std::string shape = std::to_string(screen.x) + "x" + std::to_string(screen.y);
    expectInsideAndApart(*tw, kLivingRoomGroups, screen, shape);
    const engine::ScreenRect door = doorOnScreen(*tw, screen);
    ASSERT_GT(door.size().x, 0) << shape << ": the door is out of the view";
    for (const Group& g : kLivingRoomGroups) {
      const engine::ScreenRect r = boundsOf(*tw, g);
      EXPECT_FALSE(overlap(r, door)) << shape << ": " << g.name << " " << describe(r) << " lies over the door "
                                     << describe(door);
    }
  }
}

// Each group keeps to its own edge: the head at the top left, the needs at the top
// centre, the wallet at the top right and the item bar at the bottom.
TEST(HudLayout, EachGroupKeepsToItsEdge) {
  for (glm::ivec2 screen : kShapes) {
    auto tw = kitchen(screen);
    std::string shape = std::to_string(screen.x) + "x" + std::to_string(screen.y);
    float margin = screen.y * 0.05f;
    engine::ScreenRect head = boundsOf(*tw, kGroups[0]), needs = boundsOf(*tw, kGroups[1]),
                       wallet = boundsOf(*tw, kGroups[2]), bar = boundsOf(*tw, kGroups[3]);
    EXPECT_LT(screen.y - head.max.y, margin) << shape;
    EXPECT_LT(head.min.x, margin) << shape;
    EXPECT_LT(screen.y - needs.max.y, margin) << shape;
    EXPECT_NEAR(needs.center().x, screen.x / 2.0f, screen.x * 0.1f) << shape;
    EXPECT_LT(screen.y - wallet.max.y, margin) << shape;
    EXPECT_LT(screen.x - wallet.max.x, margin) << shape;
    EXPECT_LT(bar.min.y, margin) << shape;
  }
}

// A window resized while the house is up is laid out as a game started at its new size:
// the canvas's scale, the buttons, the stretched backgrounds and the view through the
// door, on every shape in turn and back to where it began.
TEST(HudLayout, AResizedWindowIsLaidOutAsOneStartedAtThatSize) {
  auto resized = livingRoom({1280, 720});
  for (glm::ivec2 screen : {glm::ivec2{900, 675}, glm::ivec2{1600, 1000}, glm::ivec2{1024, 768}, glm::ivec2{2560, 1080},
                            glm::ivec2{1280, 720}}) {
    resized->world().setScreenSize(screen);
    resized->frames(1);
    auto started = livingRoom(screen);
    const std::string shape = std::to_string(screen.x) + "x" + std::to_string(screen.y);
    EXPECT_FLOAT_EQ(engine::canvasScaleFactor(resized->at("Canvas/MainUI")),
                    engine::canvasScaleFactor(started->at("Canvas/MainUI")))
        << shape;
    for (const Group& g : kLivingRoomGroups) {
      const engine::ScreenRect a = boundsOf(*resized, g), b = boundsOf(*started, g);
      EXPECT_TRUE(glm::all(glm::lessThan(glm::abs(a.min - b.min), glm::vec2(0.5f))) &&
                  glm::all(glm::lessThan(glm::abs(a.max - b.max), glm::vec2(0.5f))))
          << shape << ": " << g.name << " " << describe(a) << ", started so " << describe(b);
    }
    EXPECT_EQ(resized->at("Canvas/Photo/BG").rect().sizeDelta, started->at("Canvas/Photo/BG").rect().sizeDelta)
        << shape;
    const char* playRoom = "MainGame/AllGameObject/play_room";
    EXPECT_EQ(resized->at(playRoom).localScale(), started->at(playRoom).localScale()) << shape;
    const engine::ScreenRect a = doorOnScreen(*resized, screen), b = doorOnScreen(*started, screen);
    EXPECT_NEAR(a.min.x, b.min.x, 0.5f) << shape << ": the door " << describe(a) << ", started so " << describe(b);
    EXPECT_NEAR(a.max.x, b.max.x, 0.5f) << shape << ": the door " << describe(a) << ", started so " << describe(b);
  }
  EXPECT_TRUE(resized->world().errors().empty()) << resized->world().errors().front();
}

// The shop as it opens (its halves grow and slide in), with every button on it, the
// close button too, inside the window.
TEST(HudLayout, TheOpenShopAndItsCloseButtonStayInsideTheWindow) {
  for (glm::ivec2 screen : kShapes) {
    auto tw = livingRoom(screen);
    const std::string shape = std::to_string(screen.x) + "x" + std::to_string(screen.y);
    // Through the root itself: the pages belong to one of its parts.
    for (const std::function<void()>& open : std::vector<std::function<void()>>{
             [] { mp::GameRoot::inst->GoToFoodShop(); }, [] { mp::GameRoot::inst->GoToStoneShop(); }}) {
      open();
      tw->wait(1.0);
      for (const char* part : {"Shopping/Left", "Shopping/Right", "Shopping/Right/Close"}) {
        const engine::ScreenRect r = boundsOf(*tw, {part, {part}});
        EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= screen.x && r.max.y <= screen.y)
            << shape << ": " << part << " " << describe(r);
      }
    }
  }
}

// The rooms' own buttons (the gift box's countdown, the potions, the wardrobe) are drawn
// before the panels and so under them: an open panel hides them and takes the clicks.
TEST(HudLayout, TheRoomsButtonsLieUnderEveryPanel) {
  auto tw = livingRoom({1280, 720});
  for (const char* room : {"livingroom", "sleeproom", "playroom", "batheroom"}) {
    int roomAt = tw->at(std::string("Canvas/") + room).siblingIndex();
    for (const char* panel : {"TimeReward", "MagicCat", "Task", "Setting", "Shopping", "Fitting Room", "SignReward",
                              "Discount", "UnlockHint", "Rate", "SpecialOffer", "GotShow", "Hint"})
      EXPECT_LT(roomAt, tw->at(std::string("Canvas/") + panel).siblingIndex()) << room << " over " << panel;
  }
}

// The full-screen panels keep their backdrop's own size, which leaves bands of the house
// at 4:3 and 21:9; a dim under each covers the whole window, so nothing of the house shows
// undimmed beside them or takes a click.
TEST(HudLayout, FullScreenPanelsDimTheWholeWindow) {
  for (glm::ivec2 screen : kShapes) {
    auto tw = livingRoom(screen);
    const std::string shape = std::to_string(screen.x) + "x" + std::to_string(screen.y);
    for (const char* panel : {"Photo", "LittleGame", "Jigsaw", "MagicCat"}) {
      engine::Object& p = tw->at(std::string("Canvas/") + panel);
      p.setActive(true);
      const engine::ScreenRect r = boundsOf(*tw, {panel, {panel}});
      EXPECT_TRUE(r.min.x <= 0 && r.min.y <= 0 && r.max.x >= screen.x && r.max.y >= screen.y)
          << shape << ": " << panel << " covers only " << describe(r);
      p.setActive(false);
    }
  }
}

TEST(HudLayout, OpenPanelsStayInsideTheWindow) {
  for (glm::ivec2 screen : kShapes) {
    auto tw = kitchen(screen);
    std::string shape = std::to_string(screen.x) + "x" + std::to_string(screen.y);
    for (const char* panel :
         {"Task", "Setting", "SignReward", "MagicCat", "TimeReward", "Fitting Room", "Hint", "Rate"}) {
      engine::Object& p = tw->at(std::string("Canvas/") + panel);
      p.setActive(true);
      // A panel over the dimmed house is measured by its card.
      engine::Object* card = p.find("Card");
      engine::ScreenRect r = engine::screenRect(card ? *card : p);
      EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= screen.x && r.max.y <= screen.y)
          << shape << ": " << panel << " " << describe(r);
      EXPECT_NEAR(r.center().x, screen.x / 2.0f, 1.0f) << shape << ": " << panel;
      p.setActive(false);
    }
  }
}

}  // namespace
