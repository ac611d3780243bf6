// The feeding part of the kitten's controller: a food put out in the bowl or on a plate,
// its serving effect, the kitten eating it and the eat need's gain.
#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/part.h"

namespace mp {

class CatController;

class FeedingPart : public engine::PartOf<CatController, FeedingPart> {
 public:
  // Bowl foods are served into the bowl; every other food comes as a plate model.
  static bool isBowlFood(int foodid);
  // The serving effect of a food: 0 to 3 for the bowl foods, 4 for a plate.
  static int servingEffectOf(int foodid);

  void GoToEatingState();
  void eattingState2();
  void selectfoodput(int foodid);
  void putfoodeffect(int type);
  void addfood();
  void endputfoodeffect();
  void endfoodput();
  void eattingfood();
  void eattingother();
  void killfood();
  void killfoodparent();
  void eattingend();
  // The food bar's steps of a meal, 1 s and 3 s after the choice.
  void showfoodeffect(int foodid);
  void closeeffect();

  int eatfoodtype = 0;  // 0 bowl food, 1 plate food
  // The plate pieces still to be eaten (a piece gone from the scene reads as empty).
  const std::vector<engine::Handle<engine::Object>>& bigfoods() const { return bigfoods_; }

 protected:
  void bindFeedingOperations();
  // The kitchen's step of a meal while the kitten is busy eating.
  void feedingFrame();

 private:
  engine::Object& kitchen(const char* child) const;
  void raiseEatByMeal();

  std::vector<engine::Handle<engine::Object>> bigfoods_;
};

}  // namespace mp
