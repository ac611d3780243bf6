// The frame's draw list, built from the real scenes: what the start screen shows.
#include <gtest/gtest.h>

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "support/test_world.h"

namespace {

using engine::UiTexture;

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
  EXPECT_EQ(shot.rgba.size(), 1920u * 1080u * 4u);
}

}  // namespace
