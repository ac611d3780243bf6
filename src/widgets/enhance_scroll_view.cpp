// The kitten-choice carousel's placing, gliding, snapping and choosing.
#include "widgets/enhance_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "core/start/loading.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "widgets/enhance_item.h"
#include "widgets/udrag_enhance_view.h"

namespace mp {

// Places the entries along three curves from one shared number, curHorizontalValue: each entry
// samples the curves at that value plus its own fixed offset, and belongs in the centre when the
// sum is 0.5, whole turns aside. configure stores the paths, awake resolves them to entries, and
// start deals out the offsets and makes the first placement, so they must run in that order.
// Selections, arrows and released drags set a new curCenterItem and a target value, and update
// glides there. canChangeItem stays false during such a glide, so further selections are ignored
// until it ends and OnTweenOver passes the choice on.
EnhanceScrollView* EnhanceScrollView::instance = nullptr;

EnhanceScrollView::EnhanceScrollView() {
  // The arrow buttons of the scene call these by name.
  bind("OnBtnRightClick", [this] { OnBtnRightClick(); });
  bind("OnBtnLeftClick", [this] { OnBtnLeftClick(); });
}

EnhanceScrollView::~EnhanceScrollView() {
  // A newer carousel may have taken the pointer in its awake; the older one must then leave it
  // alone.
  if (instance == this) instance = nullptr;
}

void EnhanceScrollView::configure(const engine::Fields& f) {
  scaleCurve = AnimationCurve::read(f, "scaleCurve", scaleCurve);
  positionCurve = AnimationCurve::read(f, "positionCurve", positionCurve);
  depthCurve = AnimationCurve::read(f, "depthCurve", depthCurve);
  startCenterIndex = f.get("startCenterIndex", startCenterIndex);
  cellWidth = f.get("cellWidth", cellWidth);
  totalHorizontalWidth = f.get("totalHorizontalWidth", totalHorizontalWidth);
  yFixedPositionValue = f.get("yFixedPositionValue", yFixedPositionValue);
  lerpDuration = f.get("lerpDuration", lerpDuration);
  depthFactor = f.get("depthFactor", depthFactor);
  factor = f.get("factor", factor);
  // Entries are paths below this object ("Scroll View/cat_0"), in kitten order.
  itemPaths_ = f.getStrings("listEnhanceItems");
  cameraPath_ = f.get("sourceCamera", std::string());
}

void EnhanceScrollView::awake() {
  instance = this;
  listEnhanceItems.clear();
  for (auto& path : itemPaths_) {
    engine::Object* o = object().find(path);
    if (!o)
      throw engine::EngineError(describe() + ": carousel entry \"" + path + "\" is not below \"" + object().path() +
                                "\"; list the entries by their path below the carousel");
    listEnhanceItems.push_back(&o->require<EnhanceItem>());
  }
  if (!cameraPath_.empty()) sourceCamera = &world().at(cameraPath_);
}

void EnhanceScrollView::onDestroy() {
  if (instance == this) instance = nullptr;
}

void EnhanceScrollView::start() {
  loading_script = nullptr;
  if (engine::Object* root = world().findRoot("Canvas - Loading")) loading_script = root->get<loading>();
  if (!loading_script)
    world().reportError(describe() + ": no start screen (\"Canvas - Loading\" with loading) to tell the chosen kitten");
  canChangeItem = true;

  const int n = static_cast<int>(listEnhanceItems.size());
  if (n == 0) {
    world().reportError(describe() + ": the carousel has no entries (field listEnhanceItems)");
    return;
  }
  // Neighbouring offsets lie this far apart, rounded to four decimals: 5 entries give 0.2, 3 give
  // 0.3333.
  dFactor = std::nearbyint(10000.0f / static_cast<float>(n)) * 0.0001f;
  mCenterIndex = (n % 2 == 1) ? n / 2 : n / 2 - 1;
  for (int i = n - 1, k = 0; i >= 0; --i, ++k) {
    EnhanceItem* item = listEnhanceItems[static_cast<size_t>(i)];
    item->CurveOffSetIndex(i);
    // With 5 entries the offsets run from -0.4 for entry 0, through 0 for entry 2, to 0.4 for
    // entry 4.
    item->CenterOffSet(dFactor * static_cast<float>(mCenterIndex - k));
    item->SetSelectState(false);
    if (auto* drag = item->object().get<UDragEnhanceView>()) drag->SetScrollView(this);
  }
  if (startCenterIndex < 0 || startCenterIndex >= n) startCenterIndex = mCenterIndex;

  listSortedItems = listEnhanceItems;
  // Replaces the configured width, so 5 entries with a cellWidth of 10 span 50. The placement
  // below multiplies by it and therefore has to come later.
  totalHorizontalWidth = cellWidth * static_cast<float>(n);
  curCenterItem = listEnhanceItems[static_cast<size_t>(startCenterIndex)];
  // Solves value + offset = 0.5 for the start entry: an offset of -0.4 gives 0.9.
  curHorizontalValue = 0.5f - curCenterItem->CenterOffSet();
  LerpTweenToTarget(0.0f, curHorizontalValue, false);
  // Has no effect when entry 0 is already the centre; from another start entry it begins a glide
  // to entry 0.
  SetHorizontalTargetItemIndex(listEnhanceItems[0]);
}

void EnhanceScrollView::update() {
  if (enableLerpTween) TweenViewToTarget();
}

// Without a tween the view jumps and announces its centre at once, and the caller must already
// have stored the target in curHorizontalValue. With one, only the end points are set and update
// does the moving.
void EnhanceScrollView::LerpTweenToTarget(float originValue, float targetValue, bool needTween) {
  if (!needTween) {
    SortEnhanceItem();
    originHorizontalValue = targetValue;
    UpdateEnhanceScrollView(targetValue);
    OnTweenOver();
  } else {
    originHorizontalValue = originValue;
    curHorizontalValue = targetValue;
    mCurrentDuration = 0.0f;
  }
  enableLerpTween = needTween;
}

void EnhanceScrollView::UpdateEnhanceScrollView(float fValue) {
  const float n = static_cast<float>(listEnhanceItems.size());
  for (EnhanceItem* e : listEnhanceItems) {
    const float c = e->CenterOffSet();
    const float x = GetXPosValue(fValue, c);
    const float scale = GetScaleValue(fValue, c);
    const float depth = depthCurve.Evaluate(fValue + c);
    e->UpdateScrollViewItems(x, depth, depthFactor, n, yFixedPositionValue, scale);
  }
}

void EnhanceScrollView::TweenViewToTarget() {
  mCurrentDuration = std::min(mCurrentDuration + static_cast<float>(world().time().deltaTime), lerpDuration);
  // A duration of zero finishes in one step without dividing by it. Otherwise a glide from 0.9 to
  // 0.7 over 0.2 s shows 0.8 after 0.1 s.
  const float percent = lerpDuration > 0.0f ? mCurrentDuration / lerpDuration : 1.0f;
  UpdateEnhanceScrollView(originHorizontalValue + (curHorizontalValue - originHorizontalValue) * percent);
  if (mCurrentDuration >= lerpDuration) {
    canChangeItem = true;
    enableLerpTween = false;
    OnTweenOver();
  }
}

void EnhanceScrollView::OnTweenOver() {
  // Null when the carousel has no entries: enableLerpTween starts out true, so update still runs
  // one empty glide to its end.
  if (!curCenterItem) return;
  curCenterItem->SetSelectState(true);
  if (loading_script) loading_script->cat_id = curCenterItem->CurveOffSetIndex();
  for (EnhanceItem* e : listSortedItems)
    if (e != curCenterItem) e->SetSelectState(false);
}

float EnhanceScrollView::GetScaleValue(float sliderValue, float added) const {
  return scaleCurve.Evaluate(sliderValue + added);
}

float EnhanceScrollView::GetXPosValue(float sliderValue, float added) const {
  return positionCurve.Evaluate(sliderValue + added) * totalHorizontalWidth;
}

int EnhanceScrollView::GetMoveCurveFactorCount(EnhanceItem* pre, EnhanceItem* next) {
  // The entries may have moved since the ranks were last assigned, so they are renewed before
  // being compared.
  SortEnhanceItem();
  return std::abs(std::abs(next->RealIndex()) - std::abs(pre->RealIndex()));
}

void EnhanceScrollView::SortEnhanceItem() {
  std::stable_sort(listSortedItems.begin(), listSortedItems.end(), [](EnhanceItem* a, EnhanceItem* b) {
    return a->object().localPosition().x < b->object().localPosition().x;
  });
  for (size_t i = 0; i < listSortedItems.size(); ++i) listSortedItems[i]->RealIndex(static_cast<int>(i));
}

void EnhanceScrollView::SetHorizontalTargetItemIndex(EnhanceItem* selectItem) {
  if (!canChangeItem || !selectItem || selectItem == curCenterItem) return;
  canChangeItem = false;
  preCenterItem = curCenterItem;
  curCenterItem = selectItem;
  const float centerX = positionCurve.Evaluate(0.5f) * totalHorizontalWidth;
  // Where positionCurve rises, an entry right of the centre needs a smaller value. With 5 entries
  // and a value of 0.9, entry 1 is one rank to the right, so the target is 0.7, and adding its
  // offset of -0.2 gives 0.5.
  const float step = selectItem->object().localPosition().x > centerX ? -dFactor : dFactor;
  const int moveCount = preCenterItem ? GetMoveCurveFactorCount(preCenterItem, selectItem) : 0;
  LerpTweenToTarget(curHorizontalValue, curHorizontalValue + step * static_cast<float>(moveCount), true);
}

void EnhanceScrollView::OnBtnRightClick() {
  if (!canChangeItem || listEnhanceItems.empty()) return;
  auto it = std::find(listEnhanceItems.begin(), listEnhanceItems.end(), curCenterItem);
  size_t index = it == listEnhanceItems.end() ? 0 : static_cast<size_t>(it - listEnhanceItems.begin()) + 1;
  if (index >= listEnhanceItems.size()) index = 0;
  SetHorizontalTargetItemIndex(listEnhanceItems[index]);
}

void EnhanceScrollView::OnBtnLeftClick() {
  if (!canChangeItem || listEnhanceItems.empty()) return;
  auto it = std::find(listEnhanceItems.begin(), listEnhanceItems.end(), curCenterItem);
  size_t index = it == listEnhanceItems.end() ? 0 : static_cast<size_t>(it - listEnhanceItems.begin());
  // Zero is tested before subtracting because the index is unsigned; the first entry wraps round
  // to the last.
  index = index == 0 ? listEnhanceItems.size() - 1 : index - 1;
  SetHorizontalTargetItemIndex(listEnhanceItems[index]);
}

void EnhanceScrollView::OnDragEnhanceViewMove(float delta) {
  curHorizontalValue += delta * factor;
  LerpTweenToTarget(0.0f, curHorizontalValue, false);
  enableLerpTween = false;
}

void EnhanceScrollView::OnDragEnhanceViewEnd() {
  if (listEnhanceItems.empty()) return;
  const float v = curHorizontalValue;
  const float w = std::trunc(v);
  const float f = v - w;
  const float t = v >= 0.0f ? 0.5f : -0.5f;
  EnhanceItem* chosen = nullptr;
  float best = 0.0f;
  for (EnhanceItem* e : listEnhanceItems) {
    // Compares the fraction of the value with the one that would centre this entry. With 5
    // entries, 1.28 has the fraction 0.28; entry 3 needs 0.3 and wins, so the target becomes 1.3.
    // For negative values t changes sign: -0.28 picks entry 1 and settles at -0.3.
    const float d = std::fabs(std::fabs(f) - std::fabs(t - e->CenterOffSet()));
    if (!chosen || d < best) {
      chosen = e;
      best = d;
    }
  }
  originHorizontalValue = v;
  // SetHorizontalTargetItemIndex would ignore an entry that is already the centre, but a short
  // drag must still glide back to it, so the glide is set up here directly.
  preCenterItem = curCenterItem;
  curCenterItem = chosen;
  curHorizontalValue = (t - chosen->CenterOffSet()) + w;
  mCurrentDuration = 0.0f;
  enableLerpTween = true;
  canChangeItem = false;
}

}  // namespace mp

using mp::EnhanceScrollView;
MP_REGISTER_COMPONENT(EnhanceScrollView)
