// The kitten's looks: the coat, head, tail, hair and eyes of the kitten the player chose,
// a stained coat while it is dirty, and its head icon on the main screen.
#include "cat/looks/cat_looks_part.h"

#include <string>

#include "cat/cat_controller.h"
#include "cat/house_paths.h"
#include "core/saved_state/saved_keys.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/graphic.h"

namespace mp {

namespace {

constexpr const char* kHeadIcon = "Canvas/MainUI/head/head";
constexpr const char* kBody = "Quillon_Cat_1_body_1";
constexpr const char* kHead = "Quillon_Cat1_head_1";
constexpr const char* kTail = "Quillon_Cat1_tail_1";
constexpr const char* kHairs[3] = {"Quillon_Cat1_hair_1", "Quillon_Cat_2_hair_1", "Quillon_Cat_3_hair_1"};
constexpr const char* kEyes[2] = {"box_eye_l", "box_eye_r"};

engine::Object* findNamed(engine::Object& under, const std::string& name) {
  if (under.name() == name) return &under;
  for (const auto& child : under.children())
    if (engine::Object* found = findNamed(*child, name)) return found;
  return nullptr;
}

// The kitten's model, when the house has one.
engine::Object* catModel(engine::World& world) {
  engine::Object* game = world.findRoot(paths::kMainGame);
  return game ? game->find(paths::kCatModel) : nullptr;
}

// The chosen kitten's id, or -1 for a stored value that names none of the three.
int chosenCat(engine::World& world) {
  int id = world.prefs().getInt(keys::kPlayerCatId);
  return id >= 0 && id <= 2 ? id : -1;
}

class Dresser {
 public:
  explicit Dresser(engine::World& world) : world_(world), model_(catModel(world)) {
    if (!model_)
      world_.reportError(std::string("the kitten's looks: no model at \"") + paths::kMainGame + "/" + paths::kCatModel +
                         "\"");
  }
  bool ready() const { return model_ != nullptr; }
  // Whether the coat worn now is a stained one.
  bool stained() {
    engine::Object* body = part(kBody);
    const auto* mesh = body ? body->get<engine::MeshRenderer>() : nullptr;
    return mesh && mesh->texture.ends_with("_stain");
  }
  engine::Object* part(const char* name) {
    engine::Object* o = findNamed(*model_, name);
    if (!o) world_.reportError(std::string("the kitten's looks: the model has no part \"") + name + "\"");
    return o;
  }
  void texture(const char* partName, const std::string& texture) {
    engine::Object* o = part(partName);
    if (!o) return;
    if (auto* mesh = o->get<engine::MeshRenderer>())
      mesh->setTexture(texture);
    else
      world_.reportError(std::string("the kitten's looks: \"") + o->path() + "\" has no mesh to dress");
  }

 private:
  engine::World& world_;
  engine::Object* model_;
};

void coat(engine::World& world, bool stained) {
  int id = chosenCat(world);
  if (id < 0) return;
  Dresser d(world);
  if (!d.ready()) return;
  std::string n = std::to_string(id);
  std::string stain = stained ? "_stain" : "";
  d.texture(kBody, "CatMaterial/Cat/Cat_0" + n + stain);
  d.texture(kHead, "CatMaterial/Cat/Head_0" + n + stain);
}

}  // namespace

void CatLooksPart::bindLooksOperations() {
  CatController& c = root();
  c.bind("CatClear", [this] { CatClear(); });
  c.bind("CatDirty", [this] { CatDirty(); });
  c.bind("SelectCatShow", [this] { SelectCatShow(); });
}

void CatLooksPart::CatClear() { coat(root().world(), false); }

void CatLooksPart::CatDirty() { coat(root().world(), true); }

void CatLooksPart::SelectCatShow() {
  int id = chosenCat(root().world());
  if (id < 0) return;
  Dresser d(root().world());
  if (!d.ready()) return;
  std::string n = std::to_string(id);
  // Dressing comes after the start-up has stained a dirty kitten's coat: a dirty kitten
  // stays dirty until it is washed.
  std::string stain = d.stained() ? "_stain" : "";
  d.texture(kBody, "CatMaterial/Cat/Cat_0" + n + stain);
  d.texture(kHead, "CatMaterial/Cat/Head_0" + n + stain);
  d.texture(kTail, "CatMaterial/Cat/Hair_0" + n);
  // Each kitten has its own tuft of hair; only the chosen one's shows.
  for (int i = 0; i < 3; ++i)
    if (engine::Object* hair = d.part(kHairs[i])) hair->setActive(i == id);
  d.texture(kHairs[id], "CatMaterial/Cat/Hair_0" + n);
  for (const char* eye : kEyes) d.texture(eye, "CatMaterial/Cat/Eye_0" + n);
  engine::Object* icon = root().world().find(kHeadIcon);
  if (!icon) {
    root().world().reportError(std::string("the kitten's looks: no head icon at \"") + kHeadIcon + "\"");
    return;
  }
  icon->require<engine::Image>().setSprite("State/headicon0" + n);
}

}  // namespace mp
