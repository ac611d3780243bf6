// Stepping animator layers: clip time, events once per pass, exit-time and parameter
// transitions, cross-fades.
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// Runs each layer of a controller as a state machine over time. lateUpdate calls advance, which
// steps the layers in order: a step moves the clip time, sends the events it passed, then carries
// a blend on or looks for a transition to take. play and the cross-fades change the same layer
// records, even from inside an event handler, so generation counters tell a running step that its
// layer has moved on. A controller must be loaded first, by awake, by setController or by the
// first call that goes through ready.
MP_REGISTER_COMPONENT(Animator)

namespace {
const std::string kNoName;
// A clip that loops thousands of times inside one frame only happens after a stall; firing
// every pass would flood the game with events, so only the latest passes count.
constexpr double kMaxPassesPerStep = 64;
}  // namespace

void Animator::configure(const Fields& f) {
  controllerName_ = f.get("controller", std::string());
  speed = f.get("speed", speed);
  // Event firing only covers time that moves forward, so a negative speed is refused; 0 holds the
  // clips still.
  if (!std::isfinite(speed) || speed < 0) f.fail("speed", "must be a number of 0 or more");
  // A scene that names a broken controller does not load: the error names the scene
  // file, the object and the controller's own fault.
  if (!controllerName_.empty() && !f.contentDir().empty()) {
    // The loaded controller is dropped here: this only checks the asset, and loadNamed loads it
    // for use.
    try {
      AnimatorController::load(f.contentDir(), controllerName_);
    } catch (const EngineError& e) {
      f.fail("controller", std::string("names a controller that does not load: ") + e.what());
    }
  }
}

void Animator::awake() { loadNamed(); }

bool Animator::loadNamed() {
  if (controller_) return true;
  // After a failure nothing is tried again until setController installs a controller and clears
  // loadFailed_.
  if (controllerName_.empty() || loadFailed_) return false;
  // A controller set by name from code that fails to load leaves the animator still;
  // the error, given once, names the file and the state.
  try {
    setController(controllerName_);
    return true;
  } catch (const EngineError& e) {
    loadFailed_ = true;
    world().reportError(describe() + ": " + e.what());
    return false;
  }
}

void Animator::onEnable() {
  // An animator that comes back on starts over in its default states (the parameters
  // keep their values), so a panel shown again plays from its beginning.
  if (controller_) resetToDefaults();
}

void Animator::lateUpdate() { advance(world().time().deltaTime); }

void Animator::setController(const std::string& name) {
  controllerName_ = name;
  // A load that throws leaves the present controller running, since the overload that replaces it
  // is not reached.
  setController(AnimatorController::load(world().contentDir(), name));
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  loadFailed_ = false;
  ++controllerGeneration_;
  values_.clear();
  layers_.clear();
  if (!controller_) return;
  // values_ runs parallel to the controller's parameters, so an index from findParameter serves
  // both.
  for (const auto& p : controller_->parameters()) values_.push_back(p.defaultValue);
  resetToDefaults();
}

void Animator::resetToDefaults() {
  layers_.assign(controller_->layers().size(), LayerRun{});
  for (size_t i = 0; i < layers_.size(); ++i) enter(static_cast<int>(i), controller_->layers()[i].defaultState, 0);
  // The layer records were rebuilt, so their own generation restarts at 0 and enter makes it 1. A
  // layer that stood at 1 before would look unchanged to fireEvents; this counter shows it the
  // reset.
  ++controllerGeneration_;
}

std::string Animator::where() const {
  std::string s = describe();
  if (controller_) s += " (controller \"" + controller_->name() + "\", " + controller_->file() + ")";
  return s;
}

bool Animator::ready(const char* what) const {
  // An animator on an object that has never been active has not read its controller yet.
  if (controller_ || const_cast<Animator*>(this)->loadNamed()) return true;
  // loadNamed has already reported this failure, so the caller gets false without a second error.
  if (loadFailed_) return false;
  world().reportError(describe() + ": " + what + " needs a controller, and none is set");
  return false;
}

const AnimatorState* Animator::stateOf(int layer) const {
  if (!controller_ || layer < 0 || layer >= layerCount() || layers_[layer].state < 0) return nullptr;
  return &controller_->layers()[layer].states[layers_[layer].state];
}

int Animator::resolveLayer(std::string_view state, int layer, const char* what) const {
  const auto& ls = controller_->layers();
  if (layer >= static_cast<int>(ls.size()) || layer < -1) {
    world().reportError(where() + ": " + what + "(\"" + std::string(state) + "\") on layer " + std::to_string(layer) +
                        ", but the controller has " + std::to_string(ls.size()) + " layer(s)");
    return -1;
  }
  // A layer given by number is the only one searched; a state that exists just in another layer is
  // still reported as unknown.
  if (layer >= 0) {
    if (ls[layer].findState(state) >= 0) return layer;
  } else {
    for (size_t i = 0; i < ls.size(); ++i)
      if (ls[i].findState(state) >= 0) return static_cast<int>(i);
  }
  world().reportError(where() + ": " + what + " of unknown state \"" + std::string(state) + "\"");
  return -1;
}

void Animator::enter(int layer, int state, double time) {
  LayerRun& l = layers_[layer];
  l.state = state;
  l.time = time;
  // Events before the starting point count as passed. A clip entered at 0.5 seconds skips an event
  // at 0.3 but still sends one at exactly 0.5, because coverFrom keeps that point due.
  l.covered = time;
  l.coverFrom = true;
  l.next = -1;
  l.blendDuration = l.blendElapsed = 0;
  l.generation++;
}

void Animator::startBlend(int layer, int state, double time, double seconds) {
  LayerRun& l = layers_[layer];
  // With no duration, or no state to blend from, the layer cuts to the target. So a blend that
  // does start has a duration above 0.
  if (seconds <= 0 || l.state < 0) {
    enter(layer, state, time);
    return;
  }
  // The state being left stays current until stepLayer ends the blend. A blend begun during
  // another replaces its target and starts counting from 0.
  l.next = state;
  l.nextTime = time;
  l.nextCovered = time;
  l.nextCoverFrom = true;
  l.blendDuration = seconds;
  l.blendElapsed = 0;
  l.generation++;
}

void Animator::play(std::string_view state, int layer, float normalizedTime) {
  if (!ready("play")) return;
  int li = resolveLayer(state, layer, "play");
  if (li < 0) return;
  const AnimatorLayer& L = controller_->layers()[li];
  int si = L.findState(state);
  LayerRun& run = layers_[li];
  // Negative infinity is kFromStartUnlessPlaying, the default. A layer that is blending away from
  // the state does not count as playing it, so the state starts again.
  if (std::isinf(normalizedTime) && normalizedTime < 0) {
    if (run.state == si && run.next < 0) return;  // already playing: carries on
    normalizedTime = 0;
  }
  if (!std::isfinite(normalizedTime)) normalizedTime = 0;
  // Layer times are in seconds: a normalized 0.25 in a 2-second clip starts at 0.5.
  enter(li, si, static_cast<double>(normalizedTime) * L.states[si].length);
  // The first pose belongs to this frame: the layer's next step shows it without moving on
  // (unless the layer is stepping now, from one of its own events).
  run.hold = !stepping_;
}

void Animator::crossFade(std::string_view state, float normalizedDuration, int layer, float normalizedTime) {
  if (!ready("crossFade")) return;
  int li = resolveLayer(state, layer, "crossFade");
  if (li < 0) return;
  const AnimatorState* from = stateOf(li);
  // The fraction is of the clip being left: 0.25 of a 2-second clip blends for 0.5 seconds. With
  // no current state the duration is 0, which makes it a plain play.
  crossFadeInFixedTime(state, from ? normalizedDuration * from->length : 0.0f, li, normalizedTime);
}

void Animator::crossFadeInFixedTime(std::string_view state, float seconds, int layer, float normalizedTime) {
  if (!ready("crossFade")) return;
  int li = resolveLayer(state, layer, "crossFade");
  if (li < 0) return;
  const AnimatorLayer& L = controller_->layers()[li];
  int si = L.findState(state);
  LayerRun& run = layers_[li];
  if (std::isinf(normalizedTime) && normalizedTime < 0) {
    // A blend already heading for this state is left alone too, so a call repeated every frame
    // does not keep restarting it.
    if ((run.state == si && run.next < 0) || run.next == si) return;
    normalizedTime = 0;
  }
  if (!std::isfinite(normalizedTime)) normalizedTime = 0;
  startBlend(li, si, static_cast<double>(normalizedTime) * L.states[si].length, seconds);
  if (run.next < 0) run.hold = !stepping_;  // a zero-length blend is a plain play
}

bool Animator::hasState(std::string_view state, int layer) const {
  return controller_ && layer >= 0 && layer < layerCount() && controller_->layers()[layer].findState(state) >= 0;
}

// Gives the index into values_, or -1 after a failed lookup. The setters then change nothing, and
// the getters answer false or 0.
int Animator::parameterIndex(std::string_view name, AnimatorParameterType type, const char* what) const {
  if (!ready(what)) return -1;
  int i = controller_->findParameter(name);
  if (i < 0) {
    world().reportError(where() + ": " + what + " of unknown parameter \"" + std::string(name) + "\"");
    return -1;
  }
  if (controller_->parameters()[i].type != type) {
    world().reportError(where() + ": " + what + " of parameter \"" + std::string(name) +
                        "\", which is of another type");
    return -1;
  }
  return i;
}

void Animator::setBool(std::string_view name, bool value) {
  if (int i = parameterIndex(name, AnimatorParameterType::Bool, "setBool"); i >= 0) values_[i] = value ? 1 : 0;
}
bool Animator::getBool(std::string_view name) const {
  int i = parameterIndex(name, AnimatorParameterType::Bool, "getBool");
  return i >= 0 && values_[i] != 0;
}
void Animator::setInteger(std::string_view name, int value) {
  if (int i = parameterIndex(name, AnimatorParameterType::Int, "setInteger"); i >= 0) values_[i] = value;
}
int Animator::getInteger(std::string_view name) const {
  int i = parameterIndex(name, AnimatorParameterType::Int, "getInteger");
  return i >= 0 ? values_[i] : 0;
}
void Animator::setTrigger(std::string_view name) {
  if (int i = parameterIndex(name, AnimatorParameterType::Trigger, "setTrigger"); i >= 0) values_[i] = 1;
}
void Animator::resetTrigger(std::string_view name) {
  if (int i = parameterIndex(name, AnimatorParameterType::Trigger, "resetTrigger"); i >= 0) values_[i] = 0;
}

const std::string& Animator::currentStateName(int layer) const {
  const AnimatorState* s = stateOf(layer);
  return s ? s->name : kNoName;
}

const std::string& Animator::currentStateTag(int layer) const {
  const AnimatorState* s = stateOf(layer);
  return s ? s->tag : kNoName;
}

float Animator::normalizedTime(int layer) const {
  const AnimatorState* s = stateOf(layer);
  return s ? static_cast<float>(layers_[layer].time / s->length) : 0.0f;
}

float Animator::currentStateLength(int layer) const {
  const AnimatorState* s = stateOf(layer);
  return s ? s->length : 0.0f;
}

bool Animator::isInTransition(int layer) const { return stateOf(layer) != nullptr && layers_[layer].next >= 0; }

const std::string& Animator::nextStateName(int layer) const {
  if (!isInTransition(layer)) return kNoName;
  return controller_->layers()[layer].states[layers_[layer].next].name;
}

namespace {
// Maps clip seconds to a place from 0 to 1. In a 2-second clip, 5 seconds are 2.5 passes: a
// looping clip gives 0.5, any other is held at 1.
float positionInClip(const AnimatorState& s, double time) {
  double n = time / s.length;
  if (!s.loop) return static_cast<float>(std::clamp(n, 0.0, 1.0));
  return static_cast<float>(n - std::floor(n));
}
}  // namespace

float Animator::clipPosition(int layer) const {
  const AnimatorState* s = stateOf(layer);
  return s ? positionInClip(*s, layers_[layer].time) : 0.0f;
}

float Animator::nextClipPosition(int layer) const {
  if (!isInTransition(layer)) return 0.0f;
  const LayerRun& l = layers_[layer];
  return positionInClip(controller_->layers()[layer].states[l.next], l.nextTime);
}

float Animator::transitionProgress(int layer) const {
  if (!isInTransition(layer)) return 0.0f;
  const LayerRun& l = layers_[layer];
  // The division is by a duration above 0, since startBlend sets a target only for such blends.
  return static_cast<float>(std::clamp(l.blendElapsed / l.blendDuration, 0.0, 1.0));
}

void Animator::advance(double dt) {
  if (!controller_) return;
  // The flag is cleared by a destructor, so it also drops when an event handler throws.
  struct Stepping {
    bool& flag;
    ~Stepping() { flag = false; }
  } guard{stepping_};
  stepping_ = true;
  for (int i = 0; i < layerCount(); ++i) stepLayer(i, dt);
}

bool Animator::fireEvents(int layer, int state, double& covered, bool& coverFrom, double to) {
  const AnimatorState& s = controller_->layers()[layer].states[state];
  // covered and coverFrom refer into the layer record, which a handler may replace. They are
  // copied and brought up to date before the first message goes out and not touched afterwards.
  double from = covered;
  bool inclusive = coverFrom;
  if (to < from) return true;
  covered = to;
  coverFrom = false;
  if (s.events.empty()) return true;
  const uint32_t gen = layers_[layer].generation;
  const uint32_t cgen = controllerGeneration_;
  double firstPass = 0, lastPass = 0;
  if (s.loop) {
    firstPass = std::floor(from / s.length);
    lastPass = std::floor(to / s.length);
    // An event at the very end of a pass may sit at the start of the next one in floating
    // point; look one pass back so it is not skipped.
    firstPass = std::max(firstPass - 1, lastPass - kMaxPassesPerStep);
    firstPass = std::max(firstPass, 0.0);
  }
  for (double pass = firstPass; pass <= lastPass; ++pass) {
    double base = pass * s.length;
    for (size_t e = 0; e < s.events.size(); ++e) {
      const AnimationEvent& ev = s.events[e];
      double t = base + ev.time;
      // The span leaves out its start and includes its end, so steps of 0.4 to 0.5 and 0.5 to 0.6
      // send an event at 0.5 once, in the first. Only a freshly entered state includes its start.
      bool due = (inclusive ? t >= from : t > from) && t <= to;
      if (!due) continue;
      object().sendMessage(ev.operation, ev.argument);
      // A handler that plays another state or swaps the controller ends this clip's events.
      if (controllerGeneration_ != cgen || layers_[layer].generation != gen) return false;
    }
  }
  return true;
}

bool Animator::exitReached(const AnimatorState& s, const AnimatorTransition& t, double prevN, double n) const {
  // A negative exit time means the transition waits for its conditions alone.
  if (t.exitTime < 0) return true;
  // Here the test stays true once reached, so the conditions may come to hold later. An exit at
  // 1.5 in a looping clip opens halfway through the second pass.
  if (!s.loop || t.exitTime >= 1.0f) return n >= t.exitTime;
  // A looping clip offers an exit below 1 once per pass, at k + exitTime.
  const double e = t.exitTime;
  // With an exit at 0.75 and a step from 1.7 to 1.8 passes, the point is 1.75, which lies after
  // 1.7, so the exit is offered. The next step, from 1.8 to 1.9, finds 1.75 again and does not
  // offer it.
  const double point = std::floor(n - e) + e;  // the latest exit point not after n
  // Before the first exit the point is negative: at 0.5 passes with an exit at 0.75 it is -0.25.
  if (point < 0) return false;
  // The second test lets an exit at 0 be taken on the first step, where no earlier position lies
  // before it.
  return point > prevN || (point == 0 && prevN == 0);
}

// All the conditions must hold together, and an empty list holds at once.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    int v = values_[c.parameter];
    bool ok = false;
    switch (c.test) {
      case AnimatorCondition::Test::IsTrue:
      case AnimatorCondition::Test::Trigger:
        ok = v != 0;
        break;
      case AnimatorCondition::Test::IsFalse:
        ok = v == 0;
        break;
      case AnimatorCondition::Test::Equals:
        ok = v == c.value;
        break;
      case AnimatorCondition::Test::NotEquals:
        ok = v != c.value;
        break;
      case AnimatorCondition::Test::Greater:
        ok = v > c.value;
        break;
      case AnimatorCondition::Test::Less:
        ok = v < c.value;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Called only when a transition is taken, so a trigger whose transition is still waiting for its
// exit time stays set.
void Animator::consumeTriggers(const AnimatorTransition& t) {
  for (const auto& c : t.conditions)
    if (c.test == AnimatorCondition::Test::Trigger) values_[c.parameter] = 0;
}

void Animator::stepLayer(int layer, double dt) {
  LayerRun* l = &layers_[layer];
  if (l->state < 0) return;
  // The held step runs with no time added, yet it still sends an event placed exactly at the
  // starting point.
  if (l->hold) {
    l->hold = false;
    dt = 0;
  }
  const AnimatorLayer& L = controller_->layers()[layer];
  const double rate = dt * speed;

  // During a blend both clips move on and send their events, the one being left first. Transitions
  // are not examined until the blend is over.
  if (l->next >= 0) {
    l->time += rate * L.states[l->state].speed;
    if (!fireEvents(layer, l->state, l->covered, l->coverFrom, l->time)) return;
    l = &layers_[layer];
    l->nextTime += rate * L.states[l->next].speed;
    if (!fireEvents(layer, l->next, l->nextCovered, l->nextCoverFrom, l->nextTime)) return;
    l = &layers_[layer];
    // Blend time follows the animator's speed but not the speeds of the two states.
    l->blendElapsed += rate;
    if (l->blendElapsed >= l->blendDuration) {
      // The target takes over with its time and its covered span, so events sent during the blend
      // are not sent again.
      l->state = l->next;
      l->time = l->nextTime;
      l->covered = l->nextCovered;
      l->coverFrom = l->nextCoverFrom;
      l->next = -1;
      l->blendDuration = l->blendElapsed = 0;
      l->generation++;
    }
    return;
  }

  const AnimatorState& s = L.states[l->state];
  // Taken before the time moves, because exitReached needs both ends of the step to see whether an
  // exit point was crossed.
  const double prevN = l->time / s.length;
  l->time += rate * s.speed;
  if (!fireEvents(layer, l->state, l->covered, l->coverFrom, l->time)) return;
  l = &layers_[layer];
  const double n = l->time / s.length;

  // The target starts from the beginning of its clip, and a transition without a duration cuts to
  // it at once.
  auto take = [&](const AnimatorTransition& t) {
    consumeTriggers(t);
    startBlend(layer, t.target, 0, t.duration);
  };
  for (const auto& t : L.anyState) {
    // A transition to the current state is passed over; otherwise a condition that stays true
    // would restart that state at every step.
    if (t.target == l->state || !conditionsHold(t)) continue;
    take(t);
    return;
  }
  // The state's own transitions come after the any-state ones. List order decides between several
  // that are ready, and at most one is taken per step.
  for (const auto& t : s.transitions) {
    if (!exitReached(s, t, prevN, n) || !conditionsHold(t)) continue;
    take(t);
    return;
  }
}

}  // namespace engine
