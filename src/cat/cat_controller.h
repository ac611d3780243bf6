// The kitten's controller on "GameData": its activity state, read and written all over
// the house, and the care operations the rooms call. The rooms bring the touches that
// lead into their care and the steps of the bed and the litter box; petting, walking and
// the other furniture come with the cat-interaction feature.
#pragma once
#include <glm/glm.hpp>

#include "cat/rooms/rooms_state.h"
#include "engine/core/component.h"

namespace mp {

class GameRoot;

class CatController : public engine::Component {
  MP_COMPONENT(CatController)

 public:
  CatController();
  ~CatController() override;
  static CatController* inst;

  void awake() override;
  void onDestroy() override;
  // The kitten's frame work so far: the care steps of the bedroom and the bathroom and
  // the litter-box door's turn (src/cat/rooms/).
  void update() override;

  // 0 free, 1 care activity in steps, 11 timed gift box, 30 in the bathtub, 100 scripted
  // transition, 103 one-shot action or open panel, 104 swing or dance, 311 seasonal gift box.
  int CatStateAnima = 0;
  int CatAnimaStep = 0;

  // Filled by the care features; empty until then.
  void ClearAllPaoPao();   // bathing: removes the foam bubbles
  // The kitten's looks (src/cat/looks/).
  void CatClear();         // clean coat
  void CatDirty();         // stained coat
  void SelectCatShow();    // dresses the chosen kitten
  void CloseTimeEffect();  // furniture: closes the timed gift box

  // ---------------------------------------------------------------------------------
  // Rooms and care (src/cat/rooms/)
  // ---------------------------------------------------------------------------------
  glm::vec3 tarPosition{0.0f};  // the walk target
  // The litter-box door, its two poses and the pose it is turning to (found by GoToWcRoom).
  engine::Object* wc_door = nullptr;
  engine::Object* wc_door_close = nullptr;
  engine::Object* wc_door_open = nullptr;
  engine::Object* wc_door_newposition = nullptr;
  bool iswcdoor_move = false;
  bool iswcdoor_open = false;

  void CatInRooms(glm::vec3 catposition, glm::vec3 catrotation);
  void OpenOrCloseWC(engine::Object& newposition);
  void PutCatToWC();
  void finishwc();
  void toshitclose();
  void toshitopen();
  void waitamoment();
  void effect_sleep();
  void effect_sleep_close();
  void SleepBgClose();
  void CatNotToStand();
  void CatSleepEndTo();
  void WakeUp();
  void endSleepNo();
  void endSleepEnough();
  void endStateAnima();
  void EndSpecialState();
  // Binds the care operations by name; the rooms' state runs it as the controller is made.
  void bindRoomOperations();
  CatRoomsState roomCare{*this};

 private:
  bool roomTouch();
  void intoTheTub(GameRoot& root);
  void sleepStep();
  void toiletStep();
  void touchInBed();
  void hideSleepOverlay();
  bool inBed() const;
  void standAt(const char* spot);  // nullptr: the room's own place
  void turnWcDoor(double dt);
  bool frameEnded_ = false;  // a touch handler ended this frame's work
};

}  // namespace mp
