// The ride models' components: ball riding, the trampoline's kitten models, the swing's
// camera and the slide's chute.
#include "cat/rides/ride_models.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "cat/house_paths.h"
#include "cat/kitten_house.h"
#include "cat/rides/rides_ops.h"
#include "cat/rooms/rooms_internal.h"
#include "core/game_root.h"
#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace mp {

namespace {

constexpr float kFullTurn = 360.0f;

// The world yaw of an object in degrees, 0 to 360, measured as the house measures a
// kitten facing the camera: 0.
float worldYaw(const engine::Object& o) {
  // The forward axis is turned into world space and only its x and z count, so pitch hardly
  // matters. Facing +z gives 0 and facing +x gives 90; atan2 returns -90 for -x, which the wrap
  // below turns into 270.
  const glm::vec3 f = o.rotation() * glm::vec3(0, 0, 1);
  float yaw = glm::degrees(std::atan2(f.x, f.z));
  if (yaw < 0) yaw += kFullTurn;
  return yaw;
}

// The side it is multiplied on matters: on the right of a rotation it turns an object about its
// own up axis, on the left about the world's.
glm::quat aboutUp(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// Whether `o` moves with `parent` (is it or below it).
bool movesWith(const engine::Object& o, const engine::Object& parent) {
  // The walk starts at the object itself, so an object counts as moving with itself, and it ends
  // at a root, which has no parent.
  for (const engine::Object* p = &o; p; p = p->parent())
    if (p == &parent) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Ball riding
// ---------------------------------------------------------------------------------------

CatAround::CatAround() {
  bind(ops::kShowCaiQiu, [this] { ShowCaiQiu(); });
  bind(ops::kRideGoToIdle, [this] { GoToIdle(); });
}

// A missing field keeps the empty path; that is reported only when a ride starts, not at load.
void CatAround::configure(const engine::Fields& f) { tagPath_ = f.get("TagPosition", tagPath_); }

engine::Object& CatAround::aroundKitten() { return kitten::mainGame(*this).at(paths::kCat); }

void CatAround::ShowCaiQiu() {
  // The lookups happen on the first ride and are kept for later ones.
  if (!used_) {
    used_ = true;
    StartPosition = glm::vec3(0.0f);
    catcai = &object().require<engine::Animator>();
  }
  if (!TagPosition) {
    if (tagPath_.empty()) throw engine::EngineError(describe() + ": the ride has no TagPosition to circle");
    TagPosition = &world().at(tagPath_);
  }
  // These flags are the ride's phases: turning while IsStartPlay is set alone, circling once
  // IsAround joins it, then IsEndPlay for one update. All are reset here so that the ride can run
  // again.
  IsAround = false;
  IsRotate = false;
  IsEndPlay = false;
  IsStartPlay = true;
  EndTime = world().random().range(13, 16);
  catcai->play("JumpBall", 0, 0.0f);
  rooms::kittenAnimation(describe()).play("JumpBall");
}

void CatAround::update() {
  engine::Object& cat = aroundKitten();
  engine::Object& ride = object();
  // The ride stands below the kitten in this house, so it turns with it; a ride of its own
  // would turn by itself.
  const bool rideApart = !movesWith(ride, cat);
  if (IsStartPlay) {
    if (!IsRotate) {
      // From yaw 0 the kitten turns 2 degrees an update, so about 60 updates bring it to 120. A
      // kitten that already stands at 120 or more, say 300, skips the turn and circles at once.
      if (worldYaw(cat) < kTurnTo) {
        cat.setRotation(cat.rotation() * aboutUp(kTurnStep));
        if (rideApart) ride.setRotation(ride.rotation() * aboutUp(kTurnStep));
      } else {
        IsAround = true;
        IsRotate = true;
      }
    }
    if (IsAround) {
      const double dt = world().time().deltaTime;
      // Scaled by the frame time, so the speed doesn't depend on the frame rate: a frame of 0.05 s
      // turns 2 degrees, and 13 seconds make 520 degrees, nearly one and a half rounds.
      const glm::quat turn = aboutUp(kCircleSpeed * static_cast<float>(dt));
      const glm::vec3 centre = TagPosition->position();
      // A ride below the kitten is left out, since its parent already carries it and it would
      // otherwise be turned twice.
      for (engine::Object* o : {&cat, rideApart ? &ride : nullptr}) {
        if (!o) continue;
        // Turning the offset from the centre keeps the distance to it, and the same turn on the
        // rotation keeps the kitten's facing relative to the circle.
        o->setPosition(centre + turn * (o->position() - centre));
        o->setRotation(turn * o->rotation());
      }
      EndTime -= dt;
      // The time runs down only while circling, so the opening turn doesn't shorten it. The block
      // below starts the dismount in this same update.
      if (EndTime <= 0) {
        IsEndPlay = true;
        IsStartPlay = false;
      }
    }
  }
  // Clearing the flag makes this run once; a repeat each frame would keep restarting the clips.
  if (IsEndPlay) {
    catcai->crossFade("DownBall", 0.5f);
    rooms::kittenAnimation(describe()).play("DownBall");
    IsEndPlay = false;
  }
}

void CatAround::GoToIdle() {
  if (!CatController::inst) throw engine::EngineError(describe() + ": the ride has no kitten controller to end it");
  CatController::inst->EndCaiBall();
  // Hiding the ball also lets the next ride start, because ridesKittenFree refuses one while the
  // ball is active.
  object().setActive(false);
  // The toy bar, the rides and the way out waited while the kitten rode.
  kitten::houseRoot(*this).ridesShowControls(true);
}

// ---------------------------------------------------------------------------------------
// The trampoline's kitten models
// ---------------------------------------------------------------------------------------

Cat_Beng_Contr::Cat_Beng_Contr() {
  bindWithArgument(ops::kChangeCat, [this](const std::string& a) { ChangeCat(std::stoi(a)); });
}

void Cat_Beng_Contr::configure(const engine::Fields& f) {
  paths_ = f.getStrings("Cat_Bengs");
  // ChangeCat indexes up to 3 on the strength of this check.
  if (paths_.size() != 4)
    f.fail("Cat_Bengs", "names " + std::to_string(paths_.size()) + " models; the trampoline has four");
}

// The models are found on first use: the trampoline waits hidden until the kitten bounces.
std::vector<engine::Object*>& Cat_Beng_Contr::bengModels() {
  if (Cat_Bengs.empty())
    for (const std::string& p : paths_) Cat_Bengs.push_back(&object().at(p));
  return Cat_Bengs;
}

void Cat_Beng_Contr::ChangeCat(int id) {
  if (id == bengid) return;
  // Checked before bengid is stored, so a bad number leaves both the record and the shown model as
  // they were.
  if (id < 1 || id > 5) {
    world().reportError(describe() + ": ChangeCat(" + std::to_string(id) + ") names no bounce; they are 1 to 5");
    return;
  }
  // Stored even for bounce 4, so going 3, 4, 3 passes the repeat test above and selects the third
  // model again.
  bengid = id;
  // The fourth bounce keeps the kitten of the bounce before.
  if (id == 4) return;
  std::vector<engine::Object*>& models = bengModels();
  for (engine::Object* m : models) m->setActive(false);
  // Bounces 1, 2 and 3 use models 0, 1 and 2; bounce 5 uses model 3, as bounce 4 has none of its
  // own.
  models[id == 5 ? 3 : id - 1]->setActive(true);
}

// ---------------------------------------------------------------------------------------
// The slide's chute
// ---------------------------------------------------------------------------------------

void SlideChute::configure(const engine::Fields& f) {
  const nlohmann::json& legs = f.require("legs");
  if (!legs.is_array() || legs.empty()) f.fail("legs", "must be a list of the slide clip's legs");
  for (const nlohmann::json& l : legs) {
    if (!l.is_object()) f.fail("legs", "each leg must be an object");
    Leg leg;
    // Every key is looked at, so a misspelt one is reported instead of silently leaving a default.
    for (auto it = l.begin(); it != l.end(); ++it) {
      const std::string& k = it.key();
      const bool text = it.value().is_string();
      if ((k == "state" || k == "from" || k == "to" || k == "ease") && !text)
        f.fail("legs", "\"" + k + "\" of a leg must be a text");
      if (k == "state")
        leg.state = it.value().get<std::string>();
      else if (k == "from")
        leg.from = it.value().get<std::string>();
      else if (k == "to")
        leg.to = it.value().get<std::string>();
      else if (k == "ease") {
        const std::string ease = it.value().get<std::string>();
        if (ease != "in" && ease != "inout") f.fail("legs", "\"ease\" is \"in\" or \"inout\", not \"" + ease + "\"");
        leg.easeIn = ease == "in";
      } else if (k == "hop") {
        if (!it.value().is_number()) f.fail("legs", "\"hop\" of a leg must be a number");
        leg.hop = it.value().get<float>();
      } else {
        f.fail("legs", "\"" + k + "\" is not state, from, to, hop or ease");
      }
    }
    // Only hop and ease may be left out. The places are looked up when the kitten is placed, not
    // here.
    if (leg.state.empty() || leg.from.empty() || leg.to.empty())
      f.fail("legs", "each leg names its state and the places it goes from and to");
    legs_.push_back(std::move(leg));
  }
}

namespace {
// How far along a leg the kitten is at a time 0 to 1 through it.
float along(const SlideChute::Leg& leg, float t) { return leg.easeIn ? t * t : t * t * (3.0f - 2.0f * t); }
}  // namespace

// The path is eased but the hop follows plain time, so the arc peaks halfway through the state and
// is zero at both ends. At t 0.5 an "in" leg is a quarter of the way along, an "inout" leg half,
// and both are at full hop height.
glm::vec3 SlideChute::placeOn(const Leg& leg, float t) {
  t = glm::clamp(t, 0.0f, 1.0f);
  const float eased = along(leg, t);
  const glm::vec3 from = object().at(leg.from).position();
  const glm::vec3 to = object().at(leg.to).position();
  return glm::mix(from, to, eased) + glm::vec3(0.0f, leg.hop * std::sin(glm::pi<float>() * t), 0.0f);
}

void SlideChute::update() {
  engine::Object& cat = kitten::mainGame(*this).at(paths::kCat);
  const engine::Animator& clip = cat.require<engine::Animator>();
  for (const Leg& leg : legs_) {
    // The first leg whose state is playing wins; when none matches, the kitten is left where it
    // is.
    if (!clip.isName(leg.state)) continue;
    // A state held or looped past its end keeps the kitten at the leg's end.
    const float t = glm::clamp(clip.normalizedTime(), 0.0f, 1.0f);
    cat.setPosition(placeOn(leg, t));
    // The turn uses the same easing as the path, so both arrive together.
    cat.setRotation(glm::slerp(object().at(leg.from).rotation(), object().at(leg.to).rotation(), along(leg, t)));
    return;
  }
}

// ---------------------------------------------------------------------------------------
// The swing's camera
// ---------------------------------------------------------------------------------------

SwingCamera::SwingCamera() {
  // The operation that raises the camera is called "EndSwing"; it doesn't end the ride, which
  // EndToIdle does.
  bind(ops::kCameraUp, [this] { EndSwing(); });
  bind(ops::kDownCamera, [this] { DownCamera(); });
  bind(ops::kCameraEndToIdle, [this] { EndToIdle(); });
}

void SwingCamera::update() {
  if (!IsCameraUp && !raised_) return;
  GameRoot& house = kitten::houseRoot(*this);
  engine::Object& camera = house.mainCamera();
  const glm::vec3 view = house.roomCameraPosition();
  glm::vec3 p = camera.position();
  // Only the height changes, in one step: with the room view at 1.0 the camera goes to 1.63. The
  // slack keeps rounding from setting it again each frame.
  if (IsCameraUp && p.y < view.y + kRise - kHeightSlack) {
    p.y = view.y + kRise;
    camera.setPosition(p);
  } else if (!IsCameraUp && raised_) {
    // The room view is restored only if the camera is still above it, and raised_ is cleared
    // either way, so this happens once per swing.
    if (p.y > view.y + kHeightSlack) house.roomCameraView();
    raised_ = false;
  }
}

void SwingCamera::EndSwing() {
  IsCameraUp = true;
  // DownCamera clears only IsCameraUp; raised_ stays set so that the next update knows there is a
  // camera to bring down.
  raised_ = true;
}

// SwingReturn does nothing unless the kitten is in state 104, so a late or second call is ignored.
void SwingCamera::EndToIdle() { kitten::houseRoot(*this).SwingReturn(); }

MP_REGISTER_COMPONENT(CatAround)
MP_REGISTER_COMPONENT(Cat_Beng_Contr)
MP_REGISTER_COMPONENT(SwingCamera)
MP_REGISTER_COMPONENT(SlideChute)

}  // namespace mp
