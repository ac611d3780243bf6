// The need display: the five icons with their bars and percentages, the room gauges of play
// and bath, and the need texts that fade in when an icon is touched.
#include <algorithm>
#include <string>

#include "core/game_root.h"
#include "core/game_root_ops.h"
#include "core/needs/needs_part.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace mp {

namespace {

// Draws the kitten's needs from values handed to it: a need id from 5 to 9 arrives with a value,
// and the bar, percentage, round icon and, for two needs, a room gauge are set from it.
// bindNeedDisplay has to run first, because the drawing goes through the pointers it caches. The
// need texts work apart from that: a flag per text is raised when the text should show,
// fadeNeedTexts moves the alpha toward that flag step by step, and a delayed operation lowers the
// flag again.
constexpr const char* kRed = "State/red";
constexpr const char* kWhite = "State/white";
constexpr const char* kTrueWhite = "State/TrueWhite";
// The round icon's own red: the bar's red is a bar and drew a square tile over the icon.
constexpr const char* kTrueRed = "State/TrueRed";
// The order fixes the need ids: position plus 5, so sleep is 7 and shit is 9. The texts array in
// set_state_value must keep the same order.
constexpr const char* kNeedNames[5] = {"play", "eat", "sleep", "bathe", "shit"};

void setFill(engine::Object& o, float f) { o.require<engine::Image>().setFillAmount(f); }

}  // namespace

void NeedsPart::bindNeedDisplay() {
  GameRoot& r = root();
  cat_lv_text = &r.canvasText("MainUI/head/lv");
  play_text = &r.canvasText("MainUI/play/value");
  eat_text = &r.canvasText("MainUI/eat/value");
  shit_text = &r.canvasText("MainUI/shit/value");
  bathe_text = &r.canvasText("MainUI/bathe/value");
  sleep_text = &r.canvasText("MainUI/sleep/value");
  // CatStates holds three blocks of five: icons at 0 to 4, bars at 5 to 9, backgrounds at 10 to
  // 14. A need id therefore indexes its bar directly, and id - 5 its icon; eat has 1, 6 and 11.
  for (int i = 0; i < 5; ++i) {
    const std::string icon = std::string("MainUI/") + kNeedNames[i];
    CatStates[i] = &r.canvasAt(icon);
    CatStates[5 + i] = &r.canvasAt(icon + "/" + kNeedNames[i] + "2");
    CatStates[10 + i] = &r.canvasAt(icon + "/bg");
  }
  head_exp_ = &r.canvasAt("MainUI/head/exp").require<engine::Image>();
  // What the need display touches every time.
  playFill_ = &r.canvasAt("playroom/play/fill");
  playEffect_ = &r.canvasAt("playroom/play/effect");
  playValue_ = &r.canvasText("playroom/play/Value");
  batheFill_ = &r.canvasAt("batheroom/bathe/fill");
  batheEffect_ = &r.canvasAt("batheroom/bathe/effect");
  batheValue_ = &r.canvasText("batheroom/Value");
  sleepPotion_ = &r.canvasAt("sleeproom/potion1");
  livingPotion_ = &r.canvasAt("livingroom/potion1");
}

// ---------------------------------------------------------------------------------------
// The need display
// ---------------------------------------------------------------------------------------

void NeedsPart::set_state_value(int id, int value, bool isadd) {
  if (id < 5 || id > 9)
    throw engine::EngineError(root().describe() + ": set_state_value draws needs 5 to 9, not " + std::to_string(id));
  const float f = static_cast<float>(value) / 100.0f;
  engine::Object& bar = *CatStates[id];
  setFill(bar, f);
  const std::string percent = std::to_string(value) + "%";
  if (id == 5 || id == 8) {
    engine::Object& roomFill = id == 5 ? *playFill_ : *batheFill_;
    engine::Object& roomEffect = id == 5 ? *playEffect_ : *batheEffect_;
    setFill(roomFill, f);
    // The effect moves in step with the fill: -170 at value 0, 0 at 50 and 170 at 100.
    roomEffect.localPosition() = glm::vec3(0.0f, static_cast<float>(value) * 3.4f - 170.0f, 0.0f);
    (id == 5 ? playValue_ : batheValue_)->setText(percent);
  }
  engine::Text* const texts[5] = {play_text, eat_text, sleep_text, bathe_text, shit_text};
  texts[id - 5]->setText(percent);
  // A bar turns red when it falls low and white again once care fills it past half.
  engine::Image& barImage = bar.require<engine::Image>();
  // Between the two limits the bar keeps its sprite: a fall to 19 turns it red, a rise to 50
  // leaves it red, and 51 makes it white.
  if (!isadd && f < 0.2f)
    barImage.setSprite(kRed);
  else if (isadd && f > 0.5f)
    barImage.setSprite(kWhite);
  CatStates[id - 5]->require<engine::Image>().setSprite(value > 0 ? kTrueWhite : kTrueRed);
}

// The step equals the elapsed seconds, so a full fade in or out takes one second.
void NeedsPart::fadeNeedTexts(double dt) {
  const float step = static_cast<float>(dt);
  const std::pair<engine::Text*, bool> texts[5] = {{play_text, show_play_text},
                                                   {eat_text, show_eat_text},
                                                   {sleep_text, show_sleep_text},
                                                   {bathe_text, show_bathe_text},
                                                   {shit_text, show_shit_text}};
  for (const auto& [text, shown] : texts) {
    float& a = text->color.a;
    const float next = std::clamp(a + (shown ? step : -step), 0.0f, 1.0f);
    // The clamp holds a finished fade at exactly 0 or 1, so a text at rest is not written again.
    if (next != a) a = next;
  }
}

// These types are numbered differently from the display ids: 3 is shit and 4 is sleep. The flag
// stays up for four seconds until the matching WaitClose operation lowers it.
void NeedsPart::showNeedText(int type) {
  switch (type) {
    case 1:
      show_play_text = true;
      return root().invoke(ops::kWaitClosePlay, 4.0);
    case 2:
      show_eat_text = true;
      return root().invoke(ops::kWaitCloseEat, 4.0);
    case 3:
      show_shit_text = true;
      return root().invoke(ops::kWaitCloseShit, 4.0);
    case 4:
      show_sleep_text = true;
      return root().invoke(ops::kWaitCloseSleep, 4.0);
    case 5:
      show_bathe_text = true;
      return root().invoke(ops::kWaitCloseBathe, 4.0);
  }
  throw engine::EngineError(root().describe() + ": no need text has the type " + std::to_string(type));
}

// Tells the flag, not the alpha: a text may still be fading out when this is already false.
bool NeedsPart::needTextShown(int type) const {
  switch (type) {
    case 1:
      return show_play_text;
    case 2:
      return show_eat_text;
    case 3:
      return show_shit_text;
    case 4:
      return show_sleep_text;
    case 5:
      return show_bathe_text;
  }
  throw engine::EngineError(root().describe() + ": no need text has the type " + std::to_string(type));
}

void NeedsPart::WaitClosePlay() { show_play_text = false; }
void NeedsPart::WaitCloseEat() { show_eat_text = false; }
void NeedsPart::WaitCloseSleep() { show_sleep_text = false; }
void NeedsPart::WaitCloseBathe() { show_bathe_text = false; }
void NeedsPart::WaitCloseShit() { show_shit_text = false; }

// Lowers all five flags at once; a bathe gain schedules this one, so other texts open at that
// moment fade too.
void NeedsPart::WaitCloseState() {
  show_play_text = show_eat_text = show_sleep_text = show_bathe_text = show_shit_text = false;
}

void NeedsPart::del_bathe_effect() { batheEffect_->setActive(false); }

}  // namespace mp
