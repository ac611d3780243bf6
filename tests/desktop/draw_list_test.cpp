// The frame's draw list, built from the real scenes: what the start screen shows.
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "support/test_world.h"

namespace {

using engine::UiTexture;

// Builds draw lists from the loading scene, or from a small canvas made in code, and checks the
// batches in them: their pictures, screen bounds, opacity and clipping. A world is stepped at
// least one frame before its first list is built; UiFixture::list() does both, and boundsOf() then
// reduces a batch to the box round its vertices. countKind() adds up vertices rather than batches,
// and as a plain rectangle takes six, more than six means more than one rectangle.
size_t countKind(const engine::DrawList& list, UiTexture::Kind kind) {
  size_t n = 0;
  for (auto& b : list.ui)
    if (b.texture.kind == kind) n += b.vertices.size();
  return n;
}

TEST(DrawList, StartScreenShowsPicturesAndText) {
  testing_support::TestWorld tw;
  tw.loadScene("loading");
  tw.frames(2);
  engine::DrawList list = engine::buildDrawList(tw.world(), tw.world().events().glyphMetrics());
  EXPECT_GT(countKind(list, UiTexture::Kind::Sprite), 6u) << "the background and buttons are pictures";
  EXPECT_GT(countKind(list, UiTexture::Kind::Glyphs), 6u) << "the title is text";
  bool background = false;
  for (auto& b : list.ui)
    if (b.texture.sprite == "Start/background") background = true;
  EXPECT_TRUE(background);
  // Every vertex lies on or near the screen.
  for (auto& b : list.ui)
    for (auto& v : b.vertices) {
      // Wide limits round a screen of 1920 x 1080: things may hang over an edge, but a broken
      // position far away is caught.
      EXPECT_GT(v.pos.x, -4000.0f);
      EXPECT_LT(v.pos.x, 6000.0f);
    }
}

TEST(DrawList, HiddenBranchesAndClearGroupsDrawNothing) {
  testing_support::TestWorld tw;
  tw.loadScene("loading");
  tw.frames(1);
  auto& metrics = tw.world().events().glyphMetrics();
  size_t before = engine::buildDrawList(tw.world(), metrics).ui.size();
  // No frame runs between this and the next list, so hiding the root must show in the list at
  // once.
  tw.at("Canvas - Loading").setActive(false);
  engine::DrawList after = engine::buildDrawList(tw.world(), metrics);
  EXPECT_GT(before, 0u);
  EXPECT_TRUE(after.ui.empty());
}

TEST(NullRenderer, KeepsWhatItWasGiven) {
  testing_support::TestWorld tw;
  tw.loadScene("loading");
  tw.frames(1);
  engine::NullRenderer r(tw.world());
  r.drawFrame(engine::buildDrawList(tw.world(), tw.world().events().glyphMetrics()));
  EXPECT_EQ(r.framesDrawn, 1);
  EXPECT_GT(r.lastUiVertexCount, 0u);
  engine::PixelImage shot = r.readScreen();
  EXPECT_EQ(shot.width, 1920);
  // Four bytes a pixel, 8,294,400 in all, though this renderer has no window to read from.
  EXPECT_EQ(shot.rgba.size(), 1920u * 1080u * 4u);
}

}  // namespace

namespace {

// A canvas at scale 1 on a 1000 x 1000 screen, with one image built by code.
struct UiFixture {
  // The options have to be ready when the world is constructed, so a lambda called on the spot
  // fills them in.
  testing_support::TestWorld tw{[] {
    testing_support::TestWorldOptions o;
    o.screen = {1000, 1000};
    return o;
  }()};
  engine::Object* canvas = nullptr;
  // Without a parent the object goes under the canvas, which the constructor has made by then.
  engine::Object& add(const std::string& name, engine::Object* parent, glm::vec2 pos, glm::vec2 size) {
    engine::Object& o = tw.world().createObject(name, parent ? parent : canvas);
    o.makeRect();
    o.rect().anchoredPosition = pos;
    o.rect().sizeDelta = size;
    return o;
  }
  UiFixture() {
    canvas = &tw.world().createObject("Canvas");
    canvas->makeRect();
    canvas->add<engine::Canvas>();
  }
  // Runs a frame first so that changes made since the last list are taken in; each call therefore
  // moves the world on by one frame.
  engine::DrawList list() {
    tw.frames(1);
    return engine::buildDrawList(tw.world(), tw.world().events().glyphMetrics());
  }
};

struct Bounds {
  // Starts inside out, so the first vertex sets both corners. A batch without vertices leaves lo
  // above hi.
  glm::vec2 lo{1e9f}, hi{-1e9f};
};
Bounds boundsOf(const engine::UiBatch& b) {
  Bounds r;
  for (auto& v : b.vertices) {
    r.lo = glm::min(r.lo, v.pos);
    r.hi = glm::max(r.hi, v.pos);
  }
  return r;
}

TEST(DrawList, FilledImagesCoverTheirShare) {
  struct Case {
    engine::Image::FillMethod method;
    int origin;
    glm::vec2 lo, hi;  // expected screen bounds of a 200 x 100 image at the centre, 25 % filled
  };
  // The image spans x 400 to 600 and y 450 to 550, with y pointing up. A quarter is 50 wide or 25
  // high, taken from the left or bottom for origin 0 and from the right or top for origin 1.
  const Case cases[] = {
      {engine::Image::FillMethod::Horizontal, 0, {400, 450}, {450, 550}},
      {engine::Image::FillMethod::Horizontal, 1, {550, 450}, {600, 550}},
      {engine::Image::FillMethod::Vertical, 0, {400, 450}, {600, 475}},
      {engine::Image::FillMethod::Vertical, 1, {400, 525}, {600, 550}},
  };
  for (const auto& c : cases) {
    // A new world for each case, so the list holds this one image and nothing of the case before.
    UiFixture f;
    auto& img = f.add("bar", nullptr, {0, 0}, {200, 100}).add<engine::Image>();
    img.type = engine::Image::Type::Filled;
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.setFillAmount(0.25f);
    auto list = f.list();
    ASSERT_EQ(list.ui.size(), 1u);
    Bounds b = boundsOf(list.ui[0]);
    EXPECT_NEAR(b.lo.x, c.lo.x, 0.5f);
    EXPECT_NEAR(b.lo.y, c.lo.y, 0.5f);
    EXPECT_NEAR(b.hi.x, c.hi.x, 0.5f);
    EXPECT_NEAR(b.hi.y, c.hi.y, 0.5f);
  }
  // Radial: a quarter from the bottom sweeps clockwise to the left edge.
  UiFixture f;
  auto& img = f.add("dial", nullptr, {0, 0}, {100, 100}).add<engine::Image>();
  img.type = engine::Image::Type::Filled;
  img.fillMethod = engine::Image::FillMethod::Radial;
  img.setFillAmount(0.25f);
  Bounds b = boundsOf(f.list().ui[0]);
  // The dial spans 450 to 550 both ways, so the quarter from bottom to left is its lower left
  // part, 450 to 500.
  EXPECT_NEAR(b.lo.x, 450.0f, 0.5f);
  EXPECT_NEAR(b.hi.x, 500.0f, 0.5f);
  EXPECT_NEAR(b.lo.y, 450.0f, 0.5f);
  EXPECT_NEAR(b.hi.y, 500.0f, 0.5f);
  img.setFillAmount(0.0f);
  // An empty fill may leave out the batch or keep one without vertices; both draw nothing.
  EXPECT_TRUE(f.list().ui.empty() || f.list().ui[0].vertices.empty());
}

TEST(DrawList, OpacityGroupsFadeAndMasksClip) {
  UiFixture f;
  engine::Object& panel = f.add("panel", nullptr, {0, 0}, {300, 300});
  panel.add<engine::CanvasGroup>().alpha = 0.5f;
  panel.add<engine::RectMask2D>();
  auto& img = f.add("wide", &panel, {0, 0}, {800, 50}).add<engine::Image>();
  img.color = {1, 1, 1, 0.8f};
  auto list = f.list();
  ASSERT_EQ(list.ui.size(), 1u);
  // The group's opacity multiplies the image's own: 0.5 x 0.8 = 0.4.
  EXPECT_NEAR(list.ui[0].vertices[0].color.a, 0.4f, 1e-4f);
  ASSERT_TRUE(list.ui[0].clip.has_value());
  // The panel is 300 wide round x = 500, so it clips at 350 and 650, while the image reaches from
  // 100 to 900.
  EXPECT_NEAR(list.ui[0].clip->min.x, 350.0f, 0.5f);
  EXPECT_NEAR(list.ui[0].clip->max.x, 650.0f, 0.5f);
  // A group at zero draws nothing below it.
  panel.require<engine::CanvasGroup>().alpha = 0.0f;
  EXPECT_TRUE(f.list().ui.empty());
}

TEST(DrawList, PicturesWithoutRecipesAreNamedAndStretchAsCards) {
  UiFixture f;
  auto& img = f.add("mystery", nullptr, {0, 0}, {400, 100}).add<engine::Image>();
  img.setSprite("No/such/picture");
  f.tw.world().clearErrors();
  auto list = f.list();
  ASSERT_EQ(list.missingSprites.size(), 1u);
  EXPECT_EQ(list.missingSprites[0], "No/such/picture");
  // Nine pieces, so the card keeps its round corners.
  EXPECT_EQ(list.ui[0].vertices.size(), 9u * 6u);
}

}  // namespace
