/*
 * Shows one language's title and watch button, hides the other's, and passes clicks on to the
 * GameRoot instance if there is one.
 */
#include "media/adverts/play_video_box.h"

#include "core/game_root.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace mp {

MP_REGISTER_COMPONENT(PlayVideoBoxScript)

void PlayVideoBoxScript::ShowBox(bool isChinese) {
  engine::Object& box = object();
  box.at("tittle").setActive(isChinese);
  box.at("btn").setActive(isChinese);
  box.at("tittle_e").setActive(!isChinese);
  box.at("btn_e").setActive(!isChinese);
  // add keeps earlier listeners, so binding again on a second ShowBox would make one click act
  // twice.
  if (bound_) return;
  for (const char* watch : {"btn", "btn_e"})
    box.at(watch).require<engine::Button>().onClick.add([this] { WatchVideo(); });
  box.at("close").require<engine::Button>().onClick.add([this] { CloseThis(); });
  bound_ = true;
}

void PlayVideoBoxScript::WatchVideo() {
  if (GameRoot::inst) GameRoot::inst->PlayVideoBoxBtn();
}

void PlayVideoBoxScript::CloseThis() {
  if (GameRoot::inst) GameRoot::inst->CloseVideoBox();
}

}  // namespace mp
