// The receiver of the kitten's animation events on the kitten object: its voices, the
// effects its clips start, the returns to idle that free it, and the hand-overs to the
// toys, the rides and the level-up. Also the kitten's trigger contact with the ball.
#pragma once
#include <string>

#include "engine/core/component.h"

namespace mp {

class CatController;

class PetPlayer : public engine::Component {
  MP_COMPONENT(PetPlayer)

 public:
  PetPlayer();
  void configure(const engine::Fields& f) override;
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;

  CatController* catcon = nullptr;
  engine::Object* _GameData = nullptr;
  engine::Object* FeiPan = nullptr;          // the mouse toy
  engine::Object* YinXiangEffect = nullptr;  // the music notes over the speaker
  engine::Object* SleepEffect = nullptr;     // the "Zzz" over the bed

  void CatIdleSound();
  void PlayIdle();
  // The kitten is free again: idle pose, activity state 0, no wish shown.
  void PlayIdle1();
  void TouchEndToIdle();
  void Action28b();
  void PlayEndToIdle();
  void PlayFeiPanIdle();
  void CloseWaterCF();
  void WatchTV();
  void CloseTv();
  void WatchWeiBo();
  void CloseWeiBoLu();
  void OpenOtherCamera() {}
  void CloseOtherCamera() {}
  void CatPlayFlower();
  void Action75();
  void Action71();
  void Action71Get();
  void Action56();
  void Action562();
  void bengchuang(int bengid);
  void QiuQianSound();
  void QiuQianSoundDown();
  void EndToIdle();
  void EndSlider();
  void JumpToCamera();
  void DownOfCamera();
  void LeaveUp(const std::string& MusicName);
  void ContinueEffect();
  // End of the level-up dance: the kitten is freed and the level's gold popup opens.
  void Action41a();
  void PlayPetSound(const std::string& SoundName);
  void PlayPetSoundNoStop(const std::string& SoundName);
  void ShowYinXiangEffect();
  void HideYinXiangEffect();
  void CloseSleepEffect();
  void StopSleepSound();
  // The ball hit 0.5 s ago: the kitten gets ready for the next one.
  void touchball();

 private:
  std::string feiPanPath_, yinXiangPath_, sleepEffectPath_;
};

// The same events on a kitten model that only shows an action (the slide's kitten): all
// of them do nothing but the slide's end.
class catmodel : public engine::Component {
  MP_COMPONENT(catmodel)

 public:
  catmodel();
  void EndSlider();
};

}  // namespace mp
