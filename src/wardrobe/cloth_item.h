// One entry of a fitting-room list: the piece's icon and what it takes to wear it (locked
// below a level, for sale in gold or gems, owned, worn), and the press that unlocks, buys,
// puts on or takes off.
#pragma once
#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace mp {

struct ClothesInfo;
class FittingRoom;

class ClothItem : public engine::Component {
  MP_COMPONENT(ClothItem)

 public:
  enum State { Locked = 0, ForSale = 1, Owned = 2, Worn = 3 };

  ClothItem();
  void awake() override;

  // Shows a piece of the table at list number cid (from 1) and works out its state.
  void ShowItem(const ClothesInfo& cloth_clone, int cid);
  // The entry's button.
  void GetCloth();

  engine::Image* Icon = nullptr;
  engine::Object* State_Select = nullptr;
  engine::Object* State_Locked = nullptr;
  engine::Object* State_Gold = nullptr;
  engine::Object* State_Stone = nullptr;
  engine::Text* Locked_Text = nullptr;
  engine::Text* Gold_Text = nullptr;
  engine::Text* Stone_Text = nullptr;
  int id = 0;    // cid
  int type = 0;  // the slot
  const ClothesInfo* cur_cloth = nullptr;
  engine::Object* Cat_Fit = nullptr;  // "Fit/FitCat" below "MainGame"
  FittingRoom* fitroom = nullptr;
  int state = Locked;

 private:
  void bindParts();
  void buy();
  void wear(int catSide);
};

}  // namespace mp
