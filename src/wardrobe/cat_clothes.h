// The clothes a kitten model wears, on the kitten's object (the house's kitten and the
// fitting room's copy): the hats and glasses, one model each, and the skirt, necklace and
// shoes, one model each whose texture says which piece it is. The worn pieces come from
// the saved keys.
#pragma once
#include "engine/core/component.h"

namespace engine {
class Object;
}

namespace mp {

class CatClothes : public engine::Component {
  MP_COMPONENT(CatClothes)

 public:
  CatClothes();
  void start() override;

  // Dresses the model from the worn keys; a missing key is created as none (-1).
  void OnLoadCloth();
  // Cat-side index id of the slot's clothes, or none for 20 (and any index the slot has
  // no piece for).
  void ShirtsCtr(int id);
  void HatsCtr(int id);
  void NecklacesCtr(int id);
  void GlassesCtr(int id);
  void ShoesCtr(int id);
  // The slot's dressing by type (1 to 5).
  void dress(int type, int id);
  // The kitten's clips: the hat comes off, and the worn one goes back on.
  void Action381();
  void Action382();

  // The models below the kitten's object, or none when it has no such piece.
  engine::Object* Hats = nullptr;
  engine::Object* Shirts = nullptr;
  engine::Object* Glasses = nullptr;
  engine::Object* Necklaces = nullptr;
  engine::Object* Shoes = nullptr;

 private:
  void findModels();
  bool found_ = false;
};

}  // namespace mp
