// The furniture part of the kitten's controller: the kitten's use of the house's furniture
// (the sofa, the bed, the speaker) and the gift boxes it waits at until they are opened.
#pragma once
#include <string>

#include "engine/core/part.h"

namespace mp {

class CatController;

class FurniturePart : public engine::PartOf<CatController, FurniturePart> {
 public:
  // The timed gift box's popup closed: the box goes and the kitten goes back to what it did.
  void CloseTimeEffect();
  // The Christmas panel's button: the outfit is granted and the box goes.
  void CloseChirstmas();
  // The kitten plays on the bed, one of its two games in turn.
  void ToBedPlay();
  // The kitten dances to the speaker, one of its two dances in turn.
  void OnClickYinXiang();
  // As a touch on the timed gift box (the guide opens it this way).
  void TouchGiftBox();
  // The opened box's sparkle, then its reward or the Christmas panel.
  void showtimerewardeffect();
  void showtimegotpropeffect();
  void ShowChristmasUI();

  int DanceType = 0;  // which dance plays next
  int bedplayid = 0;  // which bed game plays next

 protected:
  void bindFurnitureOperations();
  // The frame of a kitten that waits at a gift box (states 11 and 311).
  void giftBoxFrame();
  // The sofa's steps (a care activity in the living room).
  void sofaStep();

 private:
  bool giftBoxTouched();
  void openGiftBox();
  // The kitten goes back to the activity the gift box found it in.
  void leaveGiftBox();
};

}  // namespace mp
