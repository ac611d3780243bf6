// The rooms' part of the kitten's controller: the touches that lead into the rooms' care,
// where the kitten stands in a room, the litter box with its door, and going to bed and
// getting up.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/part.h"

namespace engine {
class Object;
}

namespace mp {

class CatController;
class GameRoot;

class CatRoomsPart : public engine::PartOf<CatController, CatRoomsPart> {
 public:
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
  // The litter-box door found by the bathroom as the kitten enters.
  void findWcDoor(engine::Object& bathroom);
  // The litter-box door is turning, and the pose it is open in or turning to.
  bool iswcdoor_move() const { return iswcdoor_move_; }
  bool iswcdoor_open() const { return iswcdoor_open_; }

 protected:
  void bindCatRoomOperations();
  // The care steps of the bedroom and the bathroom, one a frame.
  void sleepStep();
  void toiletStep();
  // A touch in bed ended this frame's work (and the door does not turn).
  bool careStepEndedFrame();
  // The litter-box door's turn of this frame.
  void turnWcDoor(double dt);

 private:
  void touchInBed();
  void hideSleepOverlay();
  bool inBed() const;
  void standAt(const char* spot);  // nullptr: the room's own place

  // The litter-box door, its two poses and the pose it is turning to.
  engine::Object* wc_door = nullptr;
  engine::Object* wc_door_close = nullptr;
  engine::Object* wc_door_open = nullptr;
  engine::Object* wc_door_newposition = nullptr;
  bool iswcdoor_move_ = false;
  bool iswcdoor_open_ = false;
  // The kitten has begun to get up; the bed's timers that are still running keep quiet.
  bool gettingUp = false;
  bool frameEnded_ = false;  // a touch handler ended this frame's work
};

}  // namespace mp
