// The rooms' objects in the house scene, and the five need icons that lead the kitten to
// the room where its need is met.
#include "cat/cat_controller.h"
#include "cat/house_paths.h"
#include "cat/rooms/rooms_part.h"
#include "core/game_root.h"
#include "engine/core/fields.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "media/audio/sound_ids.h"

namespace mp {

namespace {

// Position carries the meaning here: entry i becomes UI_Interface[i]. A new panel goes at the end,
// and the array sizes and the loop bound of 13 grow with it.
constexpr const char* kPanels[13] = {"MainUI",     "toolbar",    "Jigsaw",    "TimeReward", "MagicCat",
                                     "Task",       "Setting",    "Shopping",  "Photo",      "Fitting Room",
                                     "Furnitures", "SignReward", "LittleGame"};
// Ordered as ShowSelectState counts, which is not the order of kNeedIcons below: the toilet has
// mark 2 but icon 4, and sleep has mark 4 but icon 2.
constexpr const char* kSelectMarks[5] = {"MainUI/play/select", "MainUI/eat/select", "MainUI/shit/select",
                                         "MainUI/bathe/select", "MainUI/sleep/select"};
constexpr const char* kNeedIcons[5] = {"MainUI/play", "MainUI/eat", "MainUI/sleep", "MainUI/bathe", "MainUI/shit"};
// The need types of the icons' texts.
constexpr int kPlay = 1, kEat = 2, kShit = 3, kSleep = 4, kBathe = 5;

}  // namespace

// Stores paths only; bindRoomsScene looks the objects up from them, so it has to run after this.
void RoomsPart::configureRooms(const engine::Fields& f) {
  wc_water_uvPath = f.get("wc_water_uv", wc_water_uvPath);
  cf_water_uvPath = f.get("cf_water_uv", cf_water_uvPath);
  tools_loopPath = f.get("tools_loop", tools_loopPath);
}

void RoomsPart::bindRoomsScene() {
  GameRoot& r = root();
  openlivingdoor = r.object().component("OpenLivingDoor");
  wc_water_uv_ = r.namedObject(wc_water_uvPath);
  cf_water_uv_ = r.namedObject(cf_water_uvPath);
  tools_loop_ = r.namedObject(tools_loopPath);
  for (int i = 0; i < 13; ++i) UI_Interface[i] = &r.canvasAt(kPanels[i]);
  ToolBars[0] = &r.canvasAt("toolbar/plays");
  ToolBars[1] = &r.canvasAt("toolbar/foods");
  for (int i = 0; i < 5; ++i) Rooms_[i] = &r.mainGame().at(paths::kRooms[i]);
  // ShowSelectState dereferences these slots without a check, so it may be called only after this
  // binding; until then they are null.
  for (int i = 0; i < 5; ++i) Select_State_[i] = &r.canvasAt(kSelectMarks[i]);
  const std::array<void (RoomsPart::*)(), 5> handlers = {&RoomsPart::OnPlayIcon, &RoomsPart::OnEatIcon,
                                                         &RoomsPart::OnSleepIcon, &RoomsPart::OnBatheIcon,
                                                         &RoomsPart::OnShitIcon};
  for (int i = 0; i < 5; ++i) {
    // Copied into a local so that the lambda holds the method pointer itself: the handlers array
    // is gone once this function returns.
    auto handler = handlers[i];
    r.canvasAt(kNeedIcons[i]).require<engine::Button>().onClick.add([this, handler] { (this->*handler)(); });
  }
}

// An index outside 0 to 4 matches no mark and so hides all five.
void RoomsPart::ShowSelectState(int i) {
  for (int k = 0; k < 5; ++k) Select_State_[k]->setActive(k == i);
}

void RoomsPart::OnPlayIcon() {
  GameRoot& r = root();
  // The check comes before everything else, so a refused tap changes neither the room nor the
  // mark.
  if (refusedWhileBusy()) return;
  GoToLivingRoom();
  ShowSelectState(0);
  r.GetStepAD();
  r.showNeedText(kPlay);
  r.playSound(sound::kButton);
}

void RoomsPart::OnEatIcon() {
  GameRoot& r = root();
  if (refusedWhileBusy()) return;
  GoToEatingRoom();
  ShowSelectState(1);
  r.GetStepAD();
  r.playSound(sound::kButton);
  r.showNeedText(kEat);
}

void RoomsPart::OnSleepIcon() {
  GameRoot& r = root();
  if (refusedWhileBusy()) return;
  GoToSleepRoom();
  ShowSelectState(4);
  r.GetStepAD();
  r.playSound(sound::kButton);
  r.showNeedText(kSleep);
}

void RoomsPart::OnBatheIcon() {
  GameRoot& r = root();
  if (refusedWhileBusy()) return;
  GoToWcRoom();
  ShowSelectState(3);
  r.playSound(sound::kButton);
  // With a value of 19 the tap leads on from the bathroom into the tub; with 20 it ends at the
  // bathroom.
  if (r.Cat_Bathe_Value() < 20) {
    GoToBathtub();
    r.mainGame().at(paths::kFlies).setActive(false);
    r.cat().ClearAllPaoPao();
  }
  r.showNeedText(kBathe);
}

void RoomsPart::OnShitIcon() {
  GameRoot& r = root();
  if (refusedWhileBusy()) return;
  GoToWcRoom();
  ShowSelectState(2);
  r.playSound(sound::kButton);
  // The icon leads to the bathroom either way, but PutCatToWC is called only below 20.
  if (r.Cat_Shit_Value() < 20) r.cat().PutCatToWC();
  r.GetStepAD();
  r.showNeedText(kShit);
}

void RoomsPart::OnCompleteClose() { ManagerUI(0); }

}  // namespace mp
