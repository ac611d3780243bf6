// Small labels that explain or celebrate: the whack-a-mouse game's floating time penalty
// and coin gain, and the tooltip that says why the kitten will not go and play.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/tween/tween_system.h"

namespace engine {
class Text;
class CanvasGroup;
}  // namespace engine

namespace mp {

// Why the kitten refuses to play (cat/rooms/refuse_type.h).
enum class RefuseType;

class GameEffect : public engine::Component {
  MP_COMPONENT(GameEffect)
 public:
  void start() override;

  engine::Text* TimeText = nullptr;
  engine::Text* CoinText = nullptr;
  engine::Object* TextRect = nullptr;
  engine::Object* CoinRect = nullptr;
  engine::CanvasGroup* TextCanvasGroup = nullptr;
  engine::CanvasGroup* CoinCanvasGroup = nullptr;
  float PosY = 0;
  engine::Tween TextTween, CoinTween, TextGroupTween, CoinGroupTween;

  // "-" and Time + 1 floats up: a penalty of 2 reads "-3".
  void ReduceTime(float Time);
  // "+" and the coins float up.
  void AddCoin(float coin);
  void OnMoveComplete();

 private:
  void bindParts();
  void floatLabel(engine::Text& text, engine::Object& rect, engine::CanvasGroup& group, engine::Tween& move,
                  engine::Tween& fade, const std::string& label);
  bool bound_ = false;
};

class ToolTip : public engine::Component {
  MP_COMPONENT(ToolTip)
 public:
  static ToolTip* instance;

  void awake() override;
  void start() override;
  void onDestroy() override;

  engine::Text* mText = nullptr;
  engine::CanvasGroup* mCanvasGroup = nullptr;
  engine::Tween mTween;

  void ShowToolTip(RefuseType mRefuseType);

 private:
  void bindParts();
  bool bound_ = false;
};

// The shortest decimal form of a number ("3", "2.5").
std::string shortestNumber(float value);

}  // namespace mp
