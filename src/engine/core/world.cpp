/*
 * Owns the object tree and drives it one frame at a time. adopt and adoptRoots list components and
 * wake them; waking an enabled component queues its start for runStarts. Destroyed objects wait in
 * destroyQueue_ until flushDestroyed has run their last handlers and told the systems, and only
 * then are they freed. Loops over components_ use an index and a count taken beforehand, because
 * handlers may add components, and they rely on the list not shrinking until flushDestroyed.
 * Component handlers called here run through guard, so one that throws a std::exception is
 * reported and the rest go on.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cstdlib>

#include "engine/audio/audio_system.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/host/host_activity.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs_store.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/event_system.h"

namespace engine {

std::filesystem::path defaultContentDir() {
  if (const char* c = std::getenv("MP_CONTENT"); c && *c) return c;
#ifdef MP_CONTENT_DIR
  return MP_CONTENT_DIR;
#else
  return "content";
#endif
}

World::World(WorldServices s)
    : contentDir_(s.contentDir.empty() ? defaultContentDir() : s.contentDir),
      screenSize_(s.screenSize),
      random_(s.seed),
      renderer_(s.renderer) {
  if (!s.prefs) ownPrefs_ = std::make_unique<MemoryPrefsStore>();
  if (!s.host) ownHost_ = std::make_unique<RecordingHost>();
  if (!s.platform) ownPlatform_ = std::make_unique<FixedPlatform>();
  if (!s.clock) ownClock_ = std::make_unique<ManualClock>();
  prefs_ = s.prefs ? s.prefs : ownPrefs_.get();
  host_ = s.host ? s.host : ownHost_.get();
  platform_ = s.platform ? s.platform : ownPlatform_.get();
  clock_ = s.clock ? s.clock : ownClock_.get();
  // The systems come last because each gets *this: by now the service pointers they may ask the
  // world for are set.
  resources_ = std::make_unique<Resources>(*this);
  scenes_ = std::make_unique<SceneManager>(*this);
  physics_ = std::make_unique<Physics>(*this);
  events_ = std::make_unique<EventSystem>(*this);
  tweens_ = std::make_unique<TweenSystem>(*this);
  audio_ = std::make_unique<AudioSystem>(*this);
}

World::~World() {
  // Components see their objects go in an orderly way, scene first, then the persistent roots.
  for (auto& r : roots_) r->destroy();
  // Done in the body because collectDestroyed uses physics_, events_ and tweens_; these are
  // declared after roots_, so as members they would be destroyed first.
  flushDestroyed();
}

Object& World::createObject(std::string name, Object* parent) {
  return adopt(std::make_unique<Object>(*this, std::move(name)), parent);
}

// Lists a parent before its children, depth first. That order goes into components_, and so
// becomes the order of updates.
void World::markInWorld(Object& o, std::vector<Object*>& order) {
  o.inWorld_ = true;
  order.push_back(&o);
  for (auto& c : o.children()) markInWorld(*c, order);
}

Object& World::adopt(std::unique_ptr<Object> object, Object* parent) {
  Object& o = *object;
  o.parent_ = parent;
  if (parent)
    parent->children_.push_back(std::move(object));
  else
    roots_.push_back(std::move(object));
  // Every component of the tree is registered before any of them wakes.
  std::vector<Object*> order;
  markInWorld(o, order);
  for (Object* each : order)
    for (auto& c : each->components_) registerComponent(*c);
  o.refreshActive(parent ? parent->activeInHierarchy_ : true);
  return o;
}

void World::reportFault(const Component& c, const char* what, const std::exception& e) {
  reportError(c.describe() + ": " + what + " failed: " + e.what());
}

void World::reportFault(const Object& o, const char* what, const std::exception& e) {
  reportError("\"" + o.path() + "\": " + what + " failed: " + e.what());
}

// Pairs each onDisable with an earlier onEnable. The flag is cleared first, so a handler that
// disables the component again does not run twice.
void World::callOnDisable(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  guard(c, "onDisable", [&] { c.onDisable(); });
}

// Three passes over all roots: place, register, wake. An awake in the first root can thus find an
// object in the last one.
void World::adoptRoots(std::vector<std::unique_ptr<Object>> roots) {
  std::vector<Object*> added, order;
  for (auto& r : roots) {
    r->parent_ = nullptr;
    added.push_back(r.get());
    roots_.push_back(std::move(r));
  }
  for (Object* r : added) markInWorld(*r, order);
  for (Object* each : order)
    for (auto& c : each->components_) registerComponent(*c);
  for (Object* r : added) r->refreshActive(true);
}

void World::registerComponent(Component& c) { components_.push_back(&c); }

void World::activityChanged(Object& o, bool nowActive) {
  if (nowActive) {
    wake(o);
  } else {
    for (size_t i = 0; i < o.components_.size(); ++i) callOnDisable(*o.components_[i]);
  }
}

void World::wake(Object& o) {
  // Index loops: a handler may add components to this object.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (!o.activeInHierarchy_ || c.destroyed_) return;
    if (!c.awoken_) {
      // Awake runs once, even for a disabled component; the flag goes up first so that a nested
      // activity change does not call it again.
      c.awoken_ = true;
      guard(c, "awake", [&] { c.awake(); });
    }
    if (c.enabled_ && !c.enabledCalled_ && o.activeInHierarchy_) {
      c.enabledCalled_ = true;
      guard(c, "onEnable", [&] { c.onEnable(); });
      // A component switched off and on before its start is queued twice; runStarts passes over
      // the second entry, as started_ is set by then.
      if (!c.started_) startQueue_.push_back(&c);
    }
  }
}

void World::componentEnabledChanged(Component& c) {
  if (!c.object_->activeInHierarchy_) return;
  if (c.enabled_ && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    if (!c.awoken_) {
      c.awoken_ = true;
      guard(c, "awake", [&] { c.awake(); });
    }
    guard(c, "onEnable", [&] { c.onEnable(); });
    if (!c.started_) startQueue_.push_back(&c);
  } else if (!c.enabled_) {
    callOnDisable(c);
  }
}

// The first match in roots_ order wins. Roots waiting for destruction are passed over, so a new
// root of the same name is found in their place.
Object* World::findRoot(std::string_view name) const {
  for (auto& r : roots_)
    if (r->name() == name && !r->destroyPending_) return r.get();
  return nullptr;
}

Object* World::find(std::string_view path) const {
  size_t slash = path.find('/');
  // With no slash the whole path is the root's name. "Canvas/MainUI/eat" splits into the root
  // "Canvas" and the rest "MainUI/eat".
  Object* root = findRoot(path.substr(0, slash));
  if (!root || slash == std::string_view::npos) return root;
  return root->find(path.substr(slash + 1));
}

Object& World::at(std::string_view path) const {
  if (Object* o = find(path)) return *o;
  size_t slash = path.find('/');
  if (!findRoot(path.substr(0, slash)))
    throw EngineError("no root object \"" + std::string(path.substr(0, slash)) + "\" (looking for \"" +
                      std::string(path) + "\"; is the scene loaded?)");
  throw EngineError("no object at \"" + std::string(path) + "\"");
}

std::vector<Object*> World::roots() const {
  std::vector<Object*> out;
  for (auto& r : roots_) out.push_back(r.get());
  return out;
}

void World::keepAcrossScenes(Object& root) {
  // clearScene looks only at roots, so a child must become one to be kept.
  if (root.parent()) root.setParent(nullptr, true);
  if (!isPersistent(root)) persistent_.push_back(&root);
}

bool World::isPersistent(const Object& root) const {
  return std::find(persistent_.begin(), persistent_.end(), &root) != persistent_.end();
}

void World::clearScene() {
  for (auto& r : roots_)
    if (!isPersistent(*r)) r->destroy();
  // Flushed at once, so the old scene's onDestroy handlers have run before the caller adopts the
  // new roots.
  flushDestroyed();
}

void World::postMessage(std::string objectName, std::string operation, std::string argument) {
  messages_.push_back({std::move(objectName), std::move(operation), std::move(argument)});
}

void World::sendApplicationPause(bool paused) {
  // Going to the background is a quiet moment for the store, and the last chance to tidy.
  if (paused) prefs_->quietMoment();
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && !c->destroyed_ && c->isActiveAndEnabled())
      guard(*c, "onApplicationPause", [&] { c->onApplicationPause(paused); });
  }
}

void World::setScreenSize(glm::ivec2 size) {
  if (size == screenSize_) return;
  // Stored first, so handlers that ask for screenSize() get the new one. Disabled components are
  // told too, as long as they have started.
  screenSize_ = size;
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && !c->destroyed_) guard(*c, "onScreenSizeChanged", [&] { c->onScreenSizeChanged(); });
  }
}

namespace {
// Different faults kept for tests and the headless run; past this many, new ones are
// still logged and counted but not kept.
constexpr size_t kMaxKeptFaults = 1000;

// Strips trailing zeros: 100 goes to 10 and then 1, which passes; 120 stops at 12, which does not.
bool isPowerOfTen(size_t n) {
  while (n >= 10 && n % 10 == 0) n /= 10;
  return n == 1;
}
}  // namespace

void World::reportError(const std::string& message) {
  ++reportCount_;
  lastError_ = message;
  auto it = errorCounts_.find(message);
  if (it == errorCounts_.end()) {
    logError(message);
    if (errors_.size() >= kMaxKeptFaults) return;
    errors_.push_back(message);
    errorCounts_.emplace(message, 1);
    return;
  }
  // A fault in every frame is told again only at 10, 100, 1000... times.
  if (isPowerOfTen(++it->second)) logError(message + " (reported " + std::to_string(it->second) + " times)");
}

size_t World::timesReported(std::string_view message) const {
  auto it = errorCounts_.find(message);
  return it == errorCounts_.end() ? 0 : it->second;
}

// reportCount_ runs on. A fault that comes back after this counts as new and is logged again.
void World::clearErrors() {
  errors_.clear();
  errorCounts_.clear();
  lastError_.clear();
}

void World::runStarts() {
  // Starts may wake further components; they start in the same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    // One that is inactive now leaves the queue unstarted; enabling it later queues it again.
    if (c->started_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    guard(*c, "start", [&] { c->start(); });
  }
  startQueue_.clear();
}

void World::fixedStep() {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && !c->destroyed_ && c->isActiveAndEnabled())
      guard(*c, "fixedUpdate", [&] { c->fixedUpdate(); });
  }
  physics_->fixedStep();
}

void World::deliverMessages() {
  // Messages posted while delivering wait for the next frame.
  std::deque<Message> batch;
  batch.swap(messages_);
  for (auto& m : batch) {
    // A root already marked for destruction is not found, so a message for it is reported instead
    // of delivered.
    Object* target = findRoot(m.object);
    if (!target) {
      reportError("message " + m.operation + "(" + m.argument + ") for \"" + m.object + "\": no such root object");
      continue;
    }
    target->sendMessage(m.operation, m.argument);
  }
}

// Works from the leaves up: children get onDisable and onDestroy before their parent. Only
// components that were awoken get onDestroy. An object's own handles still resolve during its
// handlers, because they are released after them.
void World::collectDestroyed(Object& o) {
  for (auto& ch : o.children_) collectDestroyed(*ch);
  for (auto& c : o.components_) {
    if (c->destroyed_) continue;
    callOnDisable(*c);
    c->destroyed_ = true;
    if (c->awoken_) guard(*c, "onDestroy", [&] { c->onDestroy(); });
    scheduler_.cancelAll(*c);
    scheduler_.stopRoutines(*c);
    compactComponents_ = true;
  }
  // From here on, whatever kept a handle to the object or its components sees it gone.
  o.releaseHandles();
  physics_->objectDestroyed(o);
  events_->objectDestroyed(o);
  tweens_->objectDestroyed(o);
}

void World::flushDestroyed() {
  // An onDestroy handler may destroy more objects; they form the next batch, so the queue is empty
  // when this returns.
  while (!destroyQueue_.empty()) {
    std::vector<Object*> batch;
    batch.swap(destroyQueue_);
    // Skip objects whose parent is going too: they go with it.
    std::vector<Object*> tops;
    for (Object* o : batch) {
      bool underAnother = false;
      // With both "A" and "A/B" queued only "A" is kept; freeing "A" frees "B", so handling "B"
      // again would touch freed memory.
      for (Object* p = o->parent_; p; p = p->parent_)
        if (p->destroyPending_) underAnother = true;
      if (!underAnother) tops.push_back(o);
    }
    for (Object* o : tops) collectDestroyed(*o);
    // Components are unlisted before any memory goes.
    if (compactComponents_) {
      std::erase_if(components_, [](Component* c) { return c->destroyed_; });
      std::erase_if(startQueue_, [](Component* c) { return c->destroyed_; });
      compactComponents_ = false;
    }
    for (Object* o : tops) {
      std::erase(persistent_, o);
      std::unique_ptr<Object> owned;
      o->removeFromParent(owned);
    }
  }
}

void World::step(double dt) {
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.unscaledTime += dt;
  time_.time += time_.deltaTime;
  time_.frameCount++;
  clock_->advanceWithFrame(dt);

  runStarts();
  events_->process();
  // Run again so that what an input handler created has started before this frame's updates.
  runStarts();

  fixedAccumulator_ += time_.deltaTime;
  // Time left over is carried: 0.05 s with a step of 0.02 gives two steps and leaves about 0.01.
  // At timeScale 0 nothing is added and physics stands still.
  while (fixedAccumulator_ >= time_.fixedDeltaTime) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    fixedStep();
  }

  // Components added during the loop wait for the next frame (after their start).
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->started_ && !c->destroyed_ && c->isActiveAndEnabled()) guard(*c, "update", [&] { c->update(); });
  }
  n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->started_ && !c->destroyed_ && c->isActiveAndEnabled()) guard(*c, "lateUpdate", [&] { c->lateUpdate(); });
  }
  tweens_->update(time_.deltaTime, dt);
  // Due calls and messages come before the flush, so what they destroy goes in this same frame. A
  // scene activated after it gets its starts in the next step.
  scheduler_.run(time_.time);
  deliverMessages();
  flushDestroyed();
  scenes_->endOfFrame();
  input_.endFrame();
}

bool World::runFrame(double dt) {
  bool ran = true;
  try {
    step(dt);
  } catch (const std::exception& e) {
    // No frame number in the message: the same fault in every frame is one fault, counted.
    reportError(std::string("the frame stopped: ") + e.what());
    // The endFrame in step was skipped. Later stages may have been too; objects still queued for
    // destruction wait for the next flush.
    input_.endFrame();
    ran = false;
  }
  // The store tidies its files here, where no write waits for it, even after a fault.
  prefs_->betweenFrames();
  return ran;
}

}  // namespace engine
