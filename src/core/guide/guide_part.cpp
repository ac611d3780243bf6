// The guide step as it is saved, the guide's set-up, the dispatch of its frame work and
// taps by step, and the pointers and backgrounds every step uses.
#include "core/guide/guide_part.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "cat/house_paths.h"
#include "core/game_root.h"
#include "core/game_root_ops.h"
#include "core/guide/guide_paths.h"
#include "core/saved_state/saved_keys.h"
#include "engine/core/world.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_layout.h"

namespace mp {

namespace {
constexpr int kGuideOver = 50;
// From this step on the guide is not shown and the house's own frame runs.
constexpr int kGuideLast = 17;
// The finger bobs this far (canvas units) this many times a second, so a child sees it.
constexpr float kBob = 10.0f;
constexpr double kBobsPerSecond = 1.6;
constexpr double kPi = 3.14159265358979323846;
// Where the finger stands from the highlight's corner, and the ring's margin around an
// interface object.
constexpr glm::vec2 kFingerIn(3.0f, 25.0f);
constexpr glm::vec2 kPanelMargin(50.0f, 50.0f);
// Half the hand's picture: how far it reaches from where it stands.
constexpr float kFingerReach = 60.0f;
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

void GuidePart::bindGuideOperations() {
  GameRoot& r = root();
  r.bind(ops::kGuideButten, [this] { GuideButten(); });
  r.bind(ops::kGuideStepAdd, [this] { GuideStepAdd(); });
  r.bind(ops::kGuideIntAdd, [this] { GuideIntAdd(); });
}

void GuidePart::bindGuideScene() {
  GameRoot& r = root();
  GuidesUI = &r.canvasAt(guide::kLayer);
  FingerGuide = &r.canvasAt(guide::kFinger);
  GuidePoint = &r.canvasAt(guide::kPoint);
  guidePotion_ = &r.canvasAt(guide::kPotion);
  for (int i = 0; i < 4; ++i) guideBg_[i] = &r.canvasAt(guide::kBackgrounds[i]);
}

void GuidePart::testGuide() {
  GameRoot& r = root();
  const bool over = getGuideStep() > kGuideLast;
  GuidesUI->setActive(!over);
  r.canvasAt(guide::kSettingEffect).setActive(over);
  r.mainGame().at(paths::kGameMachinesEffect).setActive(over);
  if (over) {
    r.SyncTaskPoint();
    r.SyncMagicPoint();
    r.ChangeCatSkin();
    r.DiscountOn();
    return;
  }
  if (getGuideStep() == 0) guideShowIcons(0);
}

void GuidePart::GuideStepAdd() {
  updateGuideStep(getGuideStep() + 1);
  GuideStep_ = 0;
}

void GuidePart::GuideIntAdd() { ++GuideStep_; }

// ---------------------------------------------------------------------------------------
// The dispatch by step
// ---------------------------------------------------------------------------------------

bool GuidePart::GuideFrame() {
  const int step = getGuideStep();
  bool goOn = true;
  switch (step) {
    case 0:
      guideTouchFrame();
      break;
    case 1:
    case 2:
      guideEatFrame(step);
      break;
    case 3:
    case 4:
      guideFoodFrame(step);
      break;
    case 5:
    case 6:
    case 7:
      guideToiletFrame(step);
      break;
    case 8:
      guideBathFrame();
      break;
    case 9:
      guideSleepFrame();
      break;
    case 10:
      goOn = guidePotionFrame();
      break;
    case 11:
      guidePlayWishFrame();
      break;
    case 12:
      goOn = guideToyFrame();
      break;
    case 13:
      guideGiftFrame();
      break;
    default:
      // Steps the guide never sets (14 to 17, or a broken save's): nothing to lead.
      GuidesUI->setActive(false);
      break;
  }
  guideLayoutBackgrounds();
  return goOn;
}

void GuidePart::GuideButten() {
  const int step = getGuideStep();
  if (step >= 1 && step <= 12) guideHidePointers();
  switch (step) {
    case 0:
      guideTouchTap();
      break;
    case 1:
    case 2:
      guideEatTap(step);
      break;
    case 3:
    case 4:
      guideFoodTap(step);
      break;
    case 5:
    case 6:
    case 7:
      guideToiletTap(step);
      break;
    case 8:
      guideBathTap();
      break;
    case 9:
      guideSleepTap();
      break;
    case 10:
      guidePotionTap();
      break;
    case 11:
      guidePlayWishTap();
      break;
    case 12:
      guideToyTap();
      break;
    case 13:
      guideGiftTap();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------
// Pointers, panels, icons and wishes
// ---------------------------------------------------------------------------------------

void GuidePart::guidePointAt(glm::vec2 spot, glm::vec2 size, bool turned) {
  // The hand's fingertip is at its picture's upper left; this sets it just inside the
  // highlight's corner.
  const glm::vec2 corner(size.x * 0.5f + kFingerIn.x, -size.y * 0.5f + kFingerIn.y);
  // A hand that would stand off the screen's right or bottom edge points from the other
  // corner instead.
  const glm::vec2 half = engine::layoutOf(*GuidesUI).size * 0.5f;
  const glm::vec2 lowerRight = spot + corner;
  if (!turned && (lowerRight.x + kFingerReach > half.x || lowerRight.y - kFingerReach < -half.y)) turned = true;
  FingerGuide->setActive(true);
  FingerGuide->rect().anchoredPosition = turned ? spot - corner : lowerRight;
  FingerGuide->localRotation() =
      turned ? glm::angleAxis(static_cast<float>(kPi), glm::vec3(0, 0, 1)) : glm::quat(1, 0, 0, 0);
  GuidePoint->setActive(true);
  GuidePoint->rect().anchoredPosition = spot;
  GuidePoint->rect().sizeDelta = size;
  guideTakeTaps(true);
}

void GuidePart::guidePointAtPanel(const char* path, bool turned) {
  engine::Object& thing = root().canvasAt(path);
  guidePointAt(guideSpot(thing), engine::layoutOf(thing).size + kPanelMargin, turned);
}

void GuidePart::guidePointAtHouse(const char* path, glm::vec2 size, bool turned) {
  guidePointAt(guideSpot(root().mainGame().at(path)), size, turned);
}

void GuidePart::guidePointAtBathroom(const char* path, glm::vec2 size) {
  guidePointAt(guideSpot(root().mainGame().at(paths::kBathRoom).at(path)), size);
}

glm::vec2 GuidePart::guideSpot(const engine::Object& thing) const {
  glm::vec2 screen;
  if (thing.hasRect()) {
    screen = engine::screenRect(thing).center();
  } else {
    engine::World& w = thing.world();
    engine::Camera* camera = engine::Camera::main(w);
    if (!camera) throw engine::EngineError(thing.path() + ": the guide finds no main camera to point at it");
    const engine::Collider* collider = thing.get<engine::Collider>();
    const glm::vec3 p = camera->worldToScreenPoint(collider ? collider->worldCenter() : thing.position());
    screen = glm::vec2(p.x, p.y);
  }
  return engine::screenToLocal(*GuidesUI, screen);
}

void GuidePart::guideHidePointers() {
  FingerGuide->setActive(false);
  GuidePoint->setActive(false);
}

void GuidePart::guideTakeTaps(bool take) { GuidePoint->require<engine::Graphic>().raycastTarget = take; }

void GuidePart::guideHideRoomPanels() {
  GameRoot& r = root();
  for (const char* panel : {guide::kLivingPanel, guide::kSleepPanel}) {
    engine::Object& p = r.canvasAt(panel);
    if (p.activeSelf()) p.setActive(false);
  }
}

void GuidePart::guideIcon(int i, bool shown) { root().needIcon(i).setActive(shown); }

void GuidePart::guideShowIcons(unsigned mask) {
  for (int i = 0; i < 5; ++i) guideIcon(i, (mask >> i) & 1u);
}

AnimationController& GuidePart::guideAnimation() {
  if (!AnimationController::inst)
    throw engine::EngineError(root().describe() + ": the guide needs the kitten's AnimationController");
  return *AnimationController::inst;
}

void GuidePart::guideWish(int wish) { guideAnimation().GoToSpecialState(wish); }

void GuidePart::guideBackgrounds(bool bg, bool bathe, bool rinse) {
  guideBg_[0]->setActive(bg);
  guideBg_[1]->setActive(bathe);
  guideBg_[2]->setActive(rinse);
  guideBg_[3]->setActive(rinse);
}

// The four strips of each background frame the highlight, so the thing to tap shows in
// full colour; with no highlight shown they close over the whole screen.
void GuidePart::guideLayoutBackgrounds() {
  // Far enough out to cover a screen of any shape.
  const glm::vec2 half(4000.0f, 4000.0f);
  glm::vec2 lo(0.0f), hi(0.0f);
  if (GuidePoint->activeSelf()) {
    const glm::vec2 c = GuidePoint->rect().anchoredPosition, s = GuidePoint->rect().sizeDelta * 0.5f;
    lo = c - s;
    hi = c + s;
  }
  // top, bottom, left, right as centre and size in the layer's units.
  const glm::vec2 rects[4][2] = {
      {{0.0f, (hi.y + half.y) * 0.5f}, {2 * half.x, half.y - hi.y}},
      {{0.0f, (lo.y - half.y) * 0.5f}, {2 * half.x, lo.y + half.y}},
      {{(lo.x - half.x) * 0.5f, (lo.y + hi.y) * 0.5f}, {lo.x + half.x, hi.y - lo.y}},
      {{(hi.x + half.x) * 0.5f, (lo.y + hi.y) * 0.5f}, {half.x - hi.x, hi.y - lo.y}},
  };
  // The rinse's second background is the sweep's arrow alone.
  for (int b = 0; b < 3; ++b) {
    engine::Object* bg = guideBg_[b];
    if (!bg->activeSelf()) continue;
    for (int i = 0; i < 4; ++i) {
      engine::Object& strip = bg->at(guide::kStrips[i]);
      strip.rect().anchoredPosition = rects[i][0];
      strip.rect().sizeDelta = rects[i][1];
    }
  }
  if (FingerGuide->activeSelf()) {
    const double t = root().world().time().time;
    FingerGuide->localPosition().y = kBob * static_cast<float>(std::sin(t * kBobsPerSecond * 2 * kPi));
  }
}

}  // namespace mp
