// The touch table of the free kitten: what each collider of the house does when tapped,
// and why a touch is refused (the kitten shakes its head, or the lamp flickers).
#include "cat/touch/cat_touch_part.h"

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "cat/furniture/doors.h"
#include "cat/house_paths.h"
#include "cat/kitten_house.h"
#include "cat/kitten_ops.h"
#include "cat/rooms/rooms_internal.h"
#include "cat/rooms/rooms_ops.h"
#include "core/game_root.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "media/analytics_events.h"
#include "media/audio/audio_controller.h"
#include "media/audio/sound_ids.h"

namespace mp {

using kitten::houseRoot;
using kitten::mainGame;

namespace {

constexpr int kTaskBedtime = 4;
constexpr int kTaskPetting = 6;
// Below 20 the litter box cannot wait: the kitten reacts to nothing else.
constexpr int kUrgent = rooms::kNeedLow;
// The living room's doors to the mini-games.
constexpr const char* kArcade = "game_machines";
// Both names serve twice: as keys of the touch table for the free kitten, and in busyTouch, which
// must recognise the same colliders.
constexpr const char* kJigsaw = "GoToJigsaw";
// Above 89 the litter box is not needed.
constexpr int kNoToiletNeed = 89;

engine::Animator& furniture(const CatController& cat, const char* path) {
  return mainGame(cat).at(path).require<engine::Animator>();
}

// The nine places on the kitten that can be petted, and how it reacts to each.
constexpr std::pair<const char*, const char*> kPettingZones[] = {
    {"EyeBox", "TouchEye"},    {"LeftEarBox", "TouchLeftEar"},   {"RightEarBox", "TouchRightEar"},
    {"BrowBox", "touchhead"},  {"BeardBox", "TouchBrow"},        {"cat_body", "touchbody"},
    {"cat_tail", "touchtail"}, {"LeftHandBox", "TouchLeftFoot"}, {"RightHandBox", "TouchRightFoot"},
};

}  // namespace

// The splash is bound by name because the fish tank's handler starts it through a delayed invoke,
// which knows operations by name and not by method.
void CatTouchPart::bindTouchOperations() {
  root().bind(ops::kFishDownWater, [this] { fishdownwater(); });
  buildTouchTable();
}

void CatTouchPart::fishdownwater() { playGameSound(root().world(), sound::kFishDownWater); }

bool CatTouchPart::freeTouch() {
  CatController& c = root();
  if (!c.world().input().pointerWentDown()) return false;
  // Any touch makes a walking kitten turn toward its target again before it runs on.
  c.cat_round(true);
  // The ray is cast after the turn, so a press that hits nothing still turns the kitten.
  const auto hit = c.world().physics().raycastPointer();
  if (!hit) return false;
  return touchAsFree(*hit);
}

// Looks the name up with find, because operator[] would add an empty handler for an unknown name,
// and calling that would throw.
bool CatTouchPart::touchAsFree(const engine::RaycastHit& hit) {
  const auto handler = touchTable_.find(hit.object->name());
  return handler != touchTable_.end() && handler->second(hit);
}

void CatTouchPart::swingTouch() {
  CatController& c = root();
  // Room 4 is the play room. Elsewhere the method leaves before cat_round, so a press there does
  // not turn the kitten.
  if (!c.world().input().pointerWentDown() || houseRoot(c).roomid() != 4) return;
  c.cat_round(true);
  const auto hit = c.world().physics().raycastPointer();
  if (hit && hit->object->name() == "Plane") houseRoot(c).EndSwingBtn();
}

void CatTouchPart::busyTouch() {
  CatController& c = root();
  // State 0 is the free kitten, whose taps go through the touch table instead, so one tap is not
  // both obeyed and refused.
  if (c.CatStateAnima == 0 || !c.world().input().pointerWentDown()) return;
  const auto hit = c.world().physics().raycastPointer();
  if (!hit) return;
  const std::string& name = hit->object->name();
  if (name == kArcade || name == kJigsaw) houseRoot(c).sayKittenBusy();
}

// Petting counts only while the kitten is not walking; a kitten that badly needs the
// litter box does not react at all.
bool CatTouchPart::pet(const char* state) {
  CatController& c = root();
  // Walking is tested before the litter box, so a walking kitten gives false even when its need is
  // urgent.
  if (c.cat_moving()) return false;
  GameRoot& house = houseRoot(c);
  // The result tells whether the frame ends, not whether the kitten was petted: a value of 19
  // gives true with no reaction, while 20 goes on to the petting.
  if (house.Cat_Shit_Value() < kUrgent) return true;
  AnimationController& anim = rooms::kittenAnimation(c.describe());
  // A tap during another animation is dropped, and the petting task is reported only together with
  // a reaction that really starts.
  if (anim.isIdle()) {
    anim.play(state);
    house.reportTasks(kTaskPetting);
  }
  return false;
}

// The kitten shakes its head while the litter box is urgent; the wish comes back later.
bool CatTouchPart::refuseWhenUrgent(bool endSpecialLater) {
  CatController& c = root();
  // True means refused, and the calling handler must then stop: a value of 19 is refused, 20 lets
  // the handler go on.
  if (houseRoot(c).Cat_Shit_Value() >= kUrgent) return false;
  rooms::kittenAnimation(c.describe()).play("nottoeat");
  // The delay leaves the head shake four seconds before the special state is ended.
  if (endSpecialLater) c.invoke(ops::kEndSpecialState, 4.0);
  return true;
}

// Shared by the bathing wish and the bathtub itself, so both ways into the tub also hide the flies
// and clear the old bubbles.
void CatTouchPart::intoTheTub() {
  houseRoot(root()).GoToBathtub();
  mainGame(root()).at(paths::kFlies).setActive(false);
  root().ClearAllPaoPao();
}

// Fills the table once; the keys must match the collider names of the scene exactly. The handlers
// keep the controller by reference and partly this part too, so neither may be gone while the
// table is in use.
void CatTouchPart::buildTouchTable() {
  CatController& c = root();
  auto& t = touchTable_;
  // These helpers look the object up when a touch comes, not while the table is built, so the
  // AnimationController need not exist yet. Handlers capture them by value because the locals end
  // with this function.
  auto anim = [&c]() -> AnimationController& { return rooms::kittenAnimation(c.describe()); };
  auto house = [&c]() -> GameRoot& { return houseRoot(c); };
  auto busy = [&c](int state) { c.CatStateAnima = state; };

  // A structured binding cannot be captured plainly before C++20, hence state = state; it copies a
  // pointer to a string literal, which outlives the loop.
  for (const auto& [zone, state] : kPettingZones)
    t[zone] = [this, state = state](const engine::RaycastHit&) { return pet(state); };

  t["Plane"] = [&c, anim](const engine::RaycastHit& hit) {
    if (!c.play_games() && anim().isIdle()) c.walkTo(hit.point);
    return false;
  };
  t["door"] = [house, busy](const engine::RaycastHit&) {
    // The busy state is set before the room change, so GoToPlayRoom already runs with the kitten
    // marked as not free.
    busy(100);
    house().GoToPlayRoom();
    return false;
  };
  // The wish bubbles lead to the room of the wish.
  t["state0"] = [house](const engine::RaycastHit&) {
    house().ManagerUI(0);
    house().WaitGoToPlayRoom();
    return false;
  };
  t["state1"] = [house](const engine::RaycastHit&) {
    house().GoToEatingRoom();
    house().ShowSelectState(1);
    house().ManagerUI(0);
    return false;
  };
  t["state2"] = [&c, house](const engine::RaycastHit&) {
    house().GoToWcRoom();
    house().ShowSelectState(3);
    house().ManagerUI(0);
    // For whole numbers this is the same limit as kUrgent: 19 calls PutCatToWC, 20 only shows the
    // bathroom.
    if (house().Cat_Shit_Value() <= 19) c.PutCatToWC();
    return false;
  };
  t["state3"] = [this, house](const engine::RaycastHit&) {
    house().GoToWcRoom();
    house().ShowSelectState(3);
    house().ManagerUI(0);
    // Unlike the bathing icon, the wish bubble asks for no value below 20 and leads into the tub
    // every time.
    intoTheTub();
    return false;
  };
  t["state4"] = [house](const engine::RaycastHit&) {
    house().GoToSleepRoom();
    house().ShowSelectState(4);
    house().ManagerUI(0);
    return false;
  };
  // Three outcomes in order: a litter box value of 19 refuses; otherwise a sleep value of 99 sends
  // the kitten to bed; at 100 the lamp flickers, and only if the kitten is idle.
  t["sleep_lighting"] = [this, &c, anim, house, busy](const engine::RaycastHit&) {
    if (refuseWhenUrgent(false)) return true;
    if (house().Cat_Sleep_Value() < 100) {
      // Off to bed: the bedroom's steps take over.
      busy(1);
      house().reportTasks(kTaskBedtime);
      house().catrest(2);
      playGameSound(c.world(), sound::kStandUp);
    } else if (anim().isIdle()) {
      // Fully rested: the light flickers and the kitten will not lie down.
      c.world().at("Canvas").at(rooms::kSleepOverlay).setActive(true);
      playGameSound(c.world(), sound::kStandUp);
      // Without this delayed call the overlay switched on above would have nothing here to take it
      // away again.
      c.invoke(ops::kSleepBgClose, 0.5);
    }
    return false;
  };
  t["maoshapen"] = [&c, anim, house](const engine::RaycastHit&) {
    // The limit itself still counts as a need: 89 calls PutCatToWC, 90 shakes the head.
    if (house().Cat_Shit_Value() > kNoToiletNeed)
      anim().play("nottoeat");
    else
      c.PutCatToWC();
    return false;
  };
  t["wc_door"] = [&c, anim, house](const engine::RaycastHit&) {
    // Same limit as the litter box, but the room event is sent only when the kitten really goes,
    // not when it refuses.
    if (house().Cat_Shit_Value() > kNoToiletNeed) {
      anim().play("nottoeat");
    } else {
      c.PutCatToWC();
      house().trackEvent(events::kRoom3Enter);
    }
    return false;
  };
  t["yupen"] = [this](const engine::RaycastHit&) {
    if (refuseWhenUrgent(true)) return true;
    intoTheTub();
    return false;
  };
  t["shafa"] = [this, busy](const engine::RaycastHit&) {
    if (refuseWhenUrgent(true)) return true;
    busy(1);  // the sofa's steps take over
    return false;
  };
  t["woshi_chuang"] = [&c](const engine::RaycastHit&) {
    c.ToBedPlay();
    return false;
  };
  t["tv_keting"] = [anim, busy](const engine::RaycastHit&) {
    // A second tap while the animation runs must not start it over, so it ends the frame and
    // leaves the state alone.
    if (anim().isStateOn("WatchTV")) return true;
    anim().play("WatchTV");
    busy(103);
    return false;
  };
  t["weibolu"] = [anim, busy](const engine::RaycastHit&) {
    if (anim().isStateOn("WatchWeibo")) return true;
    anim().play("WatchWeibo");
    busy(103);
    return false;
  };
  t["lvflower"] = [&c, anim, busy](const engine::RaycastHit&) {
    engine::Animator& plant = furniture(c, paths::kPlant);
    // The plant's own animator is asked, not the kitten's, so the tap is ignored for as long as
    // the flower still moves.
    if (plant.isName("PlayFlower")) return true;
    plant.play("PlayFlower", 0);
    anim().play("PlayFlower");
    busy(103);
    return false;
  };
  t["Fish_Animation"] = [&c, house](const engine::RaycastHit&) {
    engine::Animator& tank = furniture(c, paths::kFishTank);
    // Guards the reward as well as the animation: taps during one jump neither restart it nor call
    // GotFishReward again. The kitten's state is not touched, so the tank can also be used from
    // the sofa.
    if (tank.isName("jump")) return true;
    tank.play("jump", 0);
    playGameSound(c.world(), sound::kCatJump);
    c.invoke(ops::kFishDownWater, 0.8);
    house().GotFishReward();
    return false;
  };
  t["shuilongtou"] = [anim, house, busy](const engine::RaycastHit&) {
    engine::Object* water = house().wc_water_uv();
    // The pointer stays null until the rooms have found the water, so a tap before that is
    // reported as an error rather than dereferenced.
    if (!water) throw engine::EngineError("the bathroom tap has no water: enter the bathroom first");
    // The tap is a toggle: closing it just hides the water, and only opening it makes the kitten
    // watch and become busy.
    if (water->activeSelf()) {
      water->setActive(false);
      return false;
    }
    water->setActive(true);
    anim().play("WatchLongTou");
    busy(103);
    return false;
  };
  t["chufangwater"] = [anim, house, busy](const engine::RaycastHit&) {
    engine::Object* water = house().cf_water_uv();
    if (!water) throw engine::EngineError("the kitchen tap has no water: enter the kitchen first");
    // This tap only opens; touching it again leaves the water running and plays the kitten's
    // animation once more.
    water->setActive(true);
    anim().play("WatchLongTouCF");
    busy(103);
    return false;
  };
  t["zhazhiji"] = [&c, anim, busy](const engine::RaycastHit&) {
    busy(103);
    furniture(c, paths::kJuicer).play("zhazhi", 0);
    playGameSound(c.world(), sound::kJuicer);
    anim().play("LookZha");
    return false;
  };
  t["bingjilinji"] = [&c](const engine::RaycastHit&) {
    furniture(c, paths::kIceCream).play("CreatIceCream", 0);
    playGameSound(c.world(), sound::kIceCream);
    return false;
  };
  t["flyapple"] = [&c](const engine::RaycastHit&) {
    furniture(c, paths::kFlyApple).play("flyapple", 0, 0.0f);
    playGameSound(c.world(), sound::kFlyingApple);
    return false;
  };
  t["woshiflower"] = [&c](const engine::RaycastHit&) {
    furniture(c, paths::kBedroomFlower).play("woshiflower", 0, 0.0f);
    return false;
  };
  t["Quillon_keting_san_1"] = [&c](const engine::RaycastHit&) {
    furniture(c, paths::kUmbrella).play("yusan", 0, 0.0f);
    return false;
  };
  t["bingxiang"] = [&c](const engine::RaycastHit&) {
    if (!c.opendoors) throw engine::EngineError(c.describe() + ": the fridge has no door controller (openthedoor)");
    // A false result means the operation is not bound, which is raised as an error so that a dead
    // fridge door does not go unnoticed.
    if (!c.opendoors->callOperation(ops::kOpenIceDownDoor))
      throw engine::EngineError(c.opendoors->describe() + " has no operation " + ops::kOpenIceDownDoor);
    return false;
  };
  // The ice box on top of the fridge: its door opens and shuts by itself, the kitten stays.
  t["icebox_door"] = [](const engine::RaycastHit& hit) {
    // The component is looked for on the object that was hit, so the door's collider and its
    // OpenIceDoor must sit together.
    OpenIceDoor* door = hit.object->get<OpenIceDoor>();
    if (!door) throw engine::EngineError(hit.object->path() + " has no OpenIceDoor to open");
    door->Tapped();
    return false;
  };
  t["YinXiang"] = [&c](const engine::RaycastHit&) {
    c.OnClickYinXiang();
    return false;
  };
  t["naozhong"] = [house](const engine::RaycastHit&) {
    house().NaoZhongDing();
    return false;
  };
  t["Indicator"] = [house](const engine::RaycastHit&) {
    house().TrampolineShow();
    return false;
  };
  t["ball"] = [&c](const engine::RaycastHit& hit) {
    // The position test comes first and guards the call: at z -16 the kitten is asked to take the
    // ball, at -15 nothing happens. A missing operation is reported without throwing, so the frame
    // goes on.
    if (hit.object->position().z < -15.5f && !c.callOperation(ops::kSetBallPosition))
      c.world().reportError(c.describe() + ": the ball was hit but the kitten has no " + ops::kSetBallPosition);
    return false;
  };
  t[kArcade] = [house](const engine::RaycastHit&) {
    house().OpenLittleGame();
    return false;
  };
  t[kJigsaw] = [house](const engine::RaycastHit&) {
    house().OpenJigsaw();
    return false;
  };
  // Returns the same false as a name missing from the table; the entry records that the wardrobe
  // is left without a reaction on purpose.
  t["woshi_yigui01"] = [](const engine::RaycastHit&) { return false; };  // the wardrobe only stands there
}

}  // namespace mp
