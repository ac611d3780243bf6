// Every scene and template of content/ loads, and every button in them is bound to an
// object and an operation that exist, so a wrong binding fails here and not at a click.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_file.h"
#include "engine/ui/button.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TestWorld;

fs::path content() { return fs::path(MP_SOURCE_DIR) / "content"; }

// The buttons below an object that are bound in their file.
size_t boundButtons(const engine::Object& o) {
  std::vector<engine::Button*> buttons;
  o.getAllInChildren(buttons, true);
  size_t n = 0;
  for (auto* b : buttons) n += b->sceneListeners.empty() ? 0 : 1;
  return n;
}

TEST(Content, EverySceneLoadsWithItsButtonsBound) {
  size_t scenes = 0, bound = 0;
  for (const auto& entry : fs::directory_iterator(content() / "scenes")) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    TestWorld tw;
    try {
      tw.loadScene(name);
    } catch (const engine::EngineError& e) {
      ADD_FAILURE() << name << ": " << e.what();
      continue;
    }
    ++scenes;
    for (auto* root : tw.world().roots()) bound += boundButtons(*root);
  }
  EXPECT_GE(scenes, 3u);
  EXPECT_GT(bound, 0u) << "no bound button was checked";
}

TEST(Content, EveryTemplateBuildsWithItsButtonsBoundInTheHouse) {
  TestWorld tw;
  tw.loadScene("playball");
  auto& world = tw.world();
  size_t templates = 0;
  const fs::path dir = content() / "prefabs";
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.path().extension() != ".json") continue;
    std::string name = fs::relative(entry.path(), dir).replace_extension().generic_string();
    try {
      auto built = world.resources().build(name);
      engine::checkTemplateLinks(world, *built, built->name(), entry.path().string());
      ++templates;
    } catch (const engine::EngineError& e) {
      ADD_FAILURE() << name << ": " << e.what();
    }
  }
  EXPECT_GE(templates, 10u);
}

}  // namespace
