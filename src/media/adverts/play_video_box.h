// The rewarded-video box: a card that asks whether to watch a video, in the game's
// language, with a watch button and a close button. Made once and then shown and hidden.
#pragma once
#include "engine/core/component.h"

namespace mp {

class PlayVideoBoxScript : public engine::Component {
  MP_COMPONENT(PlayVideoBoxScript)
 public:
  // Shows the Chinese or the English title and button, and binds the buttons.
  void ShowBox(bool isChinese);
  // The watch button: the video plays (PlayVideoBoxBtn of the controller).
  void WatchVideo();
  // The close button: the box goes away (CloseVideoBox).
  void CloseThis();

 private:
  bool bound_ = false;
};

}  // namespace mp
