// The sign-in panel on "GameData": the seven days with their rewards, the overlays of the
// days already claimed, the highlight of the day to claim, and the claim buttons in the
// player's language.
#pragma once
#include <array>

#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace mp {

class SignReward : public engine::Component {
  MP_COMPONENT(SignReward)
 public:
  static constexpr int kDays = 7;

  SignReward();
  // Finds the panel's objects and binds both claim buttons; once per house.
  void StartSignReward();
  // The panel drawn with or without the claim offered.
  void SyncSign(bool gotbtn);
  void ShowSignReward();
  // The claim buttons.
  void GotReward();

  bool IsBtn() const { return IsBtn_; }

  std::array<engine::Image*, kDays> rewards{};
  std::array<engine::Object*, kDays> shades{};
  std::array<engine::Object*, kDays> effects{};
  std::array<engine::Text*, kDays> texts{};
  // The day labels of the tiles, Chinese and English.
  std::array<engine::Object*, kDays> labels{};
  std::array<engine::Object*, kDays> labels_e{};
  engine::Object* SignRewardUI = nullptr;
  engine::Object* UI_Root = nullptr;
  engine::Object* GotBtn = nullptr;
  engine::Object* GotBtn_e = nullptr;
  engine::Object* GotBtned = nullptr;
  engine::Object* GotBtned_e = nullptr;

 private:
  bool IsBtn_ = false;
  bool started_ = false;
};

}  // namespace mp
