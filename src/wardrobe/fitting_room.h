// The fitting room: the panel "Fitting Room" (panel 9) with a tab and a list for each of
// the five clothing slots, over a dressing stage ("Fit" below "MainGame") where a copy of
// the kitten tries the clothes on. Buying and wearing are saved at once; the house's
// kitten wears what was chosen once the room closes.
#pragma once
#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class ScrollRect;
}

namespace mp {

struct ClothesInfo;
class ClothItem;
class FitItem;

class FittingRoom : public engine::Component {
  MP_COMPONENT(FittingRoom)

 public:
  FittingRoom();
  void start() override;
  void update() override;
  void onScreenSizeChanged() override;

  // The wardrobe's button in the bedroom: opens the room while the kitten is free.
  void ShowFittingRoom();
  // The room's close button.
  void CloseFittingRoom();
  // Shows the tab and the list of a slot (1 to 5), sliding in from above; 0 does nothing.
  void SelectType(int typeid_);
  // Every entry shows its state again.
  void SyncCloth();
  // Sorts the clothes table into the five slots.
  void GotClothes();
  // Makes the entries of every slot.
  void ShowClothes();

  bool isOpen() const { return open_; }

  std::vector<const ClothesInfo*> cat_shirt, cat_hat, cat_necklace, cat_glass, cat_shoe;
  std::vector<ClothItem*> all_shirt, all_hat, all_necklace, all_glass, all_shoe;
  std::array<FitItem*, 5> FitItems{};
  std::array<engine::ScrollRect*, 5> Clothes{};
  engine::Object* ClothMove = nullptr;
  int FitItemId = 0;
  engine::Object* MainGame = nullptr;
  engine::Object* Fit = nullptr;      // the dressing stage
  engine::Object* FitCat = nullptr;   // its kitten
  engine::Object* FitView = nullptr;  // where the camera looks from

 private:
  void bindScene();
  std::vector<const ClothesInfo*>& clothesOf(int type);
  std::vector<ClothItem*>& entriesOf(int type);
  void dressCopy();
  void cameraToStage();
  // Where the camera stands beside the panel depends on the window's shape.
  void placeStageCamera();
  void cameraBack();

  bool bound_ = false;
  bool open_ = false;
  // The house's view, given back when the room closes.
  glm::vec3 cameraPosition_{0.0f};
  glm::quat cameraRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float cameraFieldOfView_ = 60.0f;
  float cameraFitAspect_ = 0.0f;
};

}  // namespace mp
