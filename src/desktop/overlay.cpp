/*
 * Keeps the waiting notices and dialogs in two queues, shows the front of each, and appends them
 * to the frame's draw list. Everything is placed on a 1920x1080 canvas with its origin at the
 * bottom left, which layoutFor() fits into the screen. draw() and click() share that layout and
 * buttonRect(), so a button is hit exactly where it is drawn. update() retires notices, while
 * click() and back() retire dialogs and run the chosen action. Batches are appended from back to
 * front: pause, notice, then dialog.
 */
#include "desktop/overlay.h"

#include <algorithm>
#include <string_view>

namespace desktop {

namespace {

const glm::vec4 kInk{0.29f, 0.2f, 0.16f, 1.0f};
constexpr float kCardW = 900, kCardH = 480;

// Two triangles, with y upwards on the screen but v downwards in the picture: uv0 belongs to the
// top left corner and uv1 to the bottom right. A glyph of -1 means the quad shows no letter.
void addQuad(engine::UiBatch& b, glm::vec2 lo, glm::vec2 hi, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 c, int glyph) {
  engine::UiVertex bl{lo, {uv0.x, uv1.y}, c, glyph}, br{{hi.x, lo.y}, {uv1.x, uv1.y}, c, glyph};
  engine::UiVertex tr{hi, {uv1.x, uv0.y}, c, glyph}, tl{{lo.x, hi.y}, {uv0.x, uv0.y}, c, glyph};
  b.vertices.insert(b.vertices.end(), {bl, br, tr, bl, tr, tl});
}

bool closesText(char32_t cp) {
  for (char32_t c : std::u32string_view(U"，。、！？；：）」』》,.!?;:)")) {
    if (cp == c) return true;
  }
  return false;
}

}  // namespace

void Overlay::notice(std::string text, double seconds) { notices_.push_back({std::move(text), seconds}); }

void Overlay::dialog(std::string title, std::string body, std::vector<Button> buttons) {
  dialogs_.push_back({std::move(title), std::move(body), std::move(buttons)});
}

void Overlay::update(double dt) {
  // One notice at a time, each for its own while: stacked ones would cover the play button.
  if (notices_.empty()) return;
  // The waiting notices keep their full time until they reach the front.
  notices_.front().left -= dt;
  if (notices_.front().left <= 0) notices_.pop_front();
}

Overlay::Layout Overlay::layoutFor(glm::ivec2 screen) const {
  // The smaller ratio lets the whole canvas fit: 1600x1200 gives k = 0.833, a 1600x900 canvas with
  // 150 pixels left below and above.
  float k = std::min(screen.x / 1920.0f, screen.y / 1080.0f);
  return {k, glm::vec2((screen.x - 1920.0f * k) * 0.5f, (screen.y - 1080.0f * k) * 0.5f)};
}

glm::vec4 Overlay::buttonRect(const Dialog& d, size_t i) const {
  float n = static_cast<float>(d.buttons.size());
  // The row is centred on x = 960: two buttons take 300 + 40 + 300 = 640, so they start at 640 and
  // 980.
  float w = 300, gap = 40, total = n * w + (n - 1) * gap;
  float x = 960 - total * 0.5f + i * (w + gap);
  return {x, 540 - kCardH * 0.5f + 50, w, 100};
}

bool Overlay::click(glm::vec2 screen, glm::ivec2 size) {
  if (dialogs_.empty()) return false;
  Layout l = layoutFor(size);
  glm::vec2 p = (screen - l.origin) / l.scale;
  Dialog& d = dialogs_.front();
  for (size_t i = 0; i < d.buttons.size(); ++i) {
    glm::vec4 r = buttonRect(d, i);
    if (p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w) {
      // Copied because removing the card destroys its buttons, and removed before the call so that
      // an action opening another card finds this one gone.
      auto action = d.buttons[i].action;
      dialogs_.pop_front();
      if (action) action();
      return true;
    }
  }
  return true;  // a card with buttons takes every click until one is chosen
}

bool Overlay::back() {
  if (dialogs_.empty()) return false;
  // A card without buttons closes here with no action; click() swallows the clicks on it but never
  // closes it.
  auto action = dialogs_.front().buttons.empty() ? nullptr : dialogs_.front().buttons.back().action;
  dialogs_.pop_front();
  if (action) action();
  return true;
}

void Overlay::sprite(engine::DrawList& list, const Layout& l, const std::string& name, glm::vec4 r, glm::vec4 c,
                     float slice) const {
  engine::UiBatch b;
  b.texture.kind = name.empty() ? engine::UiTexture::Kind::None : engine::UiTexture::Kind::Sprite;
  b.texture.sprite = name;
  glm::vec2 lo = l.origin + glm::vec2(r.x, r.y) * l.scale, hi = lo + glm::vec2(r.z, r.w) * l.scale;
  if (slice <= 0) {
    addQuad(b, lo, hi, {0, 0}, {1, 1}, c, -1);
  } else {
    // The card pictures are 128 units wide with round corners of `slice`.
    float s = slice * l.scale, u = slice / 128.0f;
    // Nine quads: the corners keep their size while the edges and the middle stretch. A 1200x120
    // ribbon with slice 40 has columns of 40, 1120 and 40 units and rows of 40 each. A side
    // shorter than two slices would make the corners overlap.
    float xs[4] = {lo.x, lo.x + s, hi.x - s, hi.x}, ys[4] = {lo.y, lo.y + s, hi.y - s, hi.y};
    float us[4] = {0, u, 1 - u, 1}, vs[4] = {1, 1 - u, u, 0};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        addQuad(b, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j]}, c, -1);
  }
  list.ui.push_back(std::move(b));
}

// Measures in canvas units, before scaling, so the line breaks do not depend on the window's size.
Overlay::Lines Overlay::wrap(const std::string& s, float width, int size, bool bold) const {
  // Lines broken at blanks or between wide characters.
  Lines out;
  // lines and widths grow together, and there is at least one line, so back() is valid even for
  // empty text.
  out.lines.resize(1);
  out.widths.assign(1, 0.0f);
  auto& lines = out.lines;
  auto& widths = out.widths;
  for (char32_t cp : engine::decodeUtf8(s)) {
    if (cp == U'\n') {
      lines.emplace_back();
      widths.push_back(0);
      continue;
    }
    engine::GlyphBox g = metrics_.glyph(cp, size, bold);
    // A comma or a full stop never begins a line: it hangs at the end of the one before.
    if (widths.back() + g.advance > width && !lines.back().empty() && !closesText(cp)) {
      auto& line = lines.back();
      std::vector<std::pair<char32_t, engine::GlyphBox>> carry;
      // A narrow character may stand inside a word, so the word's beginning moves down with it:
      // "red apple" overflowing at the l leaves "red" and carries "app". Without a blank the word
      // is split here.
      if (!engine::isWideCodepoint(cp)) {
        auto blank = std::find_if(line.rbegin(), line.rend(), [](auto& e) { return e.first == U' '; });
        if (blank != line.rend()) {
          // base() points just past the blank, so the carry starts with the word and cut - 1
          // erases the blank too.
          auto cut = blank.base();
          carry.assign(cut, line.end());
          line.erase(cut - 1, line.end());
        }
      }
      // The line lost its blank and its carried letters, and text() centres by this width, so it
      // is summed again.
      float w = 0;
      for (auto& e : line) w += e.second.advance;
      widths.back() = w;
      lines.push_back(carry);
      float cw = 0;
      for (auto& e : carry) cw += e.second.advance;
      widths.push_back(cw);
    }
    lines.back().push_back({cp, g});
    widths.back() += g.advance;
  }
  return out;
}

void Overlay::text(engine::DrawList& list, const Layout& l, const std::string& s, glm::vec2 centre, float width,
                   int size, bool bold, glm::vec4 colour) const {
  Lines wrapped = wrap(s, width, size, bold);
  const auto& lines = wrapped.lines;
  const auto& widths = wrapped.widths;
  float lh = metrics_.lineHeight(size) * 1.1f;
  float top = centre.y + lh * lines.size() * 0.5f;
  engine::UiBatch b;
  b.texture.kind = engine::UiTexture::Kind::Glyphs;
  // Letters are asked for at their size on the screen, while their positions stay in canvas units
  // until the quad is made.
  int px = engine::glyphPixelSize(size, l.scale);
  for (size_t li = 0; li < lines.size(); ++li) {
    // With a line height of 40, lh is 44: two lines put top at centre + 44 and the bases at centre
    // + 2 and centre - 42.
    float pen = centre.x - widths[li] * 0.5f, base = top - lh * (li + 1) + (lh - metrics_.lineHeight(size)) * 0.5f;
    for (auto& [cp, g] : lines[li]) {
      if (cp != U' ' && g.size.x > 0) {
        glm::vec2 lo = glm::vec2(pen, base) + g.offset, hi = lo + g.size;
        // Taken before the push, so it is the index of the glyph added next.
        int index = static_cast<int>(b.glyphs.size());
        b.glyphs.push_back({cp, px, bold});
        addQuad(b, l.origin + lo * l.scale, l.origin + hi * l.scale, {0, 0}, {1, 1}, colour, index);
      }
      pen += g.advance;
    }
  }
  list.ui.push_back(std::move(b));
}

void Overlay::draw(engine::DrawList& list) const {
  Layout l = layoutFor(list.screen);
  if (!paused_.empty()) {
    engine::UiBatch dim;
    // Given in screen pixels, not canvas units, so the dimming also covers what lies outside the
    // canvas.
    addQuad(dim, {0, 0}, glm::vec2(list.screen), {0, 0}, {1, 1}, {0.15f, 0.1f, 0.08f, 0.3f}, -1);
    list.ui.push_back(std::move(dim));
    sprite(list, l, "Common/ribbon", {560, 480, 800, 120}, glm::vec4(1), 40);
    text(list, l, paused_, {960, 540}, 740, 36, true, kInk);
  }
  // At the bottom: the top edge holds the head, the needs and the wallet.
  if (!notices_.empty()) {
    const Notice& n = notices_.front();
    // Opaque until the last half second, then fading: 0.25 s left gives 0.5.
    float a = static_cast<float>(std::min(1.0, n.left / 0.5));
    // The ribbon grows with its words.
    float h = std::max(90.0f, wrap(n.text, 1120, 30, false).lines.size() * metrics_.lineHeight(30) * 1.1f + 40);
    float y = 24;
    sprite(list, l, "Common/ribbon", {360, y, 1200, h}, {1, 1, 1, a}, 40);
    // The width and letter size must equal those wrapped for h above, or the words would not fit
    // the ribbon.
    text(list, l, n.text, {960, y + h / 2}, 1120, 30, false, kInk * glm::vec4(1, 1, 1, a));
  }
  if (dialogs_.empty()) return;
  const Dialog& d = dialogs_.front();
  engine::UiBatch dim;
  addQuad(dim, {0, 0}, glm::vec2(list.screen), {0, 0}, {1, 1}, {0.15f, 0.1f, 0.08f, 0.45f}, -1);
  list.ui.push_back(std::move(dim));
  sprite(list, l, "Common/panel", {960 - kCardW / 2, 540 - kCardH / 2, kCardW, kCardH}, glm::vec4(1), 48);
  text(list, l, d.title, {960, 540 + kCardH / 2 - 70}, kCardW - 120, 44, true, kInk);
  text(list, l, d.body, {960, 560}, kCardW - 140, 32, false, kInk);
  for (size_t i = 0; i < d.buttons.size(); ++i) {
    glm::vec4 r = buttonRect(d, i);
    // The first of several buttons is highlighted; a single one stays plain.
    bool primary = i == 0 && d.buttons.size() > 1;
    sprite(list, l, primary ? "Common/button_green" : "Common/button_peach", r, glm::vec4(1), 40);
    text(list, l, d.buttons[i].label, {r.x + r.z / 2, r.y + r.w / 2 + 4}, r.z - 30, 36, true,
         primary ? glm::vec4(1) : kInk);
  }
}

}  // namespace desktop
