/*
 * Turns names into object trees and sprite records, reading the JSON behind them on first use and
 * keeping it in memory. Instantiating parses or reuses the template, builds a detached tree,
 * checks its links against the place it will take, and only then hands it to the world. Sprite
 * manifests are instead loaded all together at the first sprite query.
 */
#include "engine/core/resources.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

Resources::Resources(World& world) : world_(world) {}

const SceneFile& Resources::templateFile(const std::string& name) const {
  auto it = templates_.find(name);
  if (it != templates_.end()) return it->second;
  auto path = world_.contentDir() / "prefabs" / (name + ".json");
  if (!std::filesystem::exists(path))
    throw EngineError("no template \"" + name + "\" (looked for " + path.string() + ")");
  // A parse error throws before anything is stored, so the next request reads the file again. Map
  // nodes don't move, so the reference build() holds survives nested templates being added here.
  return templates_.emplace(name, readSceneFile(path)).first->second;
}

bool Resources::hasTemplate(const std::string& name) const {
  return templates_.count(name) || std::filesystem::exists(world_.contentDir() / "prefabs" / (name + ".json"));
}

std::unique_ptr<Object> Resources::build(const std::string& name, const std::string& forPath) {
  const SceneFile& f = templateFile(name);
  std::string parentPath;
  // "Canvas/Menu" gives the parent path "Canvas"; a path without a slash leaves it empty, meaning
  // a root.
  if (auto slash = forPath.rfind('/'); slash != std::string::npos) parentPath = forPath.substr(0, slash);
  return buildObject(world_, f.document, f.file, parentPath);
}

Object& Resources::instantiate(const std::string& name, Object* parent) {
  std::string at = parent ? parent->path() + "/" + name : name;
  auto o = build(name, at);
  // The template keeps its own root name; its links are checked where it will sit.
  if (parent)
    at = parent->path() + "/" + o->name();
  else
    at = o->name();
  // Checking comes before adopt, so a broken link throws while the tree is still owned here and
  // the world is untouched.
  checkTemplateLinks(world_, *o, at, templateFile(name).file);
  return world_.adopt(std::move(o), parent);
}

void Resources::loadSprites() const {
  spritesLoaded_ = true;
  auto dir = world_.contentDir() / "sprites";
  if (!std::filesystem::is_directory(dir)) return;
  std::vector<std::filesystem::path> files;
  for (auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified; sorting makes a duplicate sprite get reported against the same
  // file on every machine.
  std::sort(files.begin(), files.end());
  for (auto& p : files) {
    SceneFile f = readSceneFile(p);
    if (!f.document.is_object()) throw EngineError(f.file + ": a sprite manifest is an object of sprite names");
    for (auto it = f.document.begin(); it != f.document.end(); ++it) {
      if (sprites_.count(it.key())) throw EngineError(f.file + ": sprite \"" + it.key() + "\" is listed twice");
      SpriteInfo info;
      info.name = it.key();
      const auto& v = it.value();
      if (!v.is_object()) throw EngineError(f.file + ": sprite \"" + it.key() + "\" must be an object");
      if (v.contains("size")) {
        const auto& s = v["size"];
        if (!s.is_array() || s.size() != 2 || !s[0].is_number() || !s[1].is_number())
          throw EngineError(f.file + ": sprite \"" + it.key() + "\": \"size\" must be [width, height]");
        info.size = {s[0].get<float>(), s[1].get<float>()};
      }
      info.recipe = v;
      sprites_.emplace(it.key(), std::move(info));
    }
  }
}

const SpriteInfo* Resources::sprite(const std::string& name) const {
  if (!spritesLoaded_) loadSprites();
  auto it = sprites_.find(name);
  // The pointer leads into the map itself.
  return it == sprites_.end() ? nullptr : &it->second;
}

const std::map<std::string, SpriteInfo>& Resources::sprites() const {
  if (!spritesLoaded_) loadSprites();
  return sprites_;
}

}  // namespace engine
