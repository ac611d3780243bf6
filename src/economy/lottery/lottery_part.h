// The magic lottery's part of GameRoot. The lottery feature fills the empty operations
// (lottery_part.cpp says which).
#pragma once
#include "engine/core/part.h"

namespace engine {
class Object;
}

namespace mp {

class GameRoot;

class LotteryPart : public engine::PartOf<GameRoot, LotteryPart> {
 public:
  // Magic lottery: the free draws of the day, dropping the drawn cards, the icon's mark.
  void Start_Magic();
  void DelMagicRewards();
  void SyncMagicPoint();

 protected:
  void bindLotteryScene();

 private:
  engine::Object* magic_shade = nullptr;
  engine::Object* got_magic_btn = nullptr;
  engine::Object* magic_close = nullptr;
};

}  // namespace mp
