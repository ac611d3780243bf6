// Text layout: UTF-8 decoding, one quad per character with the headless metrics,
// alignment, line breaks, and the mesh modifiers of the text's object.
#include "engine/ui/text.h"

#include "ui_fixture.h"

using namespace engine;
using uitest::UiTest;

namespace {

TEST(Utf8Test, DecodesCharactersAndReplacesMalformedBytes) {
  struct Case {
    std::string in;
    std::u32string out;
  } cases[] = {
      {"cat", U"cat"},
      {"\xE7\x8C\xAB", U"\u732B"},  // 猫
      {"a\xF0\x9F\x90\xB1"
       "b",
       U"a\U0001F431b"},  // four bytes
      {"\xC3\xA9", U"\u00E9"},
      {"\xFF"
       "a",
       U"\uFFFDa"},                             // not a lead byte
      {"\xE7\x8C", U"\uFFFD\uFFFD"},            // cut short
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong slash
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.in), c.out) << c.in;
}

class TextTest : public UiTest {
 protected:
  Text& text(const std::string& s, glm::vec2 size, int fontSize = 20) {
    Text& t = rect("text", {0, 0}, size).add<Text>();
    t.fontSize = fontSize;
    t.setText(s);
    return t;
  }
  static std::vector<float> xs(const std::vector<GlyphQuad>& q) {
    std::vector<float> out;
    for (auto& g : q) out.push_back(g.min.x);
    return out;
  }
};

TEST_F(TextTest, LatinIsHalfWideAndChineseFullWide) {
  Text& t = text("ab猫 c", {200, 100});
  const auto& q = t.layout();
  ASSERT_EQ(q.size(), 5u);
  EXPECT_EQ(xs(q), (std::vector<float>{0, 10, 20, 40, 50}));
  EXPECT_EQ(q[2].codepoint, U'\u732B');
  EXPECT_EQ(q[2].max - q[2].min, glm::vec2(20, 20));
  EXPECT_EQ(q[0].min.y, 80.0f);  // upper left: the first line hangs from the top
  EXPECT_FALSE(t.raycastTarget);
}

TEST_F(TextTest, AlignmentPlacesEachLine) {
  Text& t = text("abcd\nab", {200, 100});
  t.alignment = Text::Alignment::MiddleCenter;
  const auto& q = t.layout();
  ASSERT_EQ(q.size(), 6u);  // the line break has no quad
  EXPECT_EQ(xs(q), (std::vector<float>{80, 90, 100, 110, 90, 100}));
  EXPECT_EQ(q[0].min.y, 50.0f);
  EXPECT_EQ(q[4].min.y, 30.0f);
  t.alignment = Text::Alignment::LowerRight;
  EXPECT_EQ(t.layout()[5].max, glm::vec2(200, 20));
}

TEST_F(TextTest, LongLinesBreakAtBlanksOrBetweenChineseCharacters) {
  Text& t = text("aaa bbb", {50, 100});
  const auto& q = t.layout();
  ASSERT_EQ(q.size(), 7u);
  EXPECT_EQ(q[4].min, glm::vec2(0, 60));  // "bbb" starts the second line
  EXPECT_EQ(q[2].min.y, 80.0f);

  t.setText("猫猫猫猫");
  EXPECT_EQ(xs(t.layout()), (std::vector<float>{0, 20, 0, 20}));
  t.wrap = false;
  EXPECT_EQ(xs(t.layout()), (std::vector<float>{0, 20, 40, 60}));

  // A word longer than the line breaks where it must.
  t.setText("abcdefg");
  t.wrap = true;
  EXPECT_EQ(xs(t.layout()), (std::vector<float>{0, 10, 20, 30, 40, 0, 10}));
}

struct Shift : TextMeshModifier {
  float by;
  explicit Shift(float b) : by(b) {}
  void modifyGlyphs(std::vector<GlyphQuad>& g) override {
    for (auto& q : g) {
      q.min.x += by;
      q.max.x += by;
    }
  }
};

struct Double : TextMeshModifier {
  void modifyGlyphs(std::vector<GlyphQuad>& g) override {
    for (auto& q : g) q.min.x *= 2;
  }
};

TEST_F(TextTest, ModifiersRunInOrderOnACopyOfTheLayout) {
  Text& t = text("ab", {200, 100});
  Shift shift(5);
  Double twice;
  t.addModifier(shift);
  t.addModifier(twice);
  t.addModifier(shift);  // once only
  EXPECT_EQ(xs(t.layout()), (std::vector<float>{10, 30}));
  EXPECT_EQ(xs(t.layout()), (std::vector<float>{10, 30}));  // the base stays as laid out
  t.removeModifier(shift);
  EXPECT_EQ(xs(t.layout()), (std::vector<float>{0, 20}));
}

struct Monospace : GlyphMetrics {
  GlyphBox glyph(char32_t, int size, bool) const override { return {size * 1.0f, {1, 2}, {3, 4}}; }
  float lineHeight(int size) const override { return size * 2.0f; }
};

TEST_F(TextTest, InstalledMetricsDecideTheLayout) {
  Text& t = text("ab\nc", {200, 100}, 10);
  world.events().setGlyphMetrics(std::make_shared<Monospace>());
  const auto& q = t.layout();
  EXPECT_EQ(q[1].min, glm::vec2(11, 82));
  EXPECT_EQ(q[1].max, glm::vec2(14, 86));
  EXPECT_EQ(q[2].min, glm::vec2(1, 62));
  world.events().setGlyphMetrics(nullptr);  // back to the headless ones
  EXPECT_EQ(t.layout()[1].min, glm::vec2(5, 90));
}

}  // namespace
