// The whack-a-mouse overlay: the pause page (go on or leave) and the end page (the
// coins and experience earned, play again or leave), in the player's language.
#pragma once
#include <string>

#include "engine/core/component.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

namespace mp {

class MouseTooltip : public engine::Component {
  MP_COMPONENT(MouseTooltip)
 public:
  void configure(const engine::Fields& f) override;
  void awake() override;
  void start() override;

  engine::Object* PauseBg = nullptr;
  engine::Object* WinBg = nullptr;
  engine::Text* GoldCount = nullptr;
  engine::Text* ExpCount = nullptr;
  engine::Text* ContentText = nullptr;
  engine::Object* BgRectTransform = nullptr;
  engine::Image* ExpImage = nullptr;
  engine::Image* ContinueImage = nullptr;
  engine::Image* ExistImage = nullptr;
  engine::Image* ContinueImage1 = nullptr;
  engine::Image* ExistImage1 = nullptr;
  engine::Image* GameOverImage = nullptr;
  std::string ChContinueSprite, ChQuitSprite, ChExpSprite, ChGameOverSprite;
  std::string EnContinueSprite, EnQuitSprite, EnExpSprite, EnGameOverSprite;

  void ChangeLanguage();
  void ShowPause();
  // The end page with what the game earned.
  void ShowWin(int gold);
  void Hide();
  // Moves the page up by its own height to make room for a native advert, or back.
  void MakeRoomForAdvert(bool room);
};

}  // namespace mp
