/*
 * Reads JSON scene and template files, turns their entries into object trees, and checks that the
 * links between objects can be resolved. Building recurses through children and, by way of
 * Resources, through nested templates; the trees stay detached from the world throughout. Link
 * checks run as a separate pass once the trees are complete, because a component may refer to an
 * object that is built after it. Every problem is thrown as an EngineError that names the file
 * and, where one is known, the object's path.
 */
#include "engine/core/scene_file.h"

#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <set>
#include <sstream>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

namespace engine {

SceneFile readSceneFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw EngineError(path.string() + ": cannot open the file");
  std::stringstream text;
  text << in.rdbuf();
  SceneFile f;
  f.file = path.string();
  // The parser's own exception knows nothing of the file, so it is rethrown as an EngineError with
  // the path in front.
  try {
    f.document = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    throw EngineError(path.string() + ": not valid JSON: " + e.what());
  }
  return f;
}

namespace {

// Any other key in an object entry is an error. "comment" is accepted so that notes can sit in the
// data; buildObject doesn't read it.
const std::set<std::string, std::less<>> kObjectKeys = {"name",     "active",   "tag",        "layer",  "position",
                                                        "euler",    "rotation", "scale",      "rect",   "components",
                                                        "children", "template", "persistent", "comment"};
const std::set<std::string, std::less<>> kRectKeys = {"anchorMin", "anchorMax", "pos", "size", "pivot"};

// Gives messages one shape, such as: menu.json: object "Canvas/eat": missing "name". It never
// returns, so callers need no branch after it.
[[noreturn]] void fail(const std::string& file, const std::string& path, const std::string& problem) {
  throw EngineError(file + ": object \"" + path + "\": " + problem);
}

glm::vec2 vec2At(const nlohmann::json& v, const std::string& file, const std::string& path, const char* key) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    fail(file, path, std::string("\"") + key + "\" must be a list of 2 numbers");
  return {v[0].get<float>(), v[1].get<float>()};
}

glm::vec3 vec3At(const nlohmann::json& v, const std::string& file, const std::string& path, const char* key) {
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
    fail(file, path, std::string("\"") + key + "\" must be a list of 3 numbers");
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// Keys that are absent leave the object's present value alone, which is how an entry using a
// template overrides only what it lists.
void readTransform(Object& o, const nlohmann::json& e, const std::string& file, const std::string& path) {
  if (e.contains("position")) o.localPosition() = vec3At(e["position"], file, path, "position");
  if (e.contains("scale")) o.localScale() = vec3At(e["scale"], file, path, "scale");
  if (e.contains("euler") && e.contains("rotation"))
    fail(file, path, "give either \"euler\" or \"rotation\", not both");
  if (e.contains("euler")) {
    // Degrees, turned about z, then x, then y, as level editors write them.
    glm::vec3 d = glm::radians(vec3At(e["euler"], file, path, "euler"));
    // Quaternion products apply from right to left, so z stands last to turn first. With euler [0,
    // 90, 0] the x and z factors are identity and only the quarter turn about y remains.
    o.localRotation() = glm::angleAxis(d.y, glm::vec3(0, 1, 0)) * glm::angleAxis(d.x, glm::vec3(1, 0, 0)) *
                        glm::angleAxis(d.z, glm::vec3(0, 0, 1));
  }
  if (e.contains("rotation")) {
    const auto& q = e["rotation"];
    if (!q.is_array() || q.size() != 4) fail(file, path, "\"rotation\" must be a quaternion [x, y, z, w]");
    for (auto& n : q)
      if (!n.is_number()) fail(file, path, "\"rotation\" must be a quaternion [x, y, z, w]");
    // The file lists x, y, z, w but the glm constructor takes w first, hence q[3] in front: [0, 0,
    // 0, 1] becomes the identity. Normalizing lets rounded or unscaled values in the file still
    // give a pure rotation.
    o.localRotation() =
        glm::normalize(glm::quat(q[3].get<float>(), q[0].get<float>(), q[1].get<float>(), q[2].get<float>()));
  }
  if (e.contains("rect")) {
    const auto& r = e["rect"];
    if (!r.is_object()) fail(file, path, "\"rect\" must be an object");
    for (auto it = r.begin(); it != r.end(); ++it)
      if (!kRectKeys.count(it.key())) fail(file, path, "unknown rect field \"" + it.key() + "\"");
    o.makeRect();
    RectTransform& rt = o.rect();
    if (r.contains("anchorMin")) rt.anchorMin = vec2At(r["anchorMin"], file, path, "anchorMin");
    if (r.contains("anchorMax")) rt.anchorMax = vec2At(r["anchorMax"], file, path, "anchorMax");
    if (r.contains("pos")) rt.anchoredPosition = vec2At(r["pos"], file, path, "pos");
    if (r.contains("size")) rt.sizeDelta = vec2At(r["size"], file, path, "size");
    if (r.contains("pivot")) rt.pivot = vec2At(r["pivot"], file, path, "pivot");
  }
}

}  // namespace

// Builds one entry and everything below it, and returns the tree with no parent. parentPath serves
// messages and the path given to nested templates; it doesn't attach anything. On a throw the
// unique_ptr frees whatever was built so far.
std::unique_ptr<Object> buildObject(World& world, const nlohmann::json& e, const std::string& file,
                                    const std::string& parentPath) {
  if (!e.is_object()) fail(file, parentPath + "/?", "an object entry must be a JSON object");
  // The contains test must come first, since reading a missing key from a const JSON object is
  // undefined.
  if (!e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty())
    fail(file, parentPath.empty() ? "?" : parentPath + "/?", "missing \"name\"");
  std::string name = e["name"].get<std::string>();
  std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  // Rejecting unknown keys turns a slip such as "positon" into an error instead of an object
  // silently left at its default place.
  for (auto it = e.begin(); it != e.end(); ++it)
    if (!kObjectKeys.count(it.key())) fail(file, path, "unknown field \"" + it.key() + "\" (misspelt?)");

  std::unique_ptr<Object> o;
  if (e.contains("template")) {
    if (!e["template"].is_string()) fail(file, path, "\"template\" must be a template name");
    if (e.contains("components") || e.contains("children"))
      fail(file, path, "a template entry takes only a name, activity and a transform");
    const std::string t = e["template"].get<std::string>();
    try {
      // The template may itself contain template entries, so this call can come back into
      // buildObject. An inner failure is wrapped with this entry's file and path, so the message
      // shows the chain from the outer file to the inner one.
      o = world.resources().build(t, path);
    } catch (const EngineError& err) {
      fail(file, path, err.what());
    }
    // The entry's name replaces the template root's own, so the object answers to the path used in
    // the scene. This must precede the parent's check for duplicate names, which reads name().
    o->setName(name);
  } else {
    o = std::make_unique<Object>(world, name);
  }
  if (e.contains("active")) {
    if (!e["active"].is_boolean()) fail(file, path, "\"active\" must be true or false");
    o->setActive(e["active"].get<bool>());
  }
  if (e.contains("tag")) {
    if (!e["tag"].is_string()) fail(file, path, "\"tag\" must be a text");
    o->tag = e["tag"].get<std::string>();
  }
  if (e.contains("layer")) {
    if (!e["layer"].is_number_integer()) fail(file, path, "\"layer\" must be a whole number");
    o->layer = e["layer"].get<int>();
  }
  readTransform(*o, e, file, path);

  if (e.contains("components")) {
    const auto& list = e["components"];
    if (!list.is_array()) fail(file, path, "\"components\" must be a list");
    for (const auto& ce : list) {
      if (!ce.is_object() || !ce.contains("type") || !ce["type"].is_string())
        fail(file, path, "every component needs a \"type\"");
      std::string type = ce["type"].get<std::string>();
      auto c = ComponentRegistry::global().create(type);
      if (!c) fail(file, path, "unknown component type \"" + type + "\"");
      // The prefix passed here lets field errors name the file, the object and the component type.
      Fields fields(ce, file + ": object \"" + path + "\": " + type);
      fields.setContentDir(world.contentDir());
      c->configure(fields);
      // Must follow configure, which does the reading this check is about.
      fields.checkAllRead();
      o->attach(std::move(c));
    }
  }
  if (e.contains("children")) {
    const auto& list = e["children"];
    if (!list.is_array()) fail(file, path, "\"children\" must be a list");
    std::set<std::string> names;
    for (const auto& ch : list) {
      auto child = buildObject(world, ch, file, path);
      // The built child's name is compared, and insert reports a repeat through its second value.
      // Two siblings called "eat" would make "Canvas/eat" ambiguous.
      if (!names.insert(child->name()).second)
        fail(file, path, "two children are named \"" + child->name() + "\"; paths must be unique");
      // The two sides of the link are set directly and must agree: the parent owns the child
      // through children_, and the child points back with parent_.
      child->parent_ = o.get();
      o->children_.push_back(std::move(child));
    }
  }
  return o;
}

std::vector<std::unique_ptr<Object>> buildScene(World& world, const SceneFile& scene) {
  const auto& doc = scene.document;
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    throw EngineError(scene.file + ": a scene file needs a list \"objects\"");
  std::vector<std::unique_ptr<Object>> roots;
  std::set<std::string> names;
  for (const auto& e : doc["objects"]) {
    auto o = buildObject(world, e, scene.file, "");
    if (!names.insert(o->name()).second)
      throw EngineError(scene.file + ": two root objects are named \"" + o->name() + "\"");
    roots.push_back(std::move(o));
  }
  // Runs after the loop so that a component in the first root may link to an object in the last.
  checkSceneLinks(world, roots, scene.file);
  return roots;
}

namespace {

// Built trees at the paths they will have, then (some of) the world.
class BuiltScope : public LinkScope {
 public:
  BuiltScope(World& world, bool persistentOnly) : world_(world), persistentOnly_(persistentOnly) {}
  // Keeps a bare pointer to the tree, so the tree must outlive the scope.
  void add(std::string path, const Object& tree) { trees_.push_back({std::move(path), &tree}); }
  // Built trees take precedence over the world. A path that falls inside a built tree is settled
  // there: if the tree lacks it, the result is nullptr and the world isn't asked.
  Object* find(std::string_view path) const override {
    for (const auto& [at, tree] : trees_) {
      if (path == at) return const_cast<Object*>(tree);
      // The slash test stops a match on half a name: with a tree at "Canvas/Menu",
      // "Canvas/Menu/eat" searches it for "eat", while "Canvas/Menu2" is passed over.
      if (path.size() > at.size() && path.starts_with(at) && path[at.size()] == '/')
        return tree->find(path.substr(at.size() + 1));
    }
    if (!persistentOnly_) return world_.find(path);
    // The scene being replaced goes; only what is kept across scenes stays.
    size_t slash = path.find('/');
    // Without a slash, substr(0, npos) is the whole path, so a bare root name works too.
    Object* root = world_.findRoot(path.substr(0, slash));
    if (!root || !world_.isPersistent(*root)) return nullptr;
    return slash == std::string_view::npos ? root : root->find(path.substr(slash + 1));
  }

 private:
  World& world_;
  bool persistentOnly_;
  std::vector<std::pair<std::string, const Object*>> trees_;
};

// The path is handed down rather than taken from path(), because a detached template tree has no
// parent yet and would report only the part from its own root. The first failing component ends
// the walk, with its type added to the message.
void checkTree(const Object& o, const LinkScope& scope, const std::string& file, const std::string& path) {
  for (const auto& c : o.components()) {
    try {
      c->checkLinks(scope);
    } catch (const EngineError& e) {
      fail(file, path, std::string(c->typeName()) + ": " + e.what());
    }
  }
  for (const auto& ch : o.children()) checkTree(*ch, scope, file, path + "/" + ch->name());
}

}  // namespace

void checkSceneLinks(World& world, const std::vector<std::unique_ptr<Object>>& roots, const std::string& file) {
  BuiltScope scope(world, true);
  // All roots are registered before any is checked, so links across roots resolve in either
  // direction.
  for (const auto& r : roots) scope.add(r->name(), *r);
  for (const auto& r : roots) checkTree(*r, scope, file, r->name());
}

void checkTemplateLinks(World& world, const Object& built, const std::string& atPath, const std::string& file) {
  // A template joins the running scene, so its links may reach any object in the world, not just
  // persistent ones.
  BuiltScope scope(world, false);
  scope.add(atPath, built);
  checkTree(built, scope, file, atPath);
}

}  // namespace engine
