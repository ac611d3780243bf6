// Firing, being hurt and being dragged.
#include "minigames/shooter/ship.h"

#include "engine/core/input.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/host/host_activity.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/rect_layout.h"
#include "media/host_protocol.h"
#include "minigames/return_tt.h"
#include "minigames/shooter/enemy.h"
#include "minigames/shooter/outer_space.h"

namespace mp {

namespace {
// Fires shots and takes hits for the ship, and moves it with the pointer, all only while
// OuterSpace's GameType is 0. Player and MiniUGUIDrag each find OuterSpace on their parent object
// and do nothing without it. A hit goes from the trigger to hurt, which takes a life through
// HpChange and schedules the flash and the recovery by name. PlayerBase is a separate way of
// dragging that ignores the game's state, and CallBackDFJ passes the host's advert answer to the
// return panel.
constexpr float kShotInterval = 0.5f;
constexpr float kMuzzle = 93.0f;
constexpr float kShotScale = 2.0f;
constexpr int kShotSound = 0;
constexpr float kAreaUnit = 100.0f;  // canvas units per play-area unit
constexpr float kMaxX = 8.0f;
constexpr float kMaxY = 4.3f;
// The red flash after a hit: shown at 0, 0.4 and 0.6 s, hidden at 0.2, 0.5 and 1 s.
constexpr double kFlashOn[] = {0.4, 0.6};
constexpr double kFlashOff[] = {0.2, 0.5, 1.0};
// Equal to the last time in kFlashOff, so the red flash ends as the ship can be hurt again.
constexpr double kSafeSeconds = 1.0;
}  // namespace

Player::Player() {
  bind("HurtBgShow", [this] { setHurtBg(true); });
  bind("HurtBgHide", [this] { setHurtBg(false); });
  bind("Recover", [this] { recover(); });
}

void Player::awake() { outerspace = object().parent() ? object().parent()->get<OuterSpace>() : nullptr; }

void Player::update() {
  if (!outerspace || outerspace->GameType != 0) return;
  // FireTime starts at 0, so the first running frame fires. The countdown stands still while the
  // game is stopped, as the check above returns first.
  if (FireTime <= 0) {
    engine::Object& shot = world().resources().instantiate("Bullets", outerspace->Field);
    shot.localScale() = glm::vec3(kShotScale);
    const glm::vec3 p = object().localPosition();
    shot.localPosition() = glm::vec3(p.x + kMuzzle, p.y, 0.0f);
    FireTime = kShotInterval;
    outerspace->PlayGameSound(kShotSound, 2, false);
  } else {
    FireTime -= static_cast<float>(world().time().deltaTime);
  }
}

void Player::onTriggerEnter2D(engine::Collider2D& other) {
  // While HurtTime is 1 further contacts are ignored, so two enemies touching the ship together
  // cost one life.
  if (!outerspace || outerspace->GameType != 0 || HurtTime != 0) return;
  const std::string& tag = other.object().tag;
  if (tag == tags::kEnemy || tag == tags::kRocket) hurt();
}

void Player::hurt() {
  // Set before anything else so that no other contact counts until recover puts it back to 0. The
  // caller has already made sure outerspace is there.
  HurtTime = 1;
  setHurtBg(true);
  for (double t : kFlashOn) invoke("HurtBgShow", t);
  for (double t : kFlashOff) invoke("HurtBgHide", t);
  outerspace->HpChange(-1);
  invoke("Recover", kSafeSeconds);
}

void Player::recover() {
  if (auto* c = object().get<engine::Collider2D>()) c->setEnabled(true);
  HurtTime = 0;
}

void Player::setHurtBg(bool shown) {
  if (outerspace) outerspace->UIRoot->at("HurtBg").setActive(shown);
}

void MiniUGUIDrag::awake() {
  rect = &object();
  outerspace = object().parent() ? object().parent()->get<OuterSpace>() : nullptr;
}

glm::vec3 MiniUGUIDrag::pointerInArea(const engine::PointerEvent& e) const {
  // The pointer is measured in the parent's space, the same one localPosition uses, so the two can
  // be subtracted and added.
  const engine::Object& canvas = object().parent() ? *object().parent() : object();
  return glm::vec3(engine::screenToLocal(canvas, e.position) / kAreaUnit, 0.0f);
}

// An axis whose target is out of range stays put instead of moving to the edge, while the other
// still follows: from (7.9, 0) a target of (8.5, 2) gives (7.9, 2).
glm::vec2 MiniUGUIDrag::clampToArea(glm::vec2 current, glm::vec2 target) {
  const bool yInside = target.y > -kMaxY && target.y < kMaxY;
  glm::vec2 out = current;
  if (target.x >= -kMaxX && target.x <= kMaxX) out.x = target.x;
  if (yInside) out.y = target.y;
  return out;
}

void MiniUGUIDrag::onBeginDrag(const engine::PointerEvent& e) {
  if (!outerspace || outerspace->GameType != 0) return;
  isDrag = false;
  // Keeps the gap between ship and finger so the ship does not jump when grabbed. With the ship at
  // x 2 and the press at 2.3 the offset is -0.3, and moving to 5.3 puts the ship at 5.
  offset = object().localPosition() / kAreaUnit - pointerInArea(e);
}

void MiniUGUIDrag::follow(const engine::PointerEvent& e) {
  const glm::vec3 target = pointerInArea(e) + offset;
  glm::vec3& p = object().localPosition();
  const glm::vec2 placed = clampToArea(glm::vec2(p) / kAreaUnit, glm::vec2(target));
  // Back to canvas units, with z always reset to 0.
  p = glm::vec3(placed * kAreaUnit, 0.0f);
}

void MiniUGUIDrag::onDrag(const engine::PointerEvent& e) {
  if (!outerspace || outerspace->GameType != 0) return;
  isDrag = true;
  follow(e);
}

void MiniUGUIDrag::onEndDrag(const engine::PointerEvent& e) {
  if (!outerspace || outerspace->GameType != 0) return;
  follow(e);
}

void PlayerBase::update() {
  auto& input = world().input();
  if (!input.pointerHeld()) {
    isBeDraged = false;
    return;
  }
  std::optional<engine::Ray> ray = world().physics().pointerRay();
  if (!ray) return;
  // The ray has to hit something only to begin; after that the drag lasts until the pointer is
  // released, even if it outruns what it hit.
  if (!isBeDraged && world().physics().raycast(*ray)) isBeDraged = true;
  hit = isBeDraged;
  if (isBeDraged) {
    // Only x and y follow the ray; the object keeps its depth.
    glm::vec3 p = object().position();
    object().setPosition(glm::vec3(ray->origin.x, ray->origin.y, p.z));
  }
}

CallBackDFJ::CallBackDFJ() {
  bindWithArgument(host::answer::IsNativeCallBack, [this](const std::string& s) { IsNativeCallBack(s); });
  bind("ShowNativeAD", [this] { ShowNativeAD(); });
}

void CallBackDFJ::IsNativeCallBack(const std::string& str) {
  engine::Object* panel = world().find("Canvas/ReturnTT/ReturnTT");
  ReturnTTScript* tt = panel ? panel->get<ReturnTTScript>() : nullptr;
  // The answer comes later than the question, so the panel may not be there any more; then it is
  // ignored.
  if (!tt) return;
  // Only the exact text "true" counts as ready. The panel is arranged for the advert before the
  // host is told to show it.
  if (str == "true") {
    tt->SetNativePosition();
    ShowNativeAD();
  } else {
    tt->NONativePosition();
  }
}

void CallBackDFJ::ShowNativeAD() { world().host().call(host::method::showNativeAd, {}); }

}  // namespace mp

using mp::CallBackDFJ;
using mp::MiniUGUIDrag;
using mp::Player;
using mp::PlayerBase;
MP_REGISTER_COMPONENT(Player)
MP_REGISTER_COMPONENT(MiniUGUIDrag)
MP_REGISTER_COMPONENT(PlayerBase)
MP_REGISTER_COMPONENT(CallBackDFJ)
