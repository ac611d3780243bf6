// Scene and template files: JSON trees of objects with their transforms and components.
//
//   { "objects": [ { "name": "Canvas", "active": true, "tag": "", "layer": 5,
//                    "position": [0,0,0], "euler": [0,90,0] | "rotation": [x,y,z,w], "scale": [1,1,1],
//                    "rect": { "anchorMin": [0.5,0.5], "anchorMax": [0.5,0.5], "pos": [0,0],
//                              "size": [100,100], "pivot": [0.5,0.5] },
//                    "persistent": false,
//                    "components": [ { "type": "Image", "sprite": "State/red" } ],
//                    "children": [ ... ] } ] }
//
// A template file holds one object at its top level. An entry may also stand for a
// template ("template": "CanvasLoad/TextHint") with its own name and transform.
#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class World;
class Object;

// Parsed and checked structure, built into objects later (possibly on another thread).
struct SceneFile {
  std::string file;  // for messages
  nlohmann::json document;
};

// Reads and parses a file; an EngineError names the file and what is wrong.
SceneFile readSceneFile(const std::filesystem::path& path);

// Builds the objects of one entry and everything below it. Nothing joins the world: on
// an error (naming the file and the object path) everything built so far is dropped.
std::unique_ptr<Object> buildObject(World& world, const nlohmann::json& entry, const std::string& file,
                                    const std::string& parentPath);

// Builds every root of a scene document and checks their links (see below).
std::vector<std::unique_ptr<Object>> buildScene(World& world, const SceneFile& scene);

// Checks what the components of built objects name elsewhere (a button's bound target
// and operation), so a wrong binding stops the load instead of failing at a click. A
// scene's links may reach its own roots and the world's persistent ones; a template's,
// its own objects at the path they will have (atPath) and the whole world. A wrong one
// is an EngineError naming the file, the object and what is wrong.
void checkSceneLinks(World& world, const std::vector<std::unique_ptr<Object>>& roots, const std::string& file);
void checkTemplateLinks(World& world, const Object& built, const std::string& atPath, const std::string& file);

}  // namespace engine
