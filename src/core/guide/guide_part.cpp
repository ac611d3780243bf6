// The guide step as it is saved, and the guide's own work, which the tutorial feature fills.
#include "core/guide/guide_part.h"

#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"

namespace mp {

namespace {
constexpr int kGuideOver = 50;
constexpr int kDiscountAfterStep = 17;
}  // namespace

int GuidePart::getGuideStep() {
  if (cat1_newplay_step == -1) cat1_newplay_step = root().world().prefs().getInt(keys::kNewPlayStep, 0);
  return cat1_newplay_step;
}

void GuidePart::updateGuideStep(int step) {
  cat1_newplay_step = step;
  root().world().prefs().setInt(keys::kNewPlayStep, step);
}

bool GuidePart::GUIDE_IS_OVER() { return getGuideStep() == kGuideOver; }

void GuidePart::bindGuideScene() {
  GuidesUI = &root().canvasAt("Guides");
  FingerGuide = &root().canvasAt("Guides/Finger");
  GuidePoint = &root().canvasAt("Guides/Point");
}

// Tutorial guide: set-up at creation. Past the tutorial's care steps the discount starts;
// the guide layer and its effects come with the tutorial.
void GuidePart::testGuide() {
  if (getGuideStep() > kDiscountAfterStep) root().DiscountOn();
}
// Tutorial guide: the frame work of steps 0 to 17; until it is built the guide's steps
// keep the needs waiting and the frame's other steps run.
bool GuidePart::GuideFrame() { return true; }

}  // namespace mp
