// Running, lane changing, dying and getting through; the pool that keeps every mouse.
#include "minigames/hitmouse/mouse.h"

#include <stdexcept>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "minigames/hitmouse/hit_mouse_main.h"

namespace mp {

namespace {
// Carries a mouse through one run: taken from the pool, moved by tweens, then ended by gotThrough
// when the last tween completes or by Dead when it is struck. Both finish by making the object
// inactive, which is how MousePool::GetMouse recognises an idle mouse, so mice are reused rather
// than destroyed. Position and lane must be set before Move. Scores and lost seconds are left to
// HitMouseMain, which reads the kind through Index.
constexpr const char* kChangeSprite = "ChangeSprite";
constexpr double kStepSeconds = 0.3;
// The lane change of kind 2: to the turning point, across, on to the kitten.
constexpr double kToTurn = 1.0;
// The three legs add up to 2.8 seconds, against a default of 4 for a straight run.
constexpr double kAcross = 0.8;
constexpr double kToCat = 1.0;
constexpr double kBlink = 0.2;
constexpr int kBlinks = 3;
}  // namespace

Mouse::Mouse() {
  bind(kChangeSprite, [this] { ChangeSprite(); });
}

void Mouse::configure(const engine::Fields& f) {
  time = f.get("time", time);
  MoveSprite = f.getStrings("MoveSprite");
  DeadSprite = f.get("DeadSprite", DeadSprite);
  if (MoveSprite.size() != 2) f.fail("MoveSprite", "must name the two walking pictures");
}

void Mouse::awake() {
  mRectTransform = &object();
  mImage = &object().require<engine::Image>();
}

// Reads the tag anew on each call and throws on anything but "1", "2" or "3", since coins, lost
// seconds and the choice of run all depend on it.
int Mouse::Index() const {
  const std::string& tag = object().tag;
  if (tag == "1" || tag == "2" || tag == "3") return tag[0] - '0';
  throw engine::EngineError(describe() + ": a mouse's tag is its kind, 1 to 3, not \"" + tag + "\"");
}

void Mouse::Move(float catX, float rotateX, const std::vector<float>& laneYs) {
  // A reused mouse must not end up with two step timers, which would make it walk at double pace.
  cancelInvoke(kChangeSprite);
  invokeRepeating(kChangeSprite, 0.0, kStepSeconds);
  if (Index() == 2) {
    changeLane(catX, rotateX, laneYs);
    return;
  }
  mTween = world().tweens().localMoveX(object(), catX, time).setEase(engine::Ease::Linear).onComplete([this] {
    gotThrough();
  });
}

void Mouse::changeLane(float catX, float rotateX, const std::vector<float>& laneYs) {
  // Draws again until the lane differs, so the other lanes are equally likely. laneYs needs at
  // least two entries, or the loop could not end.
  int to = lane;
  while (to == lane) to = world().random().range(0, static_cast<int>(laneYs.size()));
  auto& tweens = world().tweens();
  // The lambdas copy laneYs, because the caller's vector is gone by the time a leg completes. Each
  // leg stores its tween in mTween, so Dead and ResetMouse can stop whichever one is running. lane
  // changes when the crossing starts, not when it ends.
  mTween = tweens.localMoveX(object(), rotateX, kToTurn).setEase(engine::Ease::Linear).onComplete([=, this] {
    lane = to;
    mTween = world().tweens().localMoveY(object(), laneYs[static_cast<size_t>(to)], kAcross).onComplete([=, this] {
      mTween = world().tweens().localMoveX(object(), catX, kToCat).setEase(engine::Ease::Linear).onComplete([this] {
        gotThrough();
      });
    });
  });
}

void Mouse::ChangeSprite() {
  // index names the frame to show now and is then flipped; from its initial 1 the frames go 1, 0,
  // 1, 0.
  mImage->setSprite(MoveSprite[static_cast<size_t>(index)]);
  index = index == 1 ? 0 : 1;
}

void Mouse::stopWalking() { cancelInvoke(kChangeSprite); }

void Mouse::gotThrough() {
  object().setActive(false);
  object().localPosition() = glm::vec3(0.0f);
  stopWalking();
  if (HitMouseMain::Instance) HitMouseMain::Instance->MouseGotThrough(*this);
}

void Mouse::Dead() {
  // The run has to stop first, or a struck mouse would slide on during the blink and could still
  // reach gotThrough and cost time.
  mTween.kill();
  stopWalking();
  mImage->setSprite(DeadSprite);
  nTween.kill();
  engine::Image* image = mImage;
  nTween = world()
               .tweens()
               .fade(
                   object(), [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, 0.0f, kBlink)
               .setLoops(kBlinks)
               .onComplete([this] {
                 // Until this point the mouse is still active, so the pool cannot hand it out
                 // mid-blink. Picture and colour are restored here because Move does not reset the
                 // faded alpha.
                 object().setActive(false);
                 mImage->setSprite(MoveSprite[0]);
                 object().localPosition() = glm::vec3(0.0f);
                 mImage->color = glm::vec4(1.0f);
                 if (HitMouseMain::Instance) HitMouseMain::Instance->MouseIndex = -1;
               });
}

void Mouse::ResetMouse() {
  object().localPosition() = glm::vec3(0.0f);
  stopWalking();
  // Both tweens are stopped so that neither a run nor a blink goes on acting on a mouse that is
  // back at rest.
  mTween.kill();
  nTween.kill();
  mImage->color = glm::vec4(1.0f);
  mImage->setSprite(MoveSprite[0]);
  index = 1;
  object().setActive(false);
}

void MousePool::configure(const engine::Fields& f) {
  mMouseList = f.getStrings("mMouseList");
  if (mMouseList.size() != 3) f.fail("mMouseList", "must name the templates of the three kinds of mouse");
}

void MousePool::awake() {
  made_.assign(3, 0);
  // Two small mice, one that changes lanes and one big one wait from the start.
  const int start[3] = {2, 1, 1};
  // made_ supplies the number before it is raised, so the small mice are named "Mouse1 - 0" and
  // "Mouse1 - 1" and a later one gets 2.
  for (size_t k = 0; k < 3; ++k)
    for (int i = 0; i < start[k]; ++i) make(k, made_[k]++).setActive(false);
}

engine::Object& MousePool::make(size_t kind, int number) {
  engine::Object& m = world().resources().instantiate(mMouseList[kind], &object());
  const std::string tag = std::to_string(kind + 1);
  // GetMouse searches by tag. A template with the wrong tag would be handed out as another kind,
  // so it is refused when the mouse is made.
  if (m.tag != tag)
    throw engine::EngineError(describe() + ": template \"" + mMouseList[kind] + "\" must be tagged \"" + tag + "\"");
  m.setName("Mouse" + tag + " - " + std::to_string(number));
  m.localPosition() = glm::vec3(0.0f);
  Pool.push_back(&m);
  return m;
}

int MousePool::kindForDraw(int draw) {
  if (draw <= 5) return 1;
  if (draw <= 8) return 2;
  return 3;
}

Mouse& MousePool::GetSmallMouse(glm::vec3 position) {
  Mouse& m = GetMouse("1");
  m.object().localPosition() = position;
  return m;
}

Mouse& MousePool::GetMouseRandom(glm::vec3 position) {
  // The big mouse comes on one draw in ten: rare enough to be a treat, often enough that
  // a player meets a few in every game.
  const int kind = kindForDraw(world().random().range(0, 10));
  Mouse& m = GetMouse(std::to_string(kind));
  m.object().localPosition() = position;
  return m;
}

// Searches under the lock and activates the mouse before returning it, so a second call cannot
// pick the same one. Growing the pool waits until the loop is over, because make appends to the
// list being walked.
Mouse& MousePool::GetMouse(const std::string& mouseTag) {
  std::lock_guard guard(lock_);
  for (engine::Object* o : Pool)
    if (o && o->tag == mouseTag && !o->activeSelf()) {
      o->setActive(true);
      return o->require<Mouse>();
    }
  if (mouseTag != "1" && mouseTag != "2" && mouseTag != "3")
    throw engine::EngineError(describe() + ": there is no mouse of kind \"" + mouseTag + "\" (1 to 3)");
  // Tags start at 1 and the template list at 0: "3" gives 2.
  const size_t kind = static_cast<size_t>(mouseTag[0] - '1');
  engine::Object& m = make(kind, made_[kind]++);
  m.setActive(true);
  return m.require<Mouse>();
}

void MousePool::SetObjReset(engine::Object& obj) { obj.require<Mouse>().ResetMouse(); }

void MousePool::ResetEvent() {
  for (engine::Object* o : Pool) SetObjReset(*o);
}

}  // namespace mp

using mp::Mouse;
using mp::MousePool;
MP_REGISTER_COMPONENT(Mouse)
MP_REGISTER_COMPONENT(MousePool)
