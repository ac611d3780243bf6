// The space shooter: two minutes of a ship that fires by itself while the player drags
// it; enemies and rockets come from the right, destroyed enemies leave gems worth score.
// The end panel shows one to three stars by how long the ship lasted, and a share of
// the score goes to the gold and the kitten's experience.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

namespace mp {

class Player;

class OuterSpace : public engine::Component {
  MP_COMPONENT(OuterSpace)
 public:
  static OuterSpace* Instance;

  OuterSpace();
  ~OuterSpace() override;
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  void onScreenSizeChanged() override;

  int Score = 0;
  int Hp = 5;
  float EnemyTime = 0;
  Player* player = nullptr;
  engine::Text* ScoreText = nullptr;
  std::vector<engine::Object*> HpIcon;
  int GameTime = 120;  // seconds left
  int GameType = 1;    // 0 running; 1 start delay, paused or over
  int CurGameType = 1;
  float TimeLess = 1;
  engine::Text* LessTimeText = nullptr;
  std::vector<engine::Object*> Stars;
  engine::Text* Golds = nullptr;
  engine::Text* Exps = nullptr;
  bool IsTimeOver = false;
  int now_gold = 0;
  int old_gold = 0;
  bool IsChange = false;
  float changeintime = 1;
  engine::Object* UIRoot = nullptr;
  // Where enemies, gems, shots and explosions are made: a layer of the canvas under the
  // ship and the panels, in the canvas's own units.
  engine::Object* Field = nullptr;

  void StartGame();
  void HpChange(int value);
  void ScoreShow();
  void AppearEnemy();
  void GameOver();
  void PauseGame();
  void ShowGameReturn();
  void ContinueGame();
  void Restart();
  void QuitMiniGame();
  void HideNativeAD();
  // Plays clip id of the scene's list on a short-lived object under "GameMusic".
  void PlayGameSound(int id, float staytime, bool isloop);
  void ShowStar(int n);

  // The stars and the credit for a score, by the seconds left when the game ended.
  struct Result {
    int stars;
    int credit;     // what is paid: multiplier x score / 100
    int countFrom;  // where the panel starts counting: score / 10
  };
  static Result resultFor(int score, int secondsLeft);

 private:
  void showTime();
  void showLives();
  void setPauseIcon(const char* sprite);
  void setLanguage();
  void fitBackgrounds();
};

}  // namespace mp
