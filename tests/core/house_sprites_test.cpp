// Every picture of the house interface paints from its recipe.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/sprite_painter.h"

namespace {

TEST(HouseSprites, EveryRecipePaints) {
  std::ifstream in(MP_SOURCE_DIR "/content/sprites/house.json");
  ASSERT_TRUE(in) << "content/sprites/house.json is missing";
  const nlohmann::json sprites = nlohmann::json::parse(in);
  engine::SpriteRecipeSource source;
  // The returned pointers point into the parsed document, so sprites must outlive source and stay
  // unchanged while painting; an unknown name gives null.
  source.recipe = [&](const std::string& name) -> const nlohmann::json* {
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : &*it;
  };
  for (auto it = sprites.begin(); it != sprites.end(); ++it) {
    const auto& size = it.value().at("size");
    glm::vec2 s(size[0].get<float>(), size[1].get<float>());
    // A throw here marks a failure under the recipe's name and the loop goes on, so one run lists
    // every recipe that throws.
    EXPECT_NO_THROW(engine::paintSprite(it.key(), it.value(), s, 1.0f, source)) << it.key();
  }
}

}  // namespace
