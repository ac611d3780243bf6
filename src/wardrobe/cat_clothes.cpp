// Dressing a kitten model. A piece's look is its model (a hat, a pair of glasses) and the
// texture of its cloth parts: every mesh of the model whose texture is one of the slot's.
// A one-model slot also shows the piece's own trimmings, its child "look_<index>" (the
// bell of the collar, the bow of the bow tie).
#include "wardrobe/cat_clothes.h"

#include <string>

#include "core/saved_state/saved_keys.h"
#include "economy/economy_links.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/mesh_renderer.h"
#include "wardrobe/clothes_slots.h"
#include "wardrobe/wardrobe_ops.h"

namespace mp {

namespace {

engine::Object* findNamed(engine::Object& under, const std::string& name) {
  for (const auto& child : under.children()) {
    if (child->name() == name) return child.get();
    if (engine::Object* found = findNamed(*child, name)) return found;
  }
  return nullptr;
}

// The cloth parts of a model take the texture; its trimmings keep their colours.
void clothTexture(engine::Object& model, const char* prefix, const std::string& texture) {
  std::vector<engine::MeshRenderer*> meshes;
  model.getAllInChildren(meshes, true);
  for (engine::MeshRenderer* m : meshes)
    if (m->texture.starts_with(prefix)) m->setTexture(texture);
}

// One model for the whole slot: shown with the piece's texture and trimmings.
void dressOne(engine::Object* model, int type, int id) {
  if (!model) return;
  if (id < 0 || id > wardrobe::kMaxTextured) {
    model->setActive(false);
    return;
  }
  model->setActive(true);
  clothTexture(*model, wardrobe::slot(type).texture, wardrobe::textureName(type, id));
  const std::string look = "look_" + std::to_string(id);
  for (const auto& child : model->children())
    if (child->name().starts_with("look_")) child->setActive(child->name() == look);
}

// A model per piece: only piece id shows.
void dressList(engine::Object* list, int type, int id) {
  if (!list) return;
  const auto& models = list->children();
  for (const auto& m : models) m->setActive(false);
  if (id < 0 || id >= static_cast<int>(models.size())) return;
  engine::Object& model = *models[static_cast<size_t>(id)];
  model.setActive(true);
  clothTexture(model, wardrobe::slot(type).texture, wardrobe::textureName(type, id));
}

}  // namespace

MP_REGISTER_COMPONENT(CatClothes)

CatClothes::CatClothes() {
  bind(ops::kOnLoadCloth, [this] { OnLoadCloth(); });
  bind(ops::kAction381, [this] { Action381(); });
  bind(ops::kAction382, [this] { Action382(); });
  const std::pair<const char*, int> dressings[] = {
      {ops::kShirtsCtr, 1}, {ops::kHatsCtr, 2}, {ops::kNecklacesCtr, 3}, {ops::kGlassesCtr, 4}, {ops::kShoesCtr, 5}};
  // Plain names rather than a structured binding: clang 14 cannot capture one in a lambda.
  for (const auto& dressing : dressings) {
    const char* name = dressing.first;
    const int type = dressing.second;
    bindWithArgument(name, [this, name, type](const std::string& a) { dress(type, intArgument(*this, name, a)); });
  }
}

// The kitten comes into the house wearing what the player last put on it.
void CatClothes::start() { OnLoadCloth(); }

void CatClothes::findModels() {
  if (found_) return;
  engine::Object& self = object();
  Shirts = findNamed(self, wardrobe::slot(1).name);
  Hats = findNamed(self, wardrobe::slot(2).name);
  Necklaces = findNamed(self, wardrobe::slot(3).name);
  Glasses = findNamed(self, wardrobe::slot(4).name);
  Shoes = findNamed(self, wardrobe::slot(5).name);
  found_ = true;
}

void CatClothes::OnLoadCloth() {
  engine::PrefsStore& prefs = world().prefs();
  for (const wardrobe::Slot& s : wardrobe::slots()) {
    const std::string key = keys::clothOnKey(s.type);
    if (!prefs.hasKey(key)) prefs.setInt(key, wardrobe::kNotWorn);
    const int worn = prefs.getInt(key);
    dress(s.type, worn == wardrobe::kNotWorn ? wardrobe::kNone : worn);
  }
}

void CatClothes::dress(int type, int id) {
  findModels();
  switch (type) {
    case 1:
      return dressOne(Shirts, type, id);
    case 2:
      return dressList(Hats, type, id);
    case 3:
      return dressOne(Necklaces, type, id);
    case 4:
      return dressList(Glasses, type, id);
    case 5:
      return dressOne(Shoes, type, id);
    default:
      throw engine::EngineError(describe() + ": no clothing slot " + std::to_string(type));
  }
}

void CatClothes::ShirtsCtr(int id) { dress(1, id); }
void CatClothes::HatsCtr(int id) { dress(2, id); }
void CatClothes::NecklacesCtr(int id) { dress(3, id); }
void CatClothes::GlassesCtr(int id) { dress(4, id); }
void CatClothes::ShoesCtr(int id) { dress(5, id); }

void CatClothes::Action381() { HatsCtr(wardrobe::kNone); }

void CatClothes::Action382() {
  engine::PrefsStore& prefs = world().prefs();
  const std::string key = keys::clothOnKey(2);
  const int worn = prefs.hasKey(key) ? prefs.getInt(key) : wardrobe::kNotWorn;
  if (worn != wardrobe::kNotWorn) HatsCtr(worn);
}

}  // namespace mp
