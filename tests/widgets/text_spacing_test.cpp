// Letter spacing moves each character's quad by its index times the spacing.
#include "widgets/text_spacing.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "support/test_world.h"

namespace {

TEST(TextSpacing, ThirdCharacterMovesByTwoSpacingsFirstStays) {
  testing_support::TestWorld tw;
  auto& o = tw.world().createObject("Label");
  o.makeRect();
  o.rect().sizeDelta = {600, 100};
  auto& text = o.add<engine::Text>();
  text.fontSize = 40;
  text.setText("abcd");
  engine::HeadlessGlyphMetrics metrics;
  // Measured before the spacing component is added, so these quads are the unspaced reference for
  // every case below.
  const auto base = text.baseLayout(metrics, {600, 100});
  ASSERT_EQ(base.size(), 4u);

  auto& spacing = o.add<mp::TextSpacing>();
  struct Case {
    float spacing;
    size_t index;
    float moved;
  };
  // The expected shift is index times spacing: index 2 at 7.5 gives 15, while index 0 stays put at
  // a spacing of 1.
  for (const Case& c : {Case{1, 0, 0}, Case{1, 2, 2}, Case{1, 3, 3}, Case{7.5f, 2, 15}}) {
    spacing._textSpacing = c.spacing;
    const auto laid = text.layout(metrics, {600, 100});
    ASSERT_EQ(laid.size(), 4u);
    EXPECT_FLOAT_EQ(laid[c.index].min.x, base[c.index].min.x + c.moved) << "spacing " << c.spacing;
    EXPECT_FLOAT_EQ(laid[c.index].max.x, base[c.index].max.x + c.moved);
    EXPECT_FLOAT_EQ(laid[c.index].min.y, base[c.index].min.y);
  }
}

TEST(TextSpacing, DisabledOrEmptyLeavesTheMeshAlone) {
  testing_support::TestWorld tw;
  auto& o = tw.world().createObject("Label");
  o.makeRect();
  auto& text = o.add<engine::Text>();
  auto& spacing = o.add<mp::TextSpacing>();
  std::vector<engine::GlyphQuad> none;
  // With no quads there is nothing to index, and the call must not add any.
  spacing.ModifyMesh(none);
  EXPECT_TRUE(none.empty());

  std::vector<engine::GlyphQuad> quads(3);
  spacing.setEnabled(false);
  spacing.ModifyMesh(quads);
  EXPECT_EQ(quads[2].min.x, 0.0f);
  spacing.setEnabled(true);
  // The spacing was never set here, so a shift of 2 at index 2 also pins the default spacing to 1.
  spacing.ModifyMesh(quads);
  EXPECT_EQ(quads[2].min.x, 2.0f);

  o.setActive(false);
  // Fresh quads are needed because the earlier call already moved the others in place.
  std::vector<engine::GlyphQuad> more(3);
  spacing.ModifyMesh(more);
  EXPECT_EQ(more[2].min.x, 0.0f);
  // Disabling, re-enabling and deactivating must leave exactly one registered modifier, not a
  // duplicate or none.
  EXPECT_EQ(text.modifierCount(), 1u);
}

}  // namespace
