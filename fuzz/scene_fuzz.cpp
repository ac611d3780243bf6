// Feeds arbitrary text to the scene and template reader, with every component of the game
// registered: it must either build the objects or throw an EngineError naming the file,
// never crash, hang or let another exception out.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::World world;  // real content/, so templates and animators resolve
  engine::SceneFile file;
  file.file = "fuzz.json";
  file.document = nlohmann::json::parse(data, data + size, nullptr, false);
  if (file.document.is_discarded()) return 0;  // not JSON: readSceneFile says so first
  try {
    // A scene has a list "objects"; a template is one object at its top level.
    if (file.document.is_object() && file.document.contains("objects")) {
      auto roots = engine::buildScene(world, file);
      (void)roots;
    } else {
      auto built = engine::buildObject(world, file.document, file.file, "");
      engine::checkTemplateLinks(world, *built, built->name(), file.file);
    }
  } catch (const engine::EngineError&) {
    // A rejected file is the expected outcome for most inputs.
  }
  return 0;
}
