// Every picture of the start and loading screens paints from its recipe.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/resources.h"
#include "engine/render/png_file.h"
#include "engine/render/sprite_painter.h"
#include "support/test_world.h"

namespace {

TEST(StartSprites, EveryRecipePaintsAtItsNativeSize) {
  testing_support::TestWorld tw;
  std::ifstream in(tw.world().contentDir() / "sprites" / "start.json");
  ASSERT_TRUE(in) << "content/sprites/start.json";
  const auto doc = nlohmann::json::parse(in);
  auto& resources = tw.world().resources();
  engine::SpriteRecipeSource source;
  // A recipe can refer to other sprites by name, and the painter fetches them through this
  // function. An unknown name gives null. The returned pointer refers into the world's resources,
  // which live as long as `tw`.
  source.recipe = [&](const std::string& name) -> const nlohmann::json* {
    const auto* info = resources.sprite(name);
    return info ? &info->recipe : nullptr;
  };
  // MP_SPRITE_DUMP=DIR writes the pictures out to look at them.
  const char* dump = std::getenv("MP_SPRITE_DUMP");
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const auto* info = resources.sprite(it.key());
    // The assertion ends the test here because `info` is dereferenced just below.
    ASSERT_NE(info, nullptr) << it.key();
    ASSERT_TRUE(engine::hasRecipe(info)) << it.key() << " has no drawing";
    engine::PixelImage image;
    // Painting runs at half scale, and the expected width drops the fraction: a sprite 101 wide
    // must give 50. An exception becomes a failure that names the sprite.
    ASSERT_NO_THROW(image = engine::paintSprite(it.key(), info->recipe, info->size, 0.5f, source)) << it.key();
    EXPECT_EQ(image.width, static_cast<int>(info->size.x * 0.5f)) << it.key();
    if (dump) {
      std::string file = it.key();
      // Sprite names may contain slashes, which would point into subfolders of the dump folder;
      // "a/b" is written as "a_b.png".
      for (char& c : file)
        if (c == '/') c = '_';
      engine::writePng(std::filesystem::path(dump) / (file + ".png"), image);
    }
  }
}

}  // namespace
