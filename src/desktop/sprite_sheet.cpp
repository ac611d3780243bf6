// Every picture of the content on one labelled sheet, for the people who draw them.
#include <algorithm>
#include <iostream>

#include "desktop/app.h"
#include "desktop/font.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/render/painter.h"
#include "engine/render/png_file.h"
#include "engine/render/sprite_painter.h"

namespace desktop {

// Returns 0 when every picture was painted, 1 when a recipe failed but the sheet was still
// written, and 2 when an engine error stopped the whole sheet.
int writeSpriteSheet(const DesktopArgs& args) {
  try {
    Font font(Font::defaultFile());
    FontTextRasterizer labels(font);
    engine::World world;
    const auto& all = world.resources().sprites();
    const int cell = 160, cols = 12;
    // Rounds up, so 25 sprites take 3 rows. With no sprites the sheet still gets one row below.
    int rows = static_cast<int>((all.size() + cols - 1) / cols);
    engine::PixelImage sheet;
    sheet.width = cols * cell;
    sheet.height = std::max(1, rows) * cell;
    sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 0);
    engine::Painter painter(sheet);
    painter.fill(engine::shapes::roundRect({0, 0}, glm::vec2(sheet.width, sheet.height), 0),
                 engine::Paint::solid({0.93f, 0.9f, 0.86f, 1}));
    engine::SpriteRecipeSource source;
    // Lets a recipe look up another sprite by name; null means there is none. The pointer leads
    // into the world's resources, so the world must outlive the painting.
    source.recipe = [&](const std::string& n) -> const nlohmann::json* {
      const engine::SpriteInfo* i = world.resources().sprite(n);
      return i ? &i->recipe : nullptr;
    };
    source.text = &labels;
    int index = 0, failures = 0;
    for (const auto& [name, listed] : all) {
      const engine::SpriteInfo* info = engine::drawableSprite(world.resources(), name);
      engine::PixelImage img;
      // The inner try limits a broken recipe to its own cell: the error is printed, a fallback
      // card takes its place and the sheet goes on.
      try {
        img = info ? engine::paintSprite(info->name, info->recipe, info->size, 1.0f, source)
                   : engine::paintFallbackCard();
      } catch (const engine::EngineError& e) {
        std::cerr << e.what() << "\n";
        ++failures;
        img = engine::paintFallbackCard();
      }
      // Index 13 is column 1 of row 1, so its corner is at (168, 166).
      glm::vec2 at(index % cols * cell + 8, index / cols * cell + 6);
      // Fits the picture into 144 x 124 with its proportions kept, enlarging small ones. A 288 x
      // 124 picture is halved to 144 x 62 and then centred 31 pixels down.
      float k = std::min(144.0f / img.width, 124.0f / img.height);
      painter.image(img, at + glm::vec2((144 - img.width * k) / 2, (124 - img.height * k) / 2),
                    glm::vec2(img.width, img.height) * k);
      engine::AlphaMask label = labels.rasterize(name, 11, false);
      painter.mask(label, glm::ivec2(at) + glm::ivec2(0, 132), engine::Paint::solid({0.29f, 0.2f, 0.16f, 1}));
      ++index;
    }
    engine::writePng(args.spriteSheet, sheet);
    std::cout << index << " pictures on " << args.spriteSheet << (failures ? ", some with broken recipes" : "") << "\n";
    return failures ? 1 : 0;
  } catch (const engine::EngineError& e) {
    std::cerr << "meadowpurrs: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace desktop
