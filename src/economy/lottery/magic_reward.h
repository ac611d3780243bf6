// One card of the magic lottery ("prop_item_"): dealt face up with its reward, turned face
// down by its animator; the tapped card goes to the middle and turns over to show the won
// reward, then the two others turn and show the rewards that were not won. A turn narrows
// the back to edge-on, swaps in the face there and widens it again.
#pragma once
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace mp {

struct RewardInfo;

class magicreward : public engine::Component {
  MP_COMPONENT(magicreward)
 public:
  // Where card k of a deal is made, and the place in the row it glides to while dealt.
  static glm::vec3 dealtAt(int k);
  static glm::vec3 placeOf(int k);

  magicreward();
  void awake() override;
  void update() override;

  // Card animid (0 to 2) of the deal shows cur_reward with its saved amount.
  void ShowMagicReward(const RewardInfo& cur_reward, int animaid);
  // The card's own button: the draw.
  void Open_Magic();
  // One of the two cards not tapped: it will show reward otherid of the deal.
  void ShowMagicRewardNoGet(int otherid, int positionid);
  void GetIsShowReward();
  void open_magic_reward();
  void open_other_reward();
  // Animation events: the face turns down, the price tags go.
  void ShowRewardBG();
  void CloseIconTT();
  void Show_Eather_Magic();

  const RewardInfo* reward = nullptr;
  engine::Image* Icon = nullptr;
  engine::Image* ItemIcon = nullptr;
  engine::Text* Reward_Count = nullptr;
  engine::Object* Effect = nullptr;
  engine::Animator* Anima = nullptr;
  engine::Object* IconTT = nullptr;
  engine::Object* OpenBg = nullptr;
  int rewardcount = 0;
  int select_reward = 0;
  int turnoverid = 0;
  bool isopenreward = false;
  bool isshowreward = false;
  bool isgetreward = false;
  float IsMoveReward = 0;

 private:
  void bindParts();
  void showReward(int index);
  // Turns toward a quarter turn about the vertical axis; true once there.
  bool turnOver();
  // Turns toward that many degrees about the vertical axis, 4 a frame; true once there.
  bool turnToward(float degrees);
  // While dealt, the card glides from where it was made to its place in the row.
  void glideToPlace();
  bool bound_ = false;
  bool turningBack_ = false;  // the face is shown and turning to the front
};

}  // namespace mp
