// Animation events of the kitten.
#include "cat/pet_player.h"

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "core/config/res.h"
#include "core/saved_state/saved_keys.h"
#include "economy/show_effect.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"

namespace mp {

PetPlayer::PetPlayer() {
  bind("PlayIdle1", [this] { PlayIdle1(); });
  bind("Action41a", [this] { Action41a(); });
}

void PetPlayer::PlayIdle1() {
  AnimationController* anim = AnimationController::inst;
  if (anim) anim->play("idle0");
  if (CatController::inst) CatController::inst->CatStateAnima = 0;
  if (anim) anim->GoToSpecialState(0);
}

void PetPlayer::Action41a() {
  PlayIdle1();
  if (engine::Object* banner = world().find("Canvas/shengjijiemian")) banner->setActive(false);
  // The popup pays the level's gold when the player closes it.
  const int level = world().prefs().getInt(keys::kPropertyLevel);
  const int count = Res::Property(level).RewardCount;
  world().at("GameData").require<ShowEffect>().ShowEffects(ShowEffect::kLevelUp, 1, count, 0);
}

MP_REGISTER_COMPONENT(PetPlayer)

}  // namespace mp
