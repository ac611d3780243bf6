// The needs' part of GameRoot: the kitten's five needs, its experience and level, the
// rates of its state, the gradual gain through which care fills a need, and the need
// display that shows them.
#pragma once
#include <array>

#include "engine/core/part.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

namespace mp {

namespace keys {
struct SavedKey;
}
class GameRoot;

// Points a need loses per minute in a state (negative: it gains), as configured.
struct NeedRates {
  float play = 0, eat = 0, bathe = 0, shit = 0, sleep = 0;
};

// The decay's timers of the five needs; each runs from 1 towards 0 (a point lost) or 2.
struct DecayTimers {
  double play = 1, eat = 1, bathe = 1, shit = 1, sleep = 1;
};

class NeedsPart : public engine::PartOf<GameRoot, NeedsPart> {
 public:
  int Cat_Play_Value() const { return cat_play_value; }
  void Cat_Play_Value(int v);
  int Cat_Eat_Value() const { return cat_eat_value; }
  void Cat_Eat_Value(int v);
  int Cat_Sleep_Value() const { return cat_sleep_value; }
  void Cat_Sleep_Value(int v);
  int Cat_Bathe_Value() const { return cat_bathe_value; }
  void Cat_Bathe_Value(int v);
  int Cat_Shit_Value() const { return cat_shit_value; }
  void Cat_Shit_Value(int v);
  int Cat_Exp_Value() const { return cat_exp; }
  void Cat_Exp_Value(int x);
  // A rise of experience; the sum stops at the top of the range instead of wrapping.
  void addExperience(int points);
  int cat_level() const { return cat_level_; }
  int cur_state() const { return cur_state_; }
  // The state's rates, and the timers the decay runs on.
  const NeedRates& rates() const { return rates_; }
  // New rates start from fresh timers, as a change of state does.
  void setRates(const NeedRates& rates);
  const DecayTimers& decayTimers() const { return timers_; }
  // A level was reached and the kitten's dance is still to come.
  bool LevelUpAnima() const { return LevelUpAnima_; }
  void LevelUpAnima(bool v) { LevelUpAnima_ = v; }
  // The gold of every level reached since the last dance, which its popup pays in one;
  // taking it starts the count again.
  int takeLevelGold();
  // The gain now running: its type (0 none) and target.
  int changevaluetype() const { return changevaluetype_; }
  int now_value() const { return now_value_; }
  engine::Image& head_exp() const { return *head_exp_; }
  // The need icon i (0 play, 1 eat, 2 sleep, 3 bathe, 4 toilet) of the need display.
  engine::Object& needIcon(int i) const { return *CatStates.at(i); }
  // The kitten's coat: stained at half clean or less, clean above.
  void ChangeCatSkin();

  void set_state_value(int id, int value, bool isadd);
  void state_change();
  void catrest(int id);
  void value_change(int old, int now, int type);
  void LevelupLog(int level);
  // One step of a running gradual gain (the tick runs it every frame).
  void value_change_step(double dt);
  // The need of a gain type (1 play, 2 eat, 3 shit, 4 sleep, 5 bathe), read and assigned.
  int need_of_type(int type) const;
  void set_need_of_type(int type, int v);
  // The frame's fall of every need at its state's rate.
  void decayNeeds(double dt);
  // The need texts fade in while shown and out otherwise.
  void fadeNeedTexts(double dt);
  // A need icon was touched: the need's text (by gain type) shows for a while.
  void showNeedText(int type);
  bool needTextShown(int type) const;

  // Need-text closers, run 4 s after a text was shown.
  void WaitClosePlay();
  void WaitCloseEat();
  void WaitCloseSleep();
  void WaitCloseBathe();
  void WaitCloseShit();
  void WaitCloseState();
  void del_bathe_effect();

 protected:
  void bindNeedOperations();
  void bindNeedDisplay();
  // Creation: the awake rates, then the saved needs, level and experience.
  void restoreNeeds();

 private:
  void setSimpleNeed(int& field, int v, int displayId, bool& flag, const char* closer, const keys::SavedKey& key,
                     int taskType);
  void decayNeed(double& timer, double perMinute, double dt, int type);

  int cat_play_value = 0;
  int cat_eat_value = 0;
  int cat_sleep_value = 0;
  int cat_bathe_value = 0;
  int cat_shit_value = 0;
  int cat_exp = 0;
  int cat_level_ = 1;
  int cur_state_ = 1;
  NeedRates rates_;
  // The rates as the configuration wrote them (0.1, not the float's 0.100000001...), which
  // the timers run on.
  double decimalRates_[5] = {};
  DecayTimers timers_;
  int changevaluetype_ = 0;
  int old_value = 0;
  int now_value_ = 0;
  float changeintime = 1;
  bool show_play_text = false, show_eat_text = false, show_sleep_text = false, show_bathe_text = false,
       show_shit_text = false;
  bool LevelUpAnima_ = false;
  int levelGold_ = 0;

  // The need display, bound at creation: icons, bars and backgrounds of the five needs.
  std::array<engine::Object*, 15> CatStates{};
  engine::Text* cat_lv_text = nullptr;
  engine::Text* play_text = nullptr;
  engine::Text* eat_text = nullptr;
  engine::Text* sleep_text = nullptr;
  engine::Text* bathe_text = nullptr;
  engine::Text* shit_text = nullptr;
  engine::Image* head_exp_ = nullptr;
  engine::Object* playFill_ = nullptr;
  engine::Object* playEffect_ = nullptr;
  engine::Text* playValue_ = nullptr;
  engine::Object* batheFill_ = nullptr;
  engine::Object* batheEffect_ = nullptr;
  engine::Text* batheValue_ = nullptr;
  engine::Object* sleepPotion_ = nullptr;
  engine::Object* livingPotion_ = nullptr;
};

}  // namespace mp
