// Rect layout: scale factor, anchors, pivots, scale and turn, screen conversions,
// opacity and clipping.
#include <glm/gtc/quaternion.hpp>

#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

using namespace engine;
using uitest::UiTest;

namespace {

// Places rects on a canvas and compares the pixels they cover with sums done by hand; y grows
// upwards from the lower left. Each test builds objects with the fixture's rect(), changes
// anchors, scale or turn, and reads the result back through screenRect or a conversion. No frame
// is stepped in between, so the queries must reflect a change at once. LargeScreenLayoutTest
// doubles the screen, because at the reference size pixels and canvas units are equal and a
// missing scale would go unnoticed.
void expectRect(const ScreenRect& r, glm::vec2 min, glm::vec2 max) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f);
  EXPECT_NEAR(r.min.y, min.y, 1e-3f);
  EXPECT_NEAR(r.max.x, max.x, 1e-3f);
  EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

TEST(CanvasScalerTest, BlendsWidthAndHeightRatiosInLogSpace) {
  // A match of 0 takes the width ratio, 1 the height ratio. At 1920x540 these are 1 and 0.5, and
  // halfway between their logarithms gives 2^-0.5 = 0.7071, where a plain average would give 0.75.
  struct Case {
    glm::vec2 screen;
    float match;
    float expected;
  } cases[] = {
      {{1920, 1080}, 0.0f, 1.0f},  {{3840, 2160}, 0.5f, 2.0f},       {{1920, 540}, 0.0f, 1.0f},
      {{1920, 540}, 1.0f, 0.5f},   {{1920, 540}, 0.5f, 0.70710677f}, {{2400, 1080}, 1.0f, 1.0f},
      {{2400, 1080}, 0.0f, 1.25f},
  };
  CanvasScaler s;
  for (const Case& c : cases) {
    s.matchWidthOrHeight = c.match;
    EXPECT_NEAR(s.scaleFactorFor(c.screen), c.expected, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
  // In this mode the screen size plays no part.
  s.mode = CanvasScaler::Mode::ConstantPixelSize;
  s.scaleFactor = 1.5f;
  EXPECT_FLOAT_EQ(s.scaleFactorFor({800, 600}), 1.5f);
}

class LayoutTest : public UiTest {};

TEST_F(LayoutTest, AnchorsPivotAndPositionPlaceTheRect) {
  Object& centred = rect("centred", {0, 0}, {200, 100});
  expectRect(screenRect(centred), {860, 490}, {1060, 590});

  Object& corner = rect("corner", {10, 20}, {100, 50});
  corner.rect().anchorMin = corner.rect().anchorMax = glm::vec2(0.0f);
  corner.rect().pivot = glm::vec2(0.0f);
  expectRect(screenRect(corner), {10, 20}, {110, 70});

  // With spread anchors sizeDelta is added to the anchored span: 1920 - 20 by 1080 - 40, still
  // centred, leaves margins of 10 and 20.
  Object& stretched = rect("stretched", {0, 0}, {-20, -40});
  stretched.rect().anchorMin = glm::vec2(0.0f);
  stretched.rect().anchorMax = glm::vec2(1.0f);
  expectRect(screenRect(stretched), {10, 20}, {1910, 1060});

  // A child anchored to its parent's top right corner, pivot at its own top right.
  Object& child = rect("child", {-5, -5}, {40, 30}, &centred);
  // The parent's top right is (1060, 590), so the child's pivot, its own maximum corner, lands on
  // (1055, 585).
  child.rect().anchorMin = child.rect().anchorMax = glm::vec2(1.0f);
  child.rect().pivot = glm::vec2(1.0f);
  expectRect(screenRect(child), {1015, 555}, {1055, 585});

  // The transform's local position moves a rect as well (tweens and game code use it).
  centred.localPosition() = glm::vec3(100, -50, 0);
  expectRect(screenRect(centred), {960, 440}, {1160, 540});
}

TEST_F(LayoutTest, ScaleAndTurnApplyAroundThePivot) {
  Object& parent = rect("parent", {0, 0}, {200, 100});
  parent.localScale() = glm::vec3(2, 2, 1);
  // The parent's scale reaches both offset and size: 50 becomes 100, putting the centre at x =
  // 1060, and 20 becomes 40.
  Object& child = rect("child", {50, 0}, {20, 20}, &parent);
  expectRect(screenRect(parent), {760, 440}, {1160, 640});
  expectRect(screenRect(child), {1040, 520}, {1080, 560});

  Object& bar = rect("bar", {0, 0}, {200, 20});
  bar.localRotation() = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  // After a quarter turn the long side is vertical, so a point 90 above the centre hits and one 90
  // to the side misses.
  EXPECT_TRUE(rectContains(bar, at({0, 90})));
  EXPECT_FALSE(rectContains(bar, at({90, 0})));
  expectRect(screenRect(bar), {950, 440}, {970, 640});

  // A card turned halfway about y is seen half as wide.
  Object& card = rect("card", {0, 0}, {100, 100});
  // cos 60° is 0.5, so 100 units of width cover 50 pixels.
  card.localRotation() = glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 1, 0));
  expectRect(screenRect(card), {935, 490}, {985, 590});
}

class LargeScreenLayoutTest : public UiTest {
 protected:
  LargeScreenLayoutTest() : UiTest({3840, 2160}) {}
};

TEST_F(LargeScreenLayoutTest, CanvasUnitsScaleToPixels) {
  Object& r = rect("r", {100, 0}, {200, 100});
  expectRect(screenRect(r), {1920 + 200 - 200, 1080 - 100}, {1920 + 200 + 200, 1080 + 100});
  EXPECT_FLOAT_EQ(canvasScaleFactor(r), 2.0f);
  glm::vec2 c = screenToCanvas(r, {1000, 500});
  EXPECT_EQ(c, glm::vec2(500, 250));
  EXPECT_EQ(canvasToScreen(r, c), glm::vec2(1000, 500));
  // The rect's centre is at (2120, 1080); 40 and 20 pixels away from it are 20 and 10 local units
  // at factor 2.
  glm::vec2 local = screenToLocal(r, {2120 + 40, 1080 + 20});
  EXPECT_NEAR(local.x, 20.0f, 1e-3f);
  EXPECT_NEAR(local.y, 10.0f, 1e-3f);
}

TEST_F(LayoutTest, SetScreenPositionPutsThePivotOnThePoint) {
  Object& parent = rect("parent", {-300, 100}, {400, 400});
  parent.localScale() = glm::vec3(0.5f, 0.5f, 1);
  Object& piece = rect("piece", {0, 0}, {50, 50}, &parent);
  // The parent's centre is at (660, 640) and its scale is 0.5, so the target lies (1080, -680)
  // parent units away. The anchored position has to supply that less the (7, 3) held here.
  piece.localPosition() = glm::vec3(7, 3, 0);
  setScreenPosition(piece, {1200, 300});
  glm::vec2 p = screenPosition(piece);
  EXPECT_NEAR(p.x, 1200.0f, 1e-3f);
  EXPECT_NEAR(p.y, 300.0f, 1e-3f);
  EXPECT_EQ(piece.localPosition(), glm::vec3(7, 3, 0));  // the anchored position moved
}

TEST_F(LayoutTest, OpacityGroupsMultiplyAndMasksClip) {
  Object& panel = rect("panel", {0, 0}, {400, 300});
  panel.add<CanvasGroup>().alpha = 0.5f;
  Object& inner = rect("inner", {0, 0}, {100, 100}, &panel);
  inner.add<CanvasGroup>().alpha = 0.5f;
  Object& leaf = rect("leaf", {0, 0}, {10, 10}, &inner);
  EXPECT_FLOAT_EQ(effectiveAlpha(leaf), 0.25f);
  // This cuts the chain at inner: its own 0.5 still counts, the panel's no longer does.
  inner.get<CanvasGroup>()->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(effectiveAlpha(leaf), 0.5f);
  EXPECT_FALSE(clipRect(leaf).has_value());

  panel.add<Mask>();
  // Wider than the panel but much lower, which shows that the clip is the mask's whole rect and
  // not its overlap with the clipped object.
  Object& wide = rect("wide", {0, 0}, {1000, 10}, &panel);
  auto clip = clipRect(wide);
  ASSERT_TRUE(clip.has_value());
  expectRect(*clip, {760, 390}, {1160, 690});
  EXPECT_FALSE(clipRect(panel).has_value());  // a mask clips what is under it, not itself
}

}  // namespace
