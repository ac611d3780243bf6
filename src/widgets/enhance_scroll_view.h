// The kitten-choice carousel: entries placed along scale, position and depth curves,
// dragged, tapped or stepped with the arrows, gliding until one rests in the centre,
// whose index becomes the chosen kitten of the start screen.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "widgets/animation_curve.h"

namespace mp {

class EnhanceItem;
class loading;

class EnhanceScrollView : public engine::Component {
  MP_COMPONENT(EnhanceScrollView)
 public:
  EnhanceScrollView();
  ~EnhanceScrollView() override;

  static EnhanceScrollView* instance;
  static EnhanceScrollView* GetInstance() { return instance; }

  AnimationCurve scaleCurve;
  AnimationCurve positionCurve;
  AnimationCurve depthCurve{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}};
  int startCenterIndex = 0;
  float cellWidth = 10.0f;
  float totalHorizontalWidth = 500.0f;
  float yFixedPositionValue = 46.0f;
  float lerpDuration = 0.2f;
  float mCurrentDuration = 0.0f;
  int mCenterIndex = 0;
  bool enableLerpTween = true;
  EnhanceItem* curCenterItem = nullptr;
  EnhanceItem* preCenterItem = nullptr;
  bool canChangeItem = true;
  float dFactor = 0.2f;
  float originHorizontalValue = 0.1f;
  float curHorizontalValue = 0.5f;
  int depthFactor = 5;
  engine::Object* sourceCamera = nullptr;  // kept for the scene; nothing reads it
  std::vector<EnhanceItem*> listEnhanceItems;
  std::vector<EnhanceItem*> listSortedItems;
  loading* loading_script = nullptr;
  float factor = 0.001f;

  void LerpTweenToTarget(float originValue, float targetValue, bool needTween = false);
  void DisableLerpTween() { enableLerpTween = false; }
  void UpdateEnhanceScrollView(float fValue);
  void TweenViewToTarget();
  void OnTweenOver();
  float GetScaleValue(float sliderValue, float added) const;
  float GetXPosValue(float sliderValue, float added) const;
  int GetMoveCurveFactorCount(EnhanceItem* preCenterItem, EnhanceItem* newCenterItem);
  void SortEnhanceItem();
  void SetHorizontalTargetItemIndex(EnhanceItem* selectItem);
  void OnBtnRightClick();
  void OnBtnLeftClick();
  void OnDragEnhanceViewMove(float delta);
  void OnDragEnhanceViewEnd();

  void configure(const engine::Fields& fields) override;
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  std::vector<std::string> itemPaths_;
  std::string cameraPath_;
};

}  // namespace mp
