// The game font (WenQuanYi Micro Hei covers Chinese and Latin) through SDL_ttf: glyph
// metrics for the engine's text layout, glyph bitmaps for the renderer's atlas, and whole
// labels for the sprite painter.
#pragma once
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/render/sprite_painter.h"
#include "engine/ui/text.h"

namespace desktop {

class Font {
 public:
  // Opens the font file; an EngineError names it when it cannot be read.
  explicit Font(const std::filesystem::path& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The default font file: $MEADOWPURRS_FONT, else WenQuanYi Micro Hei.
  static std::filesystem::path defaultFile();
  // WenQuanYi Micro Hei, which the game installs (and falls back on to say what is wrong).
  static std::filesystem::path builtInFile();

  // One glyph's coverage at a pixel size, cropped to the box its metrics give.
  engine::AlphaMask glyphBitmap(char32_t codepoint, int pixelSize, bool bold);
  // A whole line of text, as tall as the font's line.
  engine::AlphaMask lineBitmap(const std::string& utf8, int pixelSize, bool bold);
  // Metrics at a pixel size (for the engine's layout they are scaled from a reference size).
  engine::GlyphBox glyphBox(char32_t codepoint, int pixelSize, bool bold);
  float lineHeight(int pixelSize);

 private:
  TTF_Font* sized(int pixelSize, bool bold);
  std::filesystem::path file_;
  struct Face {
    TTF_Font* font;
    int size;
  };
  std::map<bool, Face> fonts_;  // by weight
  std::mutex mutex_;            // the loading screen may lay out text on another thread
};

// The engine's text layout with this font's real metrics, so what is laid out is what is drawn.
class FontGlyphMetrics : public engine::GlyphMetrics {
 public:
  explicit FontGlyphMetrics(Font& font);
  engine::GlyphBox glyph(char32_t codepoint, int fontSize, bool bold) const override;
  float lineHeight(int fontSize) const override;

 private:
  static constexpr int kReference = 64;
  Font& font_;
  float line_;
  mutable std::map<std::pair<char32_t, bool>, engine::GlyphBox> cache_;
  mutable std::mutex mutex_;
};

// Labels inside sprites ("+100", a button's word).
class FontTextRasterizer : public engine::TextRasterizer {
 public:
  explicit FontTextRasterizer(Font& font) : font_(font) {}
  engine::AlphaMask rasterize(const std::string& utf8, float pixelSize, bool bold) override;

 private:
  Font& font_;
};

}  // namespace desktop
