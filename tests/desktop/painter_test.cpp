// The vector painter and the picture recipes of content/sprites/.
#include "engine/render/painter.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/render/sprite_painter.h"

namespace {

using engine::PixelImage;
using json = nlohmann::json;

// The buffer has four bytes per pixel, row after row, all zero. Alpha therefore starts at 0
// everywhere, and the tests can take any other alpha as paint. The cast comes before the products
// so that they are worked out in size_t, not int.
PixelImage blank(int w, int h) {
  PixelImage img;
  img.width = w;
  img.height = h;
  img.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  return img;
}

// Points at the four bytes of one pixel: [0] is red, [2] is blue and [3] is alpha. In a 64 wide
// image, (32, 32) starts at byte (32 * 64 + 32) * 4 = 8320. Nothing checks the range, and the
// pointer holds only while the image keeps its buffer.
const uint8_t* px(const PixelImage& img, int x, int y) {
  return &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
}

TEST(Painter, ShapesCoverInsideNotOutsideAndSoftenTheEdge) {
  PixelImage img = blank(64, 64);
  engine::Painter p(img);
  // The half in the radius puts the edge at x = 32 + 20.5 = 52.5, the middle of pixel 52. About
  // half of that pixel is covered, so its alpha should lie near 128; the wide bounds below leave
  // room for how the painter samples.
  p.fill(engine::shapes::circle({32, 32}, 20.5f), engine::Paint::solid({1, 0, 0, 1}));
  EXPECT_EQ(px(img, 32, 32)[3], 255);
  EXPECT_EQ(px(img, 32, 32)[0], 255);
  EXPECT_EQ(px(img, 2, 2)[3], 0);
  // The pixel the edge crosses is partly covered.
  int edge = px(img, 52, 32)[3];
  EXPECT_GT(edge, 40);
  EXPECT_LT(edge, 220);
}

TEST(Painter, GradientRunsFromTopToBottomAndStrokeLeavesTheMiddle) {
  PixelImage img = blank(40, 40);
  engine::Painter p(img);
  // White at y = 0 runs to black at y = 40. Row 2 is about a sixteenth of the way down, near 239,
  // and row 37 is near 16, so swapped ends or a flat colour would miss the bounds.
  engine::Paint g{{1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0}, {0, 40}, true};
  p.fill(engine::shapes::roundRect({0, 0}, {40, 40}, 0), g);
  EXPECT_GT(px(img, 20, 2)[0], 200);
  EXPECT_LT(px(img, 20, 37)[0], 50);
  PixelImage ring = blank(40, 40);
  engine::Painter q(ring);
  q.stroke(engine::shapes::circle({20, 20}, 15), 4, engine::Paint::solid({0, 0, 1, 1}));
  // The alpha of the centre, which a filled circle would have covered. The next check reads x =
  // 35, on the outline itself, since 20 + 15 = 35.
  EXPECT_EQ(ring.rgba[(20 * 40 + 20) * 4 + 3], 0);
  EXPECT_GT(ring.rgba[(20 * 40 + 35) * 4 + 3], 200);
}

struct RecipeCase {
  const char* recipe;
  const char* mentions;  // what the error must name
};

TEST(SpriteRecipes, MistakesNameTheSpriteTheStepAndTheField) {
  const RecipeCase cases[] = {
      {R"({"draw": [{"circle": [1, 2]}]})", "\"circle\""},
      {R"({"draw": [{"rect": [0, 0, 4, 4], "fil": "#fff"}]})", "\"fil\""},
      {R"({"draw": [{"rect": [0, 0, 4, 4]}]})", "needs \"fill\" or \"stroke\""},
      {R"({"draw": [{"rect": [0, 0, 4, 4], "fill": "$nosuch"}]})", "$nosuch"},
      {R"({"draw": [{"rect": [0, 0, 4, 4], "circle": [1, 1, 1], "fill": "#fff"}]})", "one shape"},
      {R"({"draw": [{"use": "Missing/one"}]})", "Missing/one"},
      {R"({"draw": "circle"})", "\"draw\" must be a list"},
      {R"({"draw": [{"poly": [[0, 0], [1, 1]], "fill": "#fff"}]})", "three points"},
  };
  engine::SpriteRecipeSource none;
  // Finds no recipe under any name, which is what makes the "use" of Missing/one fail. The other
  // cases refer to no other recipe.
  none.recipe = [](const std::string&) -> const json* { return nullptr; };
  for (const auto& c : cases) {
    try {
      engine::paintSprite("Test/broken", json::parse(c.recipe), {16, 16}, 1.0f, none);
      // Records the failure without leaving the loop, so one recipe that is wrongly accepted does
      // not hide the cases after it.
      ADD_FAILURE() << "no error for " << c.recipe;
    } catch (const engine::EngineError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("Test/broken"), std::string::npos) << what;
      EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
    }
  }
}

TEST(SpriteRecipes, UseDrawsAnotherRecipeWithItsColoursAndStopsLoops) {
  json base = json::parse(R"({"size": [10, 10], "vars": {"body": "#ff0000"},
                              "draw": [{"rect": [0, 0, 10, 10], "fill": "$body"}]})");
  json loop = json::parse(R"({"size": [10, 10], "draw": [{"use": "Test/loop"}]})");
  engine::SpriteRecipeSource src;
  // The source hands out pointers to base and loop, captured by reference, so both must outlive
  // every paintSprite call that uses it.
  src.recipe = [&](const std::string& n) -> const json* {
    return n == "Test/base" ? &base : n == "Test/loop" ? &loop : nullptr;
  };
  PixelImage plain = engine::paintSprite("a", json::parse(R"({"draw": [{"use": "Test/base", "in": [0, 0, 20, 20]}]})"),
                                         {20, 20}, 1.0f, src);
  // Pixel (10, 10) lies just outside the base's own 10 by 10 square. It is red only if "in"
  // stretched the recipe over the full 20 by 20.
  EXPECT_EQ(px(plain, 10, 10)[0], 255);
  EXPECT_EQ(px(plain, 10, 10)[2], 0);
  PixelImage blue = engine::paintSprite(
      "b", json::parse(R"({"draw": [{"use": "Test/base", "in": [0, 0, 20, 20], "vars": {"body": "#0000ff"}}]})"),
      {20, 20}, 1.0f, src);
  // The "vars" given at the use win over the recipe's own, so $body is blue here and no red is
  // left.
  EXPECT_EQ(px(blue, 10, 10)[2], 255);
  EXPECT_EQ(px(blue, 10, 10)[0], 0);
  // This recipe uses itself through the source, so without a check the painting would never end.
  EXPECT_THROW(engine::paintSprite("Test/loop", loop, {10, 10}, 1.0f, src), engine::EngineError);
}

// A full-screen background painted for a tall window is larger than the largest image: it
// shrinks on both sides alike and stays filled to its last row, with no empty band.
TEST(SpriteRecipes, APictureAboveTheLargestSizeKeepsItsShapeAndFillsItsImage) {
  const json wide = json::parse(R"({"draw": [{"rect": [0, 0, 1920, 1080], "fill": "#336699"}]})");
  engine::SpriteRecipeSource none;
  // Each scale takes the width past 2048: 1920 * 1.11 is already about 2131. At the limit the
  // height that keeps the shape is 2048 * 1080 / 1920 = 1152.
  for (float scale : {1.11f, 1.34f, 2.0f}) {
    const PixelImage img = engine::paintSprite("Test/wide", wide, {1920, 1080}, scale, none);
    EXPECT_LE(img.width, 2048) << scale;
    EXPECT_NEAR(static_cast<float>(img.width) / img.height, 1920.0f / 1080.0f, 0.01f) << scale;
    EXPECT_EQ(px(img, img.width / 2, img.height - 1)[3], 255) << scale << ": the last row is empty";
  }
}

// Every picture of the game paints from its recipe (text steps are left out here, since
// the font belongs to the window), and a name without one has a stand-in card.
TEST(SpriteRecipes, EveryRecipeInTheContentPaints) {
  engine::World world;
  auto& res = world.resources();
  engine::SpriteRecipeSource src;
  src.recipe = [&](const std::string& n) -> const json* {
    const engine::SpriteInfo* i = res.sprite(n);
    return i ? &i->recipe : nullptr;
  };
  size_t painted = 0;
  for (const auto& [name, listed] : res.sprites()) {
    const engine::SpriteInfo* info = engine::drawableSprite(res, name);
    if (!info) continue;
    // Big pictures are painted small: the recipe is what is checked here.
    float scale = std::min(1.0f, 128.0f / std::max(info->size.x, info->size.y));
    try {
      // A 1920 by 1080 picture gets the scale 128 / 1920, so it paints at about 128 by 72. One
      // that fits in 128 by 128 keeps scale 1 and is never enlarged.
      PixelImage img = engine::paintSprite(info->name, info->recipe, info->size, scale, src);
      size_t opaque = 0;
      // Starts at the first alpha byte and steps a whole pixel at a time, adding 1 for each pixel
      // that is not fully clear.
      for (size_t i = 3; i < img.rgba.size(); i += 4) opaque += img.rgba[i] > 0;
      bool onlyWords = true;
      // One step without "text" clears the flag. A recipe of words alone may leave the image
      // empty, since no font is at hand here.
      for (const auto& step : info->recipe["draw"]) onlyWords = onlyWords && step.contains("text");
      if (!onlyWords) {
        EXPECT_GT(opaque, 0u) << name << " paints nothing";
      }
      ++painted;
    } catch (const engine::EngineError& e) {
      ADD_FAILURE() << e.what();
    }
  }
  // Names with no drawable sprite are skipped above, so without this floor an empty or unloaded
  // list would pass.
  EXPECT_GT(painted, 50u);
  // The shared stand-ins cover the pictures the game names for every need, coin and kitten.
  for (const char* name : {"State/red", "State/white", "State/TrueWhite", "Props/prop_1", "Props/prop_10",
                           "Props/prop_53", "State/headicon00", "State/headicon02", "CatMaterial/Cat/Cat_01_stain",
                           "CatMaterial/Cat/Head_02_stain", "CatMaterial/Cat/Eye_01"})
    EXPECT_NE(engine::drawableSprite(res, name), nullptr) << name;
  EXPECT_EQ(engine::drawableSprite(res, "No/such/picture"), nullptr);
  PixelImage card = engine::paintFallbackCard();
  EXPECT_EQ(card.width, static_cast<int>(engine::kFallbackSize));
  EXPECT_EQ(px(card, card.width / 2, card.height / 2)[3], 255);
  EXPECT_EQ(px(card, 0, 0)[3], 0);  // round corners
}

}  // namespace
