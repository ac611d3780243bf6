// The reward popup on "GameData": a gained item or gold with its amount, or the level-up
// page with the level's gold and the props it unlocks. It pays what it shows when closed.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace mp {

class ShowEffect : public engine::Component {
  MP_COMPONENT(ShowEffect)
 public:
  enum Page { kLevelUp = 0, kItem = 1 };

  ShowEffect();
  void awake() override;
  void onDestroy() override;

  engine::Object* EffectsGameObject = nullptr;  // "Canvas/LevelUp"
  engine::Object* effect_levelup = nullptr;
  engine::Object* ellect_gotitem = nullptr;
  engine::Image* gotitem = nullptr;
  engine::Object* GoldEffect = nullptr;
  engine::Object* ItemEffect = nullptr;
  // The decorations, sized by the room.
  engine::Object *effect1 = nullptr, *effect2 = nullptr, *effect3 = nullptr, *effect4 = nullptr;
  engine::Object *effect5 = nullptr, *effect6 = nullptr, *effect7 = nullptr, *effect8 = nullptr;
  engine::Text* catlevel = nullptr;
  engine::Text* rewardcount = nullptr;
  engine::Text* moodtext = nullptr;
  engine::Text* gold_count = nullptr;
  engine::Image* prop_one = nullptr;
  engine::Image* prop_team1 = nullptr;
  engine::Image* prop_team2 = nullptr;
  engine::Object* UnLock_Btn = nullptr;
  engine::Object* UnLock_Btn_e = nullptr;

  int effect_type = kItem;
  int curitemid = 0;
  int curcount = 0;
  int MoodCount = 0;
  std::vector<int> unlockitems;

  void ShowEffects(int type, int itemid, int count, int moodcount);
  // The close button. A popup that is not showing pays nothing, so a second press or a
  // late automatic close never pays twice.
  void CloseEffect();
  void seteffectscale(float curscale);
  void WaitSignShow();

  bool isShowing() const;

 private:
  void bindParts();
  void showLevelPage();
  void showItemPage(int itemid, int count, int moodcount);
  bool bound_ = false;
  // Which popup the automatic close of a level page belongs to.
  int shown_ = 0;
};

}  // namespace mp
