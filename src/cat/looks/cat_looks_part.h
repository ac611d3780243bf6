// The looks' part of the kitten's controller: the coat, head, tail, hair and eyes of the
// kitten the player chose, a stained coat while it is dirty, and its head icon.
#pragma once
#include "engine/core/part.h"

namespace mp {

class CatController;

class CatLooksPart : public engine::PartOf<CatController, CatLooksPart> {
 public:
  void CatClear();       // clean coat
  void CatDirty();       // stained coat
  void SelectCatShow();  // dresses the chosen kitten

 protected:
  void bindLooksOperations();
};

}  // namespace mp
