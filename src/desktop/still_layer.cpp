#include "desktop/still_layer.h"

#include "desktop/frame_damage.h"

namespace desktop {

void StillLayer::forget() {
  have_ = false;
  ready_ = false;
}

bool StillLayer::update(const engine::DrawList& list) {
  const size_t n = list.meshes.size();
  if (!have_ || !sameHouse(list, last_)) {
    // Another view, light or set of shapes: nothing is known to stand still yet.
    stillFor_.assign(n, 0);
    kept_.assign(n, 0);
    ready_ = false;
    viewStillFor_ = 0;
  } else {
    ++viewStillFor_;
    for (size_t i = 0; i < n; ++i) {
      if (sameMesh(list.meshes[i], last_.meshes[i])) {
        ++stillFor_[i];
        continue;
      }
      stillFor_[i] = 0;
      // A kept shape that moves makes the picture wrong where it stood.
      if (kept_[i]) ready_ = false;
    }
  }
  // The interface is not the layer's business: only the house is kept.
  last_.screen = list.screen;
  last_.camera = list.camera;
  last_.light = list.light;
  last_.meshes = list.meshes;
  have_ = true;
  ++sinceMade_;
  if (viewStillFor_ < kStillFrames) return false;
  // See-through shapes are drawn over what lies behind them each time, never kept.
  std::vector<char> still(n, 0);
  bool anyStill = false, newlyStill = false;
  for (size_t i = 0; i < n; ++i) {
    still[i] = stillFor_[i] >= kStillFrames && list.meshes[i].color.a >= 0.999f;
    anyStill = anyStill || still[i];
    newlyStill = newlyStill || (still[i] && !kept_[i]);
  }
  if (!anyStill) return false;
  if (ready_ && !(newlyStill && sinceMade_ >= kRefreshFrames)) return false;
  kept_ = std::move(still);
  ready_ = true;
  sinceMade_ = 0;
  return true;
}

}  // namespace desktop
