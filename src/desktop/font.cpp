/*
 * Turns characters and lines of text into metrics and alpha masks through SDL_ttf. Font holds at
 * most one open face per weight and resizes it on demand, so its measuring and drawing methods
 * hold the lock from choosing the size until they are done with the face. FontGlyphMetrics
 * measures each glyph once at a reference size and scales the result, while FontTextRasterizer
 * draws whole labels through the same Font. Both keep a reference to the Font, which must outlive
 * them.
 */
#include "desktop/font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace desktop {

namespace {

// Takes over the surface and frees it on each path, so callers must not use it afterwards. A null
// surface gives an empty mask.
engine::AlphaMask fromSurface(SDL_Surface* s, SDL_Rect crop) {
  engine::AlphaMask m;
  if (!s) return m;
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!conv) return m;
  // The corner is clamped before the size, so the room left for width and height is never negative
  // and no read leaves the surface.
  crop.x = std::clamp(crop.x, 0, conv->w);
  crop.y = std::clamp(crop.y, 0, conv->h);
  crop.w = std::clamp(crop.w, 0, conv->w - crop.x);
  crop.h = std::clamp(crop.h, 0, conv->h - crop.y);
  m.width = crop.w;
  m.height = crop.h;
  m.alpha.resize(static_cast<size_t>(m.width) * m.height);
  SDL_LockSurface(conv);
  for (int y = 0; y < m.height; ++y) {
    // Rows are found by pitch, in bytes, because a row may be padded beyond its pixels.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) +
                                                            static_cast<size_t>(y + crop.y) * conv->pitch);
    // The text is drawn in white, so the coverage is all in alpha, the top 8 bits of an ARGB8888
    // pixel.
    for (int x = 0; x < m.width; ++x) m.alpha[static_cast<size_t>(y) * m.width + x] = row[x + crop.x] >> 24;
  }
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
  return m;
}

}  // namespace

std::filesystem::path Font::defaultFile() {
  if (const char* f = std::getenv("MEADOWPURRS_FONT"); f && *f) return f;
  return builtInFile();
}

std::filesystem::path Font::builtInFile() { return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"; }

Font::Font(const std::filesystem::path& file) {
  // Tried as a plain file first, so a missing font gets a message that says how to fix it.
  std::ifstream in(file, std::ios::binary);
  if (!in)
    throw engine::EngineError("font " + file.string() +
                              " cannot be read; install fonts-wqy-microhei or set MEADOWPURRS_FONT");
  file_ = file;
  if (!TTF_WasInit() && TTF_Init() != 0) throw engine::EngineError(std::string("SDL_ttf: ") + TTF_GetError());
  // Opening the regular face now shows that the file is a font; it needs file_ and a started
  // SDL_ttf. The 32 is only a first size.
  if (!sized(32, false))
    throw engine::EngineError("font " + file.string() + " is not a font SDL_ttf reads: " + TTF_GetError());
}

Font::~Font() {
  for (auto& [k, f] : fonts_) TTF_CloseFont(f.font);
}

// The caller must hold the lock, except in the constructor. The face keeps this size only until
// the next request for the same weight, so it must be used before the lock is released.
TTF_Font* Font::sized(int px, bool bold) {
  px = std::clamp(px, 2, 512);
  // One face per weight, resized as needed: opening a face costs far more than resizing it.
  auto it = fonts_.find(bold);
  if (it == fonts_.end()) {
    // Read from the file as glyphs are needed, rather than holding all of it in memory.
    TTF_Font* f = TTF_OpenFont(file_.c_str(), px);
    // A failed open is not stored, so the next request tries again.
    if (!f) return nullptr;
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    it = fonts_.emplace(bold, Face{f, px}).first;
  } else if (it->second.size != px) {
    if (TTF_SetFontSize(it->second.font, px) != 0) return nullptr;
    // Recorded only after the resize succeeded, so a failure is not mistaken for the new size
    // later.
    it->second.size = px;
  }
  return it->second.font;
}

engine::GlyphBox Font::glyphBox(char32_t cp, int px, bool bold) {
  std::lock_guard lock(mutex_);
  engine::GlyphBox b;
  TTF_Font* f = sized(px, bold);
  if (!f) return b;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
  if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) return b;
  b.advance = static_cast<float>(adv);
  // SDL_ttf measures from the baseline and gives the descent as a negative number. Subtracting it
  // measures from the bottom of the line: miny -3 and descent -14 give 11.
  b.offset = {static_cast<float>(minx), static_cast<float>(miny - TTF_FontDescent(f))};
  b.size = {static_cast<float>(std::max(0, maxx - minx)), static_cast<float>(std::max(0, maxy - miny))};
  return b;
}

float Font::lineHeight(int px) {
  std::lock_guard lock(mutex_);
  TTF_Font* f = sized(px, false);
  return f ? static_cast<float>(TTF_FontHeight(f)) : static_cast<float>(px);
}

engine::AlphaMask Font::glyphBitmap(char32_t cp, int px, bool bold) {
  std::lock_guard lock(mutex_);
  TTF_Font* f = sized(px, bold);
  if (!f) return {};
  int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
  // A glyph without ink, such as a space, gives an empty mask.
  if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) != 0 || maxx <= minx || maxy <= miny) return {};
  SDL_Surface* s = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
  // The surface starts at the pen (or at the glyph, when it reaches left of the pen) and
  // its top is the font's ascent.
  int x0 = minx < 0 ? 0 : minx;
  // Rows count down from the ascent: with ascent 50 and maxy 40 the glyph starts at row 10.
  SDL_Rect crop{x0, TTF_FontAscent(f) - maxy, maxx - minx, maxy - miny};
  return fromSurface(s, crop);
}

engine::AlphaMask Font::lineBitmap(const std::string& utf8, int px, bool bold) {
  std::lock_guard lock(mutex_);
  TTF_Font* f = sized(px, bold);
  if (!f || utf8.empty()) return {};
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return {};
  SDL_Rect all{0, 0, s->w, s->h};
  return fromSurface(s, all);
}

FontGlyphMetrics::FontGlyphMetrics(Font& font) : font_(font), line_(font.lineHeight(kReference)) {}

engine::GlyphBox FontGlyphMetrics::glyph(char32_t cp, int fontSize, bool bold) const {
  engine::GlyphBox ref;
  {
    // The font's own lock is taken inside this one on a cache miss. Font never calls back into
    // this class, so the two are not taken in the opposite order.
    std::lock_guard lock(mutex_);
    auto key = std::make_pair(cp, bold);
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.emplace(key, font_.glyphBox(cp, kReference, bold)).first;
    ref = it->second;
  }
  // Scaling one measurement keeps layout proportional: at size 32 the factor is 0.5.
  float k = static_cast<float>(fontSize) / kReference;
  return {ref.advance * k, ref.offset * k, ref.size * k};
}

float FontGlyphMetrics::lineHeight(int fontSize) const { return line_ * fontSize / kReference; }

engine::AlphaMask FontTextRasterizer::rasterize(const std::string& utf8, float pixelSize, bool bold) {
  // Rounds to whole pixels, at least 4: 17.6 becomes 18.
  return font_.lineBitmap(utf8, std::max(4, static_cast<int>(std::lround(pixelSize))), bold);
}

}  // namespace desktop
