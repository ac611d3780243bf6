// Pictures from recipes: each sprite in content/sprites/*.json says how to draw itself
// with the painter (docs/sprites.md describes the format). Unknown names get a soft
// neutral card, so a missing recipe shows as a blank tile, never a crash.
#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/resources.h"
#include "engine/render/painter.h"

namespace engine {

// Draws text into a coverage mask (the desktop uses the game font; tests may pass none,
// and then text in recipes is left out).
class TextRasterizer {
 public:
  virtual ~TextRasterizer() = default;
  virtual AlphaMask rasterize(const std::string& utf8, float pixelSize, bool bold) = 0;
};

struct SpriteRecipeSource {
  // The recipe of a sprite name, or nullptr (for "use" of another sprite).
  std::function<const nlohmann::json*(const std::string&)> recipe;
  TextRasterizer* text = nullptr;
};

// Paints the sprite's recipe at `scale` image pixels per sprite unit. A recipe that is
// wrong is an EngineError naming the sprite, the step and the field.
PixelImage paintSprite(const std::string& name, const nlohmann::json& recipe, glm::vec2 size, float scale,
                       const SpriteRecipeSource& source);
// The picture for a name nobody drew: a soft cream card with a light outline, kFallbackSize
// units square, drawn nine-sliced with kFallbackSlice borders so it fits any rect.
constexpr float kFallbackSize = 96.0f;
constexpr float kFallbackSlice = 30.0f;
PixelImage paintFallbackCard(float scale = 1.0f);
// Whether the manifest entry says how to draw it (an entry may give only a size).
bool hasRecipe(const SpriteInfo* info);
// The entry to paint for a name: its own when it has draw steps, else the stand-in
// "Default/<name>" of the shared manifest when that has them, else nullptr (a card).
const SpriteInfo* drawableSprite(const Resources& resources, const std::string& name);
// The nine-slice borders of a recipe ("slice": [left, top, right, bottom], sprite units);
// all zero when it stretches as a whole.
glm::vec4 spriteSlice(const nlohmann::json& recipe);

// The shared palette, reachable from recipes as "$ink", "$cream" and so on.
const std::map<std::string, glm::vec4>& spritePalette();

}  // namespace engine
