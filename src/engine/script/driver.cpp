/*
 * Plays a player's part in a world: it places presses, feeds them to the world's input and runs
 * frames so that the world reacts. click and drag find an object by path, tap finds a collider by
 * name, and each makes sure that a press at the chosen point would reach its target before it
 * touches the input. Interface objects are checked with the event system's hit test, colliders
 * with that test and then a physics ray from the main camera. A refused gesture throws an
 * EngineError before any frame has run.
 */
#include "engine/script/driver.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_layout.h"

namespace engine {

Driver::Driver(World& world, double frameTime) : world_(world), frameTime_(frameTime) {
  world_.scenes().setFinishReadsEachFrame(true);
}

void Driver::frames(int count) {
  for (int i = 0; i < count; ++i) world_.runFrame(frameTime_);
}

void Driver::wait(double seconds) {
  // The small allowance absorbs rounding in the summed frame times: sixty frames of 1/60 s may add
  // up to just under 1, and a wait of 1 s would then run a 61st frame.
  double until = world_.time().time + seconds - 1e-9;
  int guard = 0;
  do {
    world_.runFrame(frameTime_);
    // With time scale 0 game time stands still; wait then counts real time.
    if (world_.time().timeScale <= 0 && ++guard * frameTime_ >= seconds) break;
  } while (world_.time().time < until);
}

void Driver::back() {
  world_.input().pressBack();
  world_.runFrame(frameTime_);
}

}  // namespace engine

namespace engine {

namespace {
// True when a and b are the same object or one is an ancestor of the other. A press on a button
// may hit its label, or a press on a label the button around it, and both count as reaching the
// target.
bool related(const Object* a, const Object* b) {
  for (const Object* p = a; p; p = p->parent())
    if (p == b) return true;
  for (const Object* p = b; p; p = p->parent())
    if (p == a) return true;
  return false;
}
}  // namespace

glm::vec2 Driver::screenCentreOf(Object& o) const { return screenRect(o).center(); }

void Driver::click(const std::string& path) {
  Object& o = world_.at(path);
  if (!o.activeInHierarchy()) throw EngineError("click " + path + ": the object is not active");
  glm::vec2 p = screenCentreOf(o);
  Object* hit = world_.events().hitTest(p);
  if (!hit) throw EngineError("click " + path + ": nothing there takes the pointer (no active raycast target)");
  if (!related(hit, &o)) throw EngineError("click " + path + ": covered by \"" + hit->path() + "\"");
  world_.input().pointerDown(p);
  world_.runFrame(frameTime_);
  // The release comes after a frame of its own, so the world sees the button down in one frame and
  // up in the next.
  world_.input().pointerUp(p);
  world_.runFrame(frameTime_);
}

void Driver::drag(const std::string& path, float dx, float dy, double seconds) {
  Object& o = world_.at(path);
  if (!o.activeInHierarchy()) throw EngineError("drag " + path + ": the object is not active");
  glm::vec2 from = o.hasRect() ? pressOnInterface(o, "drag " + path) : pressOnCollider(o, "drag " + path);
  // The time is rounded to whole frames, with at least two moves: 0.25 s at 1/60 s gives 15 steps.
  // The press and the release each add a frame, so that drag takes 17.
  int steps = std::max(2, static_cast<int>(seconds / frameTime_ + 0.5));
  world_.input().pointerDown(from);
  world_.runFrame(frameTime_);
  for (int i = 1; i <= steps; ++i) {
    // Each position is worked out from the start point, so rounding does not pile up and the last
    // move lands on the release point.
    world_.input().pointerMove(from + glm::vec2(dx, dy) * (static_cast<float>(i) / steps));
    world_.runFrame(frameTime_);
  }
  world_.input().pointerUp(from + glm::vec2(dx, dy));
  world_.runFrame(frameTime_);
}

glm::vec2 Driver::pressOnInterface(Object& o, const std::string& what) {
  glm::vec2 from = screenCentreOf(o);
  Object* hit = world_.events().hitTest(from);
  if (!hit) throw EngineError(what + ": nothing there takes the pointer (no active raycast target)");
  if (!related(hit, &o)) throw EngineError(what + ": covered by \"" + hit->path() + "\"");
  return from;
}

glm::vec2 Driver::pressOnCollider(Object& o, const std::string& what) {
  Collider* collider = o.get<Collider>();
  if (!collider || !collider->enabled()) throw EngineError(what + ": the object has no enabled collider to press on");
  return screenPointOf(*collider, what);
}

glm::vec2 Driver::screenPointOf(Collider& collider, const std::string& what) {
  Camera* camera = Camera::main(world_);
  if (!camera) throw EngineError(what + ": no main camera (an active Camera on \"Main Camera\")");
  glm::vec3 screen = camera->worldToScreenPoint(collider.worldCenter());
  glm::vec2 p(screen.x, screen.y);
  glm::vec2 size(world_.screenSize());
  // A depth of zero or less lies at or behind the camera, where x and y could still look like a
  // point on the screen.
  if (screen.z <= 0 || p.x < 0 || p.y < 0 || p.x > size.x || p.y > size.y)
    throw EngineError(what + ": the collider is not in the main camera's view");
  if (Object* ui = world_.events().hitTest(p))
    throw EngineError(what + ": the interface object \"" + ui->path() + "\" covers it");
  // The first collider on the ray must be this very one; another collider in front fails the press
  // even when it sits on the same object.
  auto hit = world_.physics().raycast(camera->screenPointToRay(p));
  if (!hit || hit->collider != &collider)
    throw EngineError(what + ": the ray through its centre hits \"" +
                      (hit ? hit->object->path() : std::string("nothing")) + "\" first");
  return p;
}

void Driver::tap(const std::string& name) {
  Collider* collider = world_.physics().findCollider(name);
  if (!collider) throw EngineError("tap " + name + ": no active collider on an object of that name");
  glm::vec2 p = screenPointOf(*collider, "tap " + name);
  world_.input().pointerDown(p);
  world_.runFrame(frameTime_);
  world_.input().pointerUp(p);
  world_.runFrame(frameTime_);
}

}  // namespace engine
