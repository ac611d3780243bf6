// Templates, sprites and textures by name from content/. Templates are JSON object trees
// in content/prefabs/NAME.json; sprites and textures are listed with their native size in
// the manifests content/sprites/*.json ({ "State/red": { "size": [w, h] }, ... }).
#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

#include "engine/core/scene_file.h"

namespace engine {

class World;
class Object;

struct SpriteInfo {
  std::string name;
  glm::vec2 size{100.0f};
  nlohmann::json recipe;  // how the desktop draws it; the engine keeps it opaque
};

class Resources {
 public:
  explicit Resources(World& world);
  // A new object from the template, under parent (or a root), awake and enabled.
  // An unknown template is an EngineError naming it and where it was looked for.
  Object& instantiate(const std::string& templateName, Object* parent = nullptr);
  bool hasTemplate(const std::string& templateName) const;
  // The template's objects, built but not yet in the world (scene files use it).
  std::unique_ptr<Object> build(const std::string& templateName, const std::string& forPath = {});
  // Sprites and textures share one namespace of names; nullptr when unknown.
  const SpriteInfo* sprite(const std::string& name) const;
  const std::map<std::string, SpriteInfo>& sprites() const;

 private:
  const SceneFile& templateFile(const std::string& name) const;
  void loadSprites() const;
  World& world_;
  mutable std::map<std::string, SceneFile> templates_;
  mutable std::map<std::string, SpriteInfo> sprites_;
  mutable bool spritesLoaded_ = false;
};

}  // namespace engine
