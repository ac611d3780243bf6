// One entry of the kitten-choice carousel: its place in the fixed list, its rank by x and
// its offset on the carousel's curves. Derived entries decide how depth and selection show.
#pragma once
#include "engine/core/component.h"

namespace mp {

class EnhanceScrollView;

class EnhanceItem : public engine::Component {
  MP_COMPONENT(EnhanceItem)
 public:
  int curveOffSetIndex = 0;
  int curRealIndex = 0;
  float dCurveCenterOffset = 0.0f;
  engine::Object* mTrs = nullptr;

  int CurveOffSetIndex() const { return curveOffSetIndex; }
  void CurveOffSetIndex(int v) { curveOffSetIndex = v; }
  int RealIndex() const { return curRealIndex; }
  void RealIndex(int v) { curRealIndex = v; }
  float CenterOffSet() const { return dCurveCenterOffset; }
  void CenterOffSet(float v) { dCurveCenterOffset = v; }

  // The entry's local position becomes (x, y, 1), then its depth, then its scale (scale, scale, 1).
  void UpdateScrollViewItems(float xValue, float depthCurveValue, int depthFactor, float itemCount, float yValue,
                             float scaleValue);

  virtual void OnStart() {}
  virtual void OnAwake() {}
  virtual void SetItemDepth(float /*depthCurveValue*/, int /*depthFactor*/, float /*itemCount*/) {}
  virtual void SetSelectState(bool /*isCenter*/) {}
  // Asks the carousel to bring this entry to the centre.
  virtual void OnClickEnhanceItem();

  void awake() override;
  void start() override;
};

}  // namespace mp
