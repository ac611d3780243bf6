// Whack-a-mouse: two minutes of mice running along four lanes towards the kitten. A tap
// on a lane makes the kitten jump there and strike the mouse in that lane's strike zone;
// struck mice pay coins, mice that get past cost seconds. The coins go to the player's
// gold and the kitten's experience when the time is up.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "minigames/hitmouse/mouse.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

namespace mp {

class MousePool;
class MouseSound;
class PlayerCat;
class MouseTooltip;
class GameStartTimeDown;
class Explode;
class GameEffect;

class HitMouseMain : public engine::Component {
  MP_COMPONENT(HitMouseMain)
 public:
  static HitMouseMain* Instance;

  HitMouseMain();
  ~HitMouseMain() override;
  void configure(const engine::Fields& f) override;
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  std::vector<engine::Object*> Points;  // lane start points, lanes 0 to 3
  engine::Text* TimeText = nullptr;
  engine::Text* GoldText = nullptr;
  engine::Button* StartToggle = nullptr;
  MouseSound* mMouseSound = nullptr;
  MousePool* mMousePool = nullptr;
  PlayerCat* mCat = nullptr;
  MouseTooltip* mMouseTooltip = nullptr;
  GameStartTimeDown* mTimeDown = nullptr;
  Explode* mExplode = nullptr;
  GameEffect* mGameEffect = nullptr;
  engine::Object* RotatePoint = nullptr;
  engine::Object* nCamear = nullptr;

  glm::vec3 CatPos{0.0f};
  engine::Handle<Mouse> CurrentMouse;
  int MouseIndex = -1;
  float minute = 2;
  float second = 0;
  int round = 0;
  bool CanClick = false;
  bool canClick = false;
  int mGold = 0;
  float CreatMouseTime = 2;
  std::string CurrentFun;

  void HitMouse(int index);
  void GameStart();
  void GetMouseFirst();
  void GetMouseNormal();
  void FreshTime();
  void ChangeGameState();
  void PauseEvent();
  void CloseEvent();
  void ResetEvent();
  void QuitEvent();
  void AddCoin(int count);

  // A mouse entered the strike zone of a lane (CatTrigger).
  void MouseEntered(Mouse& mouse, int roadIndex);
  // A mouse reached the kitten's x.
  void MouseGotThrough(Mouse& mouse);
  bool isOver() const { return over_; }

 private:
  void spawn(Mouse& mouse, int lane);
  void stopRoutines();
  void GameOver();
  std::vector<float> laneYs() const;
  std::vector<std::string> pointPaths_;
  std::string timePath_, goldPath_, togglePath_, rotatePath_, viewPath_, catPath_, poolPath_, tooltipPath_,
      timeDownPath_, explodePath_, effectPath_, soundPath_;
  bool over_ = false;
};

}  // namespace mp
