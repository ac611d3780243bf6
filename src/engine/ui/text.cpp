/*
 * Decodes UTF-8 and places one quad per character, broken into lines and aligned in a rect.
 * baseLayout walks the codepoints once, recording each glyph's pen position within its line, and
 * adds the line's own position only when all lines are known, since alignment needs their widths
 * and number. Its result is cached until an input changes. layout then runs the modifiers on a
 * copy, so the cached quads stay unmodified.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <atomic>

#include "engine/core/fields.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_layout.h"

namespace engine {

MP_REGISTER_COMPONENT(Text)

std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length; a stray continuation byte gives 0 and is
    // malformed. The bytes E4 BD A0 have length 3: the lead leaves 0x4, the next makes 0x13D and
    // the last 0x4F60.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = len > 0 && i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 0x2) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are not characters.
    static constexpr char32_t kMinForLength[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (ok && (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(0xFFFD);
      // Only one byte is skipped, so a broken sequence does not swallow a good character after it:
      // E4 41 gives U+FFFD and then A.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

bool isWideCodepoint(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

GlyphMetrics::GlyphMetrics() {
  static std::atomic<uint64_t> next{0};
  // Ids start at 1, so the 0 in a new Text's cachedMetrics_ matches no provider and its first
  // layout is always computed.
  id_ = ++next;
}

GlyphBox HeadlessGlyphMetrics::glyph(char32_t codepoint, int fontSize, bool) const {
  float size = static_cast<float>(fontSize);
  float advance = isWideCodepoint(codepoint) ? size : 0.5f * size;
  return {advance, {0.0f, 0.0f}, {advance, size}};
}

namespace {
Text::Alignment parseAlignment(const Fields& f) {
  static const char* kNames[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                 "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
  std::string a = f.get("alignment", std::string("UpperLeft"));
  // The index is cast straight to the enum, so kNames must keep the order of Text::Alignment.
  for (int i = 0; i < 9; ++i)
    if (a == kNames[i]) return static_cast<Text::Alignment>(i);
  f.fail("alignment",
         "must be one of UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, "
         "LowerLeft, LowerCenter, LowerRight");
}
}  // namespace

void Text::configure(const Fields& f) {
  configureGraphic(f);
  text_ = f.get("text", text_);
  fontSize = f.get("fontSize", fontSize);
  if (fontSize <= 0) f.fail("fontSize", "must be positive");
  alignment = parseAlignment(f);
  bold = f.get("bold", bold);
  wrap = f.get("wrap", wrap);
  lineSpacing = f.get("lineSpacing", lineSpacing);
  font = f.get("font", font);
  outline = f.get("outline", outline);
  outlineWidth = f.get("outlineWidth", outlineWidth);
  if (outlineWidth < 0) f.fail("outlineWidth", "must not be negative");
}

void Text::onDestroy() { modifiers_.clear(); }

void Text::setText(std::string text) { text_ = std::move(text); }

void Text::addModifier(TextMeshModifier& m) {
  // A modifier listed twice would reshape the same quads twice in one layout.
  if (std::find(modifiers_.begin(), modifiers_.end(), &m) == modifiers_.end()) modifiers_.push_back(&m);
}

void Text::removeModifier(TextMeshModifier& m) { std::erase(modifiers_, &m); }

const std::vector<GlyphQuad>& Text::baseLayout(const GlyphMetrics& metrics, glm::vec2 rect) {
  // Whatever the layout below reads from the text must be compared here and copied below, or a
  // change to it would return old quads. Modifiers are left out because they run after the cache.
  if (text_ == cachedText_ && fontSize == cachedSize_ && alignment == cachedAlign_ && bold == cachedBold_ &&
      wrap == cachedWrap_ && lineSpacing == cachedSpacing_ && color == cachedColor_ && rect == cachedRect_ &&
      metrics.id() == cachedMetrics_)
    return base_;
  cachedText_ = text_;
  cachedSize_ = fontSize;
  cachedAlign_ = alignment;
  cachedBold_ = bold;
  cachedWrap_ = wrap;
  cachedSpacing_ = lineSpacing;
  cachedColor_ = color;
  cachedRect_ = rect;
  cachedMetrics_ = metrics.id();

  base_.clear();
  struct Line {
    size_t first = 0, end = 0;
    float width = 0;
  };
  std::vector<Line> lines(1);
  std::vector<float> pens;      // each glyph's pen position within its line
  std::vector<float> advances;  // and its advance
  float pen = 0;
  // A break may come after a blank (which then hangs off the line) or either side of a
  // wide character.
  size_t breakAt = 0;  // glyphs from here move down; 0: no break in this line yet
  float breakPen = 0;
  // A rect without width would put every glyph on its own line, so it does not wrap at all.
  bool wrapping = wrap && rect.x > 0;

  auto lineWidth = [&](size_t first, size_t end) {
    float w = 0;
    // Blanks do not widen a line, so a trailing one does not shift centred or right-aligned text.
    for (size_t i = first; i < end; ++i)
      if (base_[i].codepoint != U' ') w = std::max(w, pens[i] + advances[i]);
    return w;
  };
  auto endLine = [&](size_t end) {
    // The end is set before the new line is pushed, because back() then means the new line. Glyphs
    // already placed from end onwards belong to that new line.
    lines.back().end = end;
    lines.back().width = lineWidth(lines.back().first, end);
    lines.push_back({end, end, 0});
    breakAt = 0;
  };

  for (char32_t cp : decodeUtf8(text_)) {
    if (cp == U'\n') {
      endLine(base_.size());
      pen = 0;
      continue;
    }
    if (cp == U'\r') continue;
    GlyphBox box = metrics.glyph(cp, fontSize, bold);
    size_t lineFirst = lines.back().first;
    bool wide = isWideCodepoint(cp);
    if (wide && base_.size() > lineFirst) {
      breakAt = base_.size();
      breakPen = pen;
    }
    // A line keeps at least one glyph, so one wider than the rect is still placed. The small
    // margin keeps rounding errors from breaking a line that fits exactly.
    if (wrapping && cp != U' ' && base_.size() > lineFirst && pen + box.advance > rect.x + 1e-4f) {
      // With 5-unit advances and a width of 30, "ab cdef" overflows at f, whose pen is 30. The
      // break after the blank has breakAt 3 and breakPen 15, so c, d and e move to 0, 5 and 10 on
      // the next line and f follows at 15.
      if (breakAt > lineFirst && breakAt <= base_.size()) {
        size_t moved = breakAt;
        endLine(moved);
        for (size_t i = moved; i < base_.size(); ++i) pens[i] -= breakPen;
        pen -= breakPen;
      } else {
        // Without a break point the word itself is split, and the current glyph starts the next
        // line.
        endLine(base_.size());
        pen = 0;
      }
    }
    GlyphQuad q;
    q.codepoint = cp;
    // Positions within the line come later; keep the glyph's own offset for now.
    q.min = box.offset;
    q.max = box.offset + box.size;
    q.color = color;
    base_.push_back(q);
    pens.push_back(pen);
    advances.push_back(box.advance);
    pen += box.advance;
    if (cp == U' ' || wide) {
      breakAt = base_.size();
      breakPen = pen;
    }
  }
  lines.back().end = base_.size();
  lines.back().width = lineWidth(lines.back().first, base_.size());

  float lineH = metrics.lineHeight(fontSize) * lineSpacing;
  float total = lineH * static_cast<float>(lines.size());
  // The enum runs row by row in threes: MiddleRight is 5, which gives column 2 and row 1.
  int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  // Y grows upwards and top is the upper edge of the first line. Two lines of 20 centred in a
  // height of 100 give top 70 and line bottoms at 50 and 30; for the lower row, top equals total,
  // so the last line rests on 0.
  float top = row == 0 ? rect.y : row == 1 ? (rect.y + total) * 0.5f : total;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    float x = col == 0 ? 0.0f : col == 1 ? (rect.x - l.width) * 0.5f : rect.x - l.width;
    float y = top - lineH * static_cast<float>(li + 1);
    for (size_t i = l.first; i < l.end; ++i) {
      base_[i].min += glm::vec2(x + pens[i], y);
      base_[i].max += glm::vec2(x + pens[i], y);
    }
  }
  return base_;
}

const std::vector<GlyphQuad>& Text::layout(const GlyphMetrics& metrics, glm::vec2 rectSize) {
  const auto& base = baseLayout(metrics, rectSize);
  if (modifiers_.empty()) return base;
  // Modifiers change quads in place, so they get a fresh copy each time; on base_ itself their
  // changes would add up with every call. They run in the order they were added, each seeing the
  // work of those before it.
  modified_.assign(base.begin(), base.end());
  for (TextMeshModifier* m : modifiers_) m->modifyGlyphs(modified_);
  return modified_;
}

const std::vector<GlyphQuad>& Text::layout() {
  return layout(world().events().glyphMetrics(), layoutOf(object()).size);
}

}  // namespace engine
