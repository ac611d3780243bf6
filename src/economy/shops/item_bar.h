// The entries of the item bars: a food of the kitchen's bar (or its add button, which
// opens the food shop) and a toy of the play room's bar, each with the count owned.
#pragma once
#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace mp {

class FoodItem : public engine::Component {
  MP_COMPONENT(FoodItem)
 public:
  FoodItem();
  void awake() override;

  // Shows a food record by key; an entry whose food has run out hides itself.
  void ShowFood(int foodKey);
  void ShowAdd();
  // A tap on the entry: the add button opens the shop, a food is served to the kitten.
  void SelectFood();
  // The tutorial's first meal: one kibble, whatever the kitten's needs.
  void GuidePutfood();
  // The meal's two later steps: the serving effect, and the models put away.
  void showfoodeffect();
  void closeeffect();

  int cur_food = 0;  // food record key, 0 for the add button
  bool isadd = false;
  engine::Image* food_icon = nullptr;
  engine::Text* food_count = nullptr;

 private:
  void bindParts();
  // Puts the food out and schedules the effects; the points wait in the bowl.
  void serve(int itemid, int points);
  bool bound_ = false;
  int servedItem_ = 0;  // the item id of the meal now being served
};

class ToyItem : public engine::Component {
  MP_COMPONENT(ToyItem)
 public:
  ToyItem();
  void awake() override;

  void ShowToy(int toyKey);
  void SyncToy();
  // A tap on the entry: with none of the toy left the toy shop opens, else the kitten plays.
  void SelectToy();

  int cur_toy = 0;  // toy record key
  engine::Image* toy_icon = nullptr;
  engine::Text* toy_count = nullptr;

 private:
  void bindParts();
  bool bound_ = false;
};

}  // namespace mp
