/*
 * Interprets JSON recipes as drawing steps and paints them into a transparent RGBA image.
 * paintSprite sizes the image and collects the recipe's variables, then paintSteps runs the "draw"
 * list in order, so later steps cover earlier ones. A step nests another sprite, sets text or
 * draws one shape; nesting calls paintSteps again on a separate image with its own scale and
 * variables. Recipe coordinates are sprite units, and the scale carried in the context turns them
 * into pixels before anything reaches the painter. Mistakes found in a step throw an EngineError
 * that names the sprite, step and field.
 */
#include "engine/render/sprite_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/log.h"

namespace engine {

namespace {

using json = nlohmann::json;
using Vars = std::map<std::string, json>;

// Splits 0xrrggbb into channels from 0 to 1: 0xffb627 gives about (1.0, 0.714, 0.153). Alpha is
// passed separately.
glm::vec4 hex(unsigned rgb, float a = 1.0f) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

// What the steps of one sprite share. A nested sprite gets a new one with its own name and scale
// and a depth one higher, but the same source. The references must outlive the painting.
struct Context {
  const std::string& sprite;
  const SpriteRecipeSource& source;
  float scale;
  int depth;
};

// One entry of a "draw" list with the helpers that read its fields. It only borrows its data, so
// it must not outlive the recipe, context or variables.
struct Step {
  const Context& ctx;
  const json& op;
  size_t index;
  const Vars& vars;

  [[noreturn]] void fail(const std::string& field, const std::string& problem) const {
    throw EngineError("sprite \"" + ctx.sprite + "\": step " + std::to_string(index) + ", \"" + field +
                      "\": " + problem);
  }
  // Follows "$name" through the variables until something else turns up. A name that is not a
  // variable comes back unchanged, which lets colour() look it up in the palette; a variable
  // therefore hides a palette colour of the same name. The result refers into the recipe or the
  // variables and is not a copy.
  const json& resolve(const json& v) const {
    if (v.is_string()) {
      auto s = v.get<std::string>();
      if (!s.empty() && s[0] == '$') {
        auto it = vars.find(s);
        if (it != vars.end()) return resolve(it->second);
      }
    }
    return v;
  }
  float number(const json& v, const std::string& field) const {
    const json& r = resolve(v);
    if (!r.is_number()) fail(field, "must be a number");
    return r.get<float>();
  }
  // Checks the exact length and resolves each element, so a variable may stand in for a single
  // number. The values stay in sprite units; callers multiply by the scale where a value is a
  // length.
  std::vector<float> numbers(const std::string& field, size_t count) const {
    const json& v = op[field];
    if (!v.is_array() || v.size() != count) fail(field, "must be a list of " + std::to_string(count) + " numbers");
    std::vector<float> out;
    for (auto& e : v) out.push_back(number(e, field));
    return out;
  }
  // Unlike numbers(), this returns pixels: the scale is already applied, so callers must not apply
  // it again.
  std::vector<glm::vec2> points(const std::string& field) const {
    const json& v = op[field];
    if (!v.is_array() || v.empty()) fail(field, "must be a list of [x, y] points");
    std::vector<glm::vec2> out;
    for (auto& p : v) {
      if (!p.is_array() || p.size() != 2) fail(field, "must be a list of [x, y] points");
      out.push_back(glm::vec2(number(p[0], field), number(p[1], field)) * ctx.scale);
    }
    return out;
  }
  // Variables are tried first, then the palette for a remaining "$" name, and last the literal
  // colour forms.
  glm::vec4 colour(const json& v, const std::string& field) const {
    const json& r = resolve(v);
    if (r.is_string()) {
      auto s = r.get<std::string>();
      if (!s.empty() && s[0] == '$') {
        auto& pal = spritePalette();
        auto it = pal.find(s.substr(1));
        if (it == pal.end()) fail(field, "no colour is called \"" + s + "\"");
        return it->second;
      }
    }
    glm::vec4 c;
    if (!parseColor(r, c)) fail(field, "must be \"#rrggbb\", \"#rrggbbaa\", [r, g, b(, a)] or a $colour");
    return c;
  }
  // The shape supplies only its bounds here, for the two-colour form. With bounds from y 10 to y
  // 50, ["$gold", "$goldDark"] runs from (0, 10) to (0, 50). An array that starts with a number is
  // left to colour() as a list of channels.
  Paint paint(const std::string& field, const Shape& shape) const {
    const json& v = resolve(op[field]);
    // Two colours: a gradient from the shape's top to its bottom.
    if (v.is_array() && v.size() == 2 && !v[0].is_number()) {
      Paint p{colour(v[0], field), colour(v[1], field), {0, shape.min.y}, {0, shape.max.y}, true};
      return p;
    }
    if (v.is_object()) {
      if (!v.contains("linear") || !v.contains("stops")) fail(field, "a gradient has \"linear\" and \"stops\"");
      auto& l = v["linear"];
      auto& s = v["stops"];
      if (!l.is_array() || l.size() != 4 || !s.is_array() || s.size() != 2)
        fail(field, "a gradient is {\"linear\": [x0, y0, x1, y1], \"stops\": [from, to]}");
      // The end points are in sprite units of the whole picture, not relative to the shape, so
      // several shapes can share one continuous gradient.
      Paint p{colour(s[0], field), colour(s[1], field), glm::vec2(number(l[0], field), number(l[1], field)) * ctx.scale,
              glm::vec2(number(l[2], field), number(l[3], field)) * ctx.scale, true};
      return p;
    }
    return Paint::solid(colour(v, field));
  }
};

const std::vector<std::string> kShapeKeys = {"rect", "circle", "ellipse", "poly", "line", "arc", "star", "heart"};
const std::vector<std::string> kKnownKeys = {
    "rect",  "circle", "ellipse", "poly",   "line", "arc",  "star", "heart", "text", "use",      "fill",  "stroke",
    "width", "r",      "opacity", "shadow", "at",   "size", "bold", "in",    "vars", "maxWidth", "rotate"};

// Builds the pixel-space shape for a kind. strokeWidth must already be in pixels; only "line" and
// "arc" use it, and they set isLine because their width is then part of the shape itself. Any kind
// not matched above the end is read as a heart.
Shape buildShape(const Step& s, const std::string& kind, float& strokeWidth, bool& isLine) {
  float k = s.ctx.scale;
  isLine = false;
  if (kind == "rect") {
    auto v = s.numbers("rect", 4);
    float r = s.op.contains("r") ? s.number(s.op["r"], "r") : 0.0f;
    return shapes::roundRect(glm::vec2(v[0], v[1]) * k, glm::vec2(v[2], v[3]) * k, r * k);
  }
  if (kind == "circle") {
    auto v = s.numbers("circle", 3);
    return shapes::circle(glm::vec2(v[0], v[1]) * k, v[2] * k);
  }
  if (kind == "ellipse") {
    auto v = s.numbers("ellipse", 4);
    return shapes::ellipse(glm::vec2(v[0], v[1]) * k, glm::vec2(v[2], v[3]) * k);
  }
  if (kind == "poly") {
    auto pts = s.points("poly");
    if (pts.size() < 3) s.fail("poly", "needs at least three points");
    return shapes::polygon(pts);
  }
  if (kind == "line") {
    isLine = true;
    return shapes::polyline(s.points("line"), strokeWidth);
  }
  if (kind == "arc") {
    isLine = true;
    auto v = s.numbers("arc", 5);
    return shapes::arc(glm::vec2(v[0], v[1]) * k, v[2] * k, v[3], v[4], strokeWidth);
  }
  if (kind == "star") {
    auto v = s.numbers("star", 5);
    // The values are centre x, centre y, outer radius, inner radius and number of points. Five
    // points give ten vertices 36 degrees apart, alternating outer and inner, the first straight
    // up because y grows downwards. Fewer than three points are raised to three.
    int n = std::max(3, static_cast<int>(v[4]));
    std::vector<glm::vec2> pts;
    for (int i = 0; i < n * 2; ++i) {
      float a = glm::radians(-90.0f + 180.0f * i / n);
      float r = (i % 2 ? v[3] : v[2]) * k;
      pts.push_back(glm::vec2(v[0], v[1]) * k + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return shapes::polygon(pts);
  }
  // heart: two lobes and a point, as one polygon outline
  auto v = s.numbers("heart", 3);
  glm::vec2 c = glm::vec2(v[0], v[1]) * k;
  // The third value is the heart's full width. The curve's x runs from -16 to 16, so dividing by
  // 16 makes r half the width: a width of 40 at scale 2 gives r = 40 and 80 pixels across. The
  // curve has y upwards, hence the -y below.
  float r = v[2] * k * 0.5f;
  std::vector<glm::vec2> pts;
  for (int i = 0; i < 48; ++i) {
    float t = 6.2831853f * i / 48;
    float x = 16 * std::pow(std::sin(t), 3.0f);
    float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    pts.push_back(c + glm::vec2(x, -y) * (r / 16.0f));
  }
  return shapes::polygon(pts);
}

// Turns the shape about the centre of its bounds, clockwise on screen for positive degrees, by
// rotating each queried point the opposite way. The new bounds are a square around the half
// diagonal, which holds the shape at any angle: a 30x40 box gets a half side of 25. A two-colour
// gradient then spans this larger square.
Shape rotated(Shape shape, float degrees) {
  if (degrees == 0.0f) return shape;
  glm::vec2 c = (shape.min + shape.max) * 0.5f;
  float a = glm::radians(degrees), ca = std::cos(a), sa = std::sin(a);
  auto inner = shape.distance;
  float r = glm::length(shape.max - shape.min) * 0.5f;
  return {[=](glm::vec2 p) {
            glm::vec2 d = p - c;
            return inner(c + glm::vec2(ca * d.x + sa * d.y, -sa * d.x + ca * d.y));
          },
          c - glm::vec2(r), c + glm::vec2(r)};
}

void paintSteps(PixelImage& img, const json& recipe, const Context& ctx, const Vars& vars);

// Runs one step. "use" is looked for first, then "text", then the shapes; the first two return
// early, so shape fields beside them are not drawn.
void paintStep(PixelImage& img, Painter& painter, const Step& s) {
  const json& op = s.op;
  if (!op.is_object()) s.fail("draw", "each step is an object");
  // Unknown keys are refused, so a misspelt field stops with an error and is not silently ignored.
  for (auto it = op.begin(); it != op.end(); ++it)
    if (std::find(kKnownKeys.begin(), kKnownKeys.end(), it.key()) == kKnownKeys.end())
      s.fail(it.key(), "is not a drawing field (see docs/sprites.md)");
  float opacity = op.contains("opacity") ? s.number(op["opacity"], "opacity") : 1.0f;
  float k = s.ctx.scale;

  if (op.contains("use")) {
    const json& name = s.resolve(op["use"]);
    if (!name.is_string()) s.fail("use", "must be a sprite name");
    auto other = name.get<std::string>();
    const json* r = s.ctx.source.recipe ? s.ctx.source.recipe(other) : nullptr;
    if (!r) s.fail("use", "no sprite is called \"" + other + "\"");
    // The outermost sprite has depth 0 and each "use" adds one, so recipes that refer to each
    // other in a circle end with this error once the depth reaches 9.
    if (s.ctx.depth > 8) s.fail("use", "sprites use each other in a loop");
    glm::vec2 osize(100.0f);
    if (r->contains("size")) osize = {(*r)["size"][0].get<float>(), (*r)["size"][1].get<float>()};
    std::vector<float> box = op.contains("in") ? s.numbers("in", 4) : std::vector<float>{0, 0, osize.x, osize.y};
    // The nested sprite starts from its own defaults, and the step's "vars" then replace them. It
    // does not see the outer variables, so values passed in are resolved here, while the outer
    // names are still known.
    Vars inner;
    if (r->contains("vars") && (*r)["vars"].is_object())
      for (auto it = (*r)["vars"].begin(); it != (*r)["vars"].end(); ++it) inner["$" + it.key()] = it.value();
    if (op.contains("vars")) {
      if (!op["vars"].is_object()) s.fail("vars", "must be an object of names and colours");
      for (auto it = op["vars"].begin(); it != op["vars"].end(); ++it) inner["$" + it.key()] = s.resolve(it.value());
    }
    // Fits the sprite into the box without distorting it. A 100x50 sprite in a 60x60 box at scale
    // 2 gets min(0.6, 1.2) * 2 = 1.2, so it covers 120x60 of the box's 120x120 pixels, and
    // centring moves it down by 30.
    float sub = std::min(box[2] / osize.x, box[3] / osize.y) * k;
    PixelImage part;
    part.width = std::max(1, static_cast<int>(std::ceil(osize.x * sub)));
    part.height = std::max(1, static_cast<int>(std::ceil(osize.y * sub)));
    part.rgba.assign(static_cast<size_t>(part.width) * part.height * 4, 0);
    Context c2{other, s.ctx.source, sub, s.ctx.depth + 1};
    paintSteps(part, *r, c2, inner);
    glm::vec2 at = glm::vec2(box[0], box[1]) * k + (glm::vec2(box[2], box[3]) * k - osize * sub) * 0.5f;
    painter.image(part, at, osize * sub, opacity);
    return;
  }

  if (op.contains("text")) {
    const json& t = s.resolve(op["text"]);
    if (!t.is_string()) s.fail("text", "must be a string");
    if (!s.ctx.source.text) return;  // no font here (a test): the shapes still show
    auto at = s.numbers("at", 2);
    float px = (op.contains("size") ? s.number(op["size"], "size") : 24.0f) * k;
    bool bold = op.contains("bold") && op["bold"].is_boolean() && op["bold"].get<bool>();
    float maxWidth = op.contains("maxWidth") ? s.number(op["maxWidth"], "maxWidth") * k : img.width * 0.92f;
    AlphaMask m = s.ctx.source.text->rasterize(t.get<std::string>(), px, bold);
    // Text 300 pixels wide with room for 200 is rasterized again at two thirds of its size, which
    // keeps its edges sharper than scaling the mask would.
    if (m.width > maxWidth && m.width > 0) {
      // Long labels (English is often longer) shrink to fit instead of spilling over.
      m = s.ctx.source.text->rasterize(t.get<std::string>(), px * maxWidth / m.width, bold);
    }
    // "at" is the middle of the text, so half the mask's final size is taken off; this has to
    // follow any shrinking.
    glm::ivec2 pos(static_cast<int>(at[0] * k - m.width * 0.5f), static_cast<int>(at[1] * k - m.height * 0.5f));
    // This box is never drawn, so it needs no distance function; it only gives paint() the bounds
    // for a gradient.
    Shape box{nullptr, glm::vec2(pos), glm::vec2(pos) + glm::vec2(m.width, m.height)};
    Paint p = op.contains("fill") ? s.paint("fill", box) : Paint::solid(spritePalette().at("ink"));
    if (op.contains("shadow")) {
      auto sh = s.numbers("shadow", 3);
      painter.mask(m, pos + glm::ivec2(glm::vec2(sh[0], sh[1]) * k), Paint::solid({0.25f, 0.15f, 0.1f, 1}), sh[2]);
    }
    painter.mask(m, pos, p, opacity);
    return;
  }

  std::string kind;
  // Goes through all the kinds even after a match, so that a step with two shapes is reported.
  for (auto& key : kShapeKeys)
    if (op.contains(key)) {
      if (!kind.empty()) s.fail(key, "one step draws one shape (it also has \"" + kind + "\")");
      kind = key;
    }
  if (kind.empty()) s.fail("draw", "a step needs a shape, \"text\" or \"use\"");
  float width = (op.contains("width") ? s.number(op["width"], "width") : 4.0f) * k;
  bool isLine = false;
  Shape shape = buildShape(s, kind, width, isLine);
  // Rotating comes before the shadow is made, so the shadow turns with the shape while its offset
  // keeps its direction on screen.
  if (op.contains("rotate")) shape = rotated(shape, s.number(op["rotate"], "rotate"));
  if (op.contains("shadow")) {
    auto sh = s.numbers("shadow", 3);
    glm::vec2 off = glm::vec2(sh[0], sh[1]) * k;
    auto inner = shape.distance;
    // Sampling at p - off moves the shape by off, and the bounds have to move with it. The third
    // shadow number is the shadow's own opacity; the step's opacity does not affect it.
    Shape moved{[=](glm::vec2 p) { return inner(p - off); }, shape.min + off, shape.max + off};
    painter.fill(moved, Paint::solid({0.35f, 0.22f, 0.15f, 1.0f}), sh[2]);
  }
  // The line's width is already in its distance function, so it is filled; stroking it would
  // outline the band. "stroke" wins over "fill" as the colour.
  if (isLine) {
    const char* field = op.contains("stroke") ? "stroke" : "fill";
    if (!op.contains(field)) s.fail("stroke", "a line needs a colour");
    painter.fill(shape, s.paint(field, shape), opacity);
    return;
  }
  // The fill goes first because the stroke is centred on the edge, and its inner half has to lie
  // over the fill.
  if (op.contains("fill")) painter.fill(shape, s.paint("fill", shape), opacity);
  if (op.contains("stroke")) painter.stroke(shape, width, s.paint("stroke", shape), opacity);
  if (!op.contains("fill") && !op.contains("stroke")) s.fail("fill", "a shape needs \"fill\" or \"stroke\"");
}

void paintSteps(PixelImage& img, const json& recipe, const Context& ctx, const Vars& vars) {
  if (!recipe.contains("draw")) return;
  const json& draw = recipe["draw"];
  if (!draw.is_array()) throw EngineError("sprite \"" + ctx.sprite + "\": \"draw\" must be a list of drawing steps");
  Painter painter(img);
  for (size_t i = 0; i < draw.size(); ++i) paintStep(img, painter, Step{ctx, draw[i], i, vars});
}

constexpr int kLargestSide = 2048;

// Rounds partial pixels up, so 10.2 units at scale 1 give 11 pixels, and keeps each side from 1 to
// kLargestSide. Zeroed bytes make the image fully transparent.
PixelImage blank(glm::vec2 size, float scale) {
  PixelImage img;
  img.width = std::clamp(static_cast<int>(std::ceil(size.x * scale)), 1, kLargestSide);
  img.height = std::clamp(static_cast<int>(std::ceil(size.y * scale)), 1, kLargestSide);
  img.rgba.assign(static_cast<size_t>(img.width) * img.height * 4, 0);
  return img;
}

}  // namespace

// Built on the first call and kept for the rest of the run, so references into it stay valid. Text
// without a "fill" fetches "ink" with at(), which throws if that entry is removed.
const std::map<std::string, glm::vec4>& spritePalette() {
  static const std::map<std::string, glm::vec4> palette = {
      {"ink", hex(0x4a3428)},          {"cream", hex(0xfff4e0)},       {"peach", hex(0xffc9a8)},
      {"mint", hex(0xb8ead2)},         {"sky", hex(0xa9d8f5)},         {"pink", hex(0xffc2d6)},
      {"gold", hex(0xffb627)},         {"goldDark", hex(0xd9840f)},    {"gem", hex(0x3cd6c8)},
      {"gemDark", hex(0x1a9c9a)},      {"white", hex(0xffffff)},       {"red", hex(0xe8554e)},
      {"green", hex(0x6cc56a)},        {"lilac", hex(0xd4c2f5)},       {"brown", hex(0xa8714a)},
      {"shade", hex(0x4a3428, 0.18f)}, {"clear", hex(0xffffff, 0.0f)}, {"lemon", hex(0xfff0a0)},
      {"orange", hex(0xffa35c)},       {"blue", hex(0x5aa8e6)},
  };
  return palette;
}

// A malformed "slice" counts as none and gives zeros, unlike a bad drawing step, which throws.
glm::vec4 spriteSlice(const nlohmann::json& recipe) {
  if (!recipe.is_object() || !recipe.contains("slice")) return glm::vec4(0.0f);
  const auto& s = recipe["slice"];
  if (!s.is_array() || s.size() != 4) return glm::vec4(0.0f);
  for (auto& e : s)
    if (!e.is_number()) return glm::vec4(0.0f);
  return {s[0].get<float>(), s[1].get<float>(), s[2].get<float>(), s[3].get<float>()};
}

PixelImage paintSprite(const std::string& name, const nlohmann::json& recipe, glm::vec2 size, float scale,
                       const SpriteRecipeSource& source) {
  // A picture too big for the largest image shrinks on both sides alike: capping only
  // its long side would leave a band of the image empty, seen through wherever it is drawn.
  const float fit = static_cast<float>(kLargestSide) / std::max({size.x, size.y, 1.0f});
  // For 4096x1024 units at scale 1, fit is 0.5 and the image becomes 2048x512. The 1.0 in the
  // maximum keeps a zero size from dividing by zero.
  PixelImage img = blank(size, std::min(scale, fit));
  // The picture is painted at the image's own scale, so a capped size still shows all of it.
  float k = std::min(img.width / std::max(size.x, 1.0f), img.height / std::max(size.y, 1.0f));
  // Names are stored with their "$", since resolve() looks up the whole string as the recipe
  // writes it.
  Vars vars;
  if (recipe.contains("vars") && recipe["vars"].is_object())
    for (auto it = recipe["vars"].begin(); it != recipe["vars"].end(); ++it) vars["$" + it.key()] = it.value();
  Context ctx{name, source, k, 0};
  paintSteps(img, recipe, ctx, vars);
  return img;
}

bool hasRecipe(const SpriteInfo* info) { return info && info->recipe.is_object() && info->recipe.contains("draw"); }

const SpriteInfo* drawableSprite(const Resources& resources, const std::string& name) {
  const SpriteInfo* own = resources.sprite(name);
  if (hasRecipe(own)) return own;
  const SpriteInfo* standIn = resources.sprite("Default/" + name);
  return hasRecipe(standIn) ? standIn : nullptr;
}

// The outline is centred on the card's edge and reaches half its width outwards, so the inset
// keeps it inside the image. At scale 2 the image is 192 pixels wide, the inset 4 and the overhang
// 2, leaving 2 clear.
PixelImage paintFallbackCard(float scale) {
  PixelImage img = blank(glm::vec2(kFallbackSize), scale);
  Painter p(img);
  glm::vec2 s(img.width, img.height);
  float r = 22.0f * scale;
  float inset = 2.0f * scale;
  auto card = shapes::roundRect(glm::vec2(inset), s - glm::vec2(2 * inset), r);
  p.fill(card, Paint::solid(hex(0xf6eadb)));
  p.stroke(card, inset, Paint::solid(hex(0xd9c4ab)));
  return img;
}

}  // namespace engine
