// Interface text: a UTF-8 string laid out into one quad per character by a glyph
// metrics provider, then passed through the mesh modifiers of its object (letter
// spacing) before the renderer draws it.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphic.h"

namespace engine {

// The codepoints of a UTF-8 string; a malformed sequence becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);

struct GlyphBox {
  float advance = 0.0f;    // how far the pen moves
  glm::vec2 offset{0.0f};  // the quad's bottom left from the pen at the bottom of the line
  glm::vec2 size{0.0f};    // the quad's size
};

// How big characters are. The headless default sizes Latin characters at half the font
// size and CJK characters at the full size; the desktop installs its font's metrics.
class GlyphMetrics {
 public:
  GlyphMetrics();
  virtual ~GlyphMetrics() = default;
  // Different for every metrics object ever made, so a layout made with metrics that
  // are gone is never taken for one made with their successor at the same address.
  uint64_t id() const { return id_; }
  virtual GlyphBox glyph(char32_t codepoint, int fontSize, bool bold) const = 0;
  virtual float lineHeight(int fontSize) const = 0;

 private:
  uint64_t id_;
};

class HeadlessGlyphMetrics : public GlyphMetrics {
 public:
  GlyphBox glyph(char32_t codepoint, int fontSize, bool bold) const override;
  float lineHeight(int fontSize) const override { return static_cast<float>(fontSize); }
};

bool isWideCodepoint(char32_t c);

// One character's quad in the rect's local space: canvas units from the rect's bottom
// left corner.
struct GlyphQuad {
  char32_t codepoint = 0;
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec4 color{1.0f};
};

// A component that reshapes a text's quads; it registers itself with the Text of its
// object and is called each time the text is laid out.
class TextMeshModifier {
 public:
  virtual ~TextMeshModifier() = default;
  virtual void modifyGlyphs(std::vector<GlyphQuad>& glyphs) = 0;
};

class Text : public Graphic {
  MP_COMPONENT(Text)
 public:
  enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };
  Text() { raycastTarget = false; }
  void configure(const Fields& f) override;
  void onDestroy() override;

  const std::string& text() const { return text_; }
  void setText(std::string text);

  // The quads to draw, laid out with the world's glyph metrics and modified by the
  // registered modifiers. Valid until the next call.
  const std::vector<GlyphQuad>& layout();
  const std::vector<GlyphQuad>& layout(const GlyphMetrics& metrics, glm::vec2 rectSize);
  // The quads before the modifiers ran.
  const std::vector<GlyphQuad>& baseLayout(const GlyphMetrics& metrics, glm::vec2 rectSize);

  void addModifier(TextMeshModifier& modifier);
  void removeModifier(TextMeshModifier& modifier);
  size_t modifierCount() const { return modifiers_.size(); }

  int fontSize = 14;
  Alignment alignment = Alignment::UpperLeft;
  bool bold = false;
  bool wrap = true;  // break lines that are wider than the rect
  float lineSpacing = 1.0f;
  std::string font;  // the renderer's font name; empty for its default
  // A soft rim around every letter (transparent: none), so a text reads on any
  // background; it fades with the text.
  glm::vec4 outline{0.0f};
  float outlineWidth = 2.0f;  // canvas units

 private:
  std::string text_;
  std::vector<GlyphQuad> base_, modified_;
  // What the cached base layout was made from.
  std::string cachedText_;
  int cachedSize_ = -1;
  Alignment cachedAlign_ = Alignment::UpperLeft;
  bool cachedBold_ = false, cachedWrap_ = true;
  float cachedSpacing_ = 0;
  glm::vec4 cachedColor_{-1.0f};
  glm::vec2 cachedRect_{-1.0f};
  uint64_t cachedMetrics_ = 0;
  std::vector<TextMeshModifier*> modifiers_;
};

}  // namespace engine
