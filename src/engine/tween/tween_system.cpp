// Tween bookkeeping: slots reused through a free list so that a frame allocates nothing,
// handles checked by generation, easing through tweeny.
#include "engine/tween/tween_system.h"

#include <tweeny/tweeny.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

// Maps progress p, from 0 to 1, onto a curve that also starts at 0 and ends at 1. The back and
// elastic curves leave that range on the way, so callers must accept factors below 0 or above 1.
float applyEase(Ease ease, float p) {
  using E = tweeny::easing;
  switch (ease) {
    case Ease::Linear:
      return E::linear.run(p, 0.0f, 1.0f);
    case Ease::InQuad:
      return E::quadraticIn.run(p, 0.0f, 1.0f);
    case Ease::OutQuad:
      return E::quadraticOut.run(p, 0.0f, 1.0f);
    case Ease::InOutQuad:
      return E::quadraticInOut.run(p, 0.0f, 1.0f);
    case Ease::InCubic:
      return E::cubicIn.run(p, 0.0f, 1.0f);
    case Ease::OutCubic:
      return E::cubicOut.run(p, 0.0f, 1.0f);
    case Ease::InOutCubic:
      return E::cubicInOut.run(p, 0.0f, 1.0f);
    case Ease::InSine:
      return E::sinusoidalIn.run(p, 0.0f, 1.0f);
    case Ease::OutSine:
      return E::sinusoidalOut.run(p, 0.0f, 1.0f);
    case Ease::InOutSine:
      return E::sinusoidalInOut.run(p, 0.0f, 1.0f);
    case Ease::InBack:
      return E::backIn.run(p, 0.0f, 1.0f);
    case Ease::OutBack:
      return E::backOut.run(p, 0.0f, 1.0f);
    case Ease::InOutBack:
      return E::backInOut.run(p, 0.0f, 1.0f);
    case Ease::InElastic:
      return E::elasticIn.run(p, 0.0f, 1.0f);
    case Ease::OutElastic:
      return E::elasticOut.run(p, 0.0f, 1.0f);
    case Ease::InOutElastic:
      return E::elasticInOut.run(p, 0.0f, 1.0f);
    case Ease::InBounce:
      return E::bounceIn.run(p, 0.0f, 1.0f);
    case Ease::OutBounce:
      return E::bounceOut.run(p, 0.0f, 1.0f);
    case Ease::InOutBounce:
      return E::bounceInOut.run(p, 0.0f, 1.0f);
    case Ease::InFlash:
      return E::quadraticIn.run(p, 0.0f, 1.0f);
  }
  // Reached only by a value outside the enum, which then moves linearly.
  return p;
}

// ---- Handles -----------------------------------------------------------------------------

bool Tween::isActive() const { return system_ && system_->find(*this); }

// A tween still waiting out its delay counts as playing; a paused, completed or released one does
// not.
bool Tween::isPlaying() const {
  auto* d = system_ ? system_->find(*this) : nullptr;
  return d && d->playing && !d->completed;
}

bool Tween::isComplete() const {
  auto* d = system_ ? system_->find(*this) : nullptr;
  return d && d->completed;
}

// Like the other setters, it ignores a handle whose tween is gone and still returns the handle, so
// a chain of calls needs no checks.
Tween& Tween::setEase(Ease ease) {
  if (auto* d = system_ ? system_->find(*this) : nullptr) d->ease = ease;
  return *this;
}

Tween& Tween::setDelay(double seconds) {
  if (auto* d = system_ ? system_->find(*this) : nullptr) {
    d->delay = std::max(0.0, seconds);
    // Once the tween has started, a new delay is only stored, and rewindValues picks it up at the
    // next restart or rewind.
    if (!d->started) d->delayLeft = d->delay;
  }
  return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
  if (auto* d = system_ ? system_->find(*this) : nullptr) {
    // Any negative count means endless and is stored as -1; 0 becomes 1, so a tween runs at least
    // once.
    d->loops = count < 0 ? -1 : std::max(1, count);
    d->loopType = type;
  }
  return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
  if (auto* d = system_ ? system_->find(*this) : nullptr) d->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::setUnscaled(bool unscaled) {
  if (auto* d = system_ ? system_->find(*this) : nullptr) d->unscaled = unscaled;
  return *this;
}

Tween& Tween::setAutoKill(bool autoKill) {
  if (auto* d = system_ ? system_->find(*this) : nullptr) d->autoKill = autoKill;
  return *this;
}

void Tween::pause() {
  if (auto* d = system_ ? system_->find(*this) : nullptr) d->playing = false;
}

void Tween::play() {
  if (auto* d = system_ ? system_->find(*this) : nullptr)
    if (!d->completed) d->playing = true;
}

// Puts the values back first and then plays, so the delay is waited out again too.
void Tween::restart() {
  if (auto* d = system_ ? system_->find(*this) : nullptr) {
    system_->rewindValues(*d);
    d->playing = true;
  }
}

void Tween::rewind() {
  if (auto* d = system_ ? system_->find(*this) : nullptr) {
    system_->rewindValues(*d);
    d->playing = false;
  }
}

// Jumps to the end of the last loop. An endless tween has no last loop and ends with its current
// one.
void Tween::complete() {
  auto* d = system_ ? system_->find(*this) : nullptr;
  if (!d || d->completed) return;
  // A tween completed during its delay has not read its start value yet, and apply needs it.
  if (!d->started) system_->begin(*d);
  if (d->loops >= 0) d->loopsDone = d->loops - 1;
  d->elapsed = d->duration;
  // Odd loops of a yoyo run backwards. With two loops loopsDone is set to 1 here, so the tween
  // ends on its start value, just as it would by running.
  bool backwards = d->loopType == LoopType::Yoyo && d->loopsDone % 2 == 1;
  system_->apply(*d, applyEase(d->ease, backwards ? 0.0f : 1.0f));
  d->loopsDone++;
  system_->finish(slot_, true);
}

void Tween::kill(bool complete) {
  if (!system_ || !system_->find(*this)) return;
  if (complete) {
    // Completing a tween that stays alive afterwards (no auto-kill) still ends it here.
    this->complete();
    // With auto-kill, complete has already released the slot, and a completion callback may have
    // given it to a new tween. The generation check keeps that one from being released.
    if (!system_->find(*this)) return;
  }
  system_->release(slot_);
}

// Time within the current loop, without the delay or the loops already finished.
double Tween::elapsed() const {
  auto* d = system_ ? system_->find(*this) : nullptr;
  return d ? d->elapsed : 0.0;
}

int Tween::completedLoops() const {
  auto* d = system_ ? system_->find(*this) : nullptr;
  return d ? d->loopsDone : 0;
}

// ---- The system --------------------------------------------------------------------------

TweenSystem::TweenSystem(World& world) : world_(world) {}
TweenSystem::~TweenSystem() = default;

// A handle is good only for this system, a live slot and the same generation. The pointer leads
// into slots_, so it must not be kept across anything that may add a tween.
TweenSystem::Data* TweenSystem::find(const Tween& t) {
  if (t.system_ != this || t.slot_ >= slots_.size()) return nullptr;
  Data& d = slots_[t.slot_];
  return d.alive && d.generation == t.generation_ ? &d : nullptr;
}

const TweenSystem::Data* TweenSystem::find(const Tween& t) const { return const_cast<TweenSystem*>(this)->find(t); }

Tween TweenSystem::make(Kind kind, Object* target, double duration) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Data& d = slots_[slot];
  // Each reuse raises the generation, so handles to the slot's former tween stop matching: a
  // handle with generation 4 finds nothing once the slot is at 5. It is saved first because the
  // reset below wipes it.
  uint32_t generation = d.generation + 1;
  d = Data{};
  d.generation = generation;
  d.alive = true;
  // A tween made by a callback during update waits for the next frame, whether its slot lies
  // before or after the one being stepped.
  d.fresh = updating_;
  d.kind = kind;
  d.target = target;
  // Negative, infinite and NaN durations become 0, and such a tween reaches its end in its first
  // step after the delay.
  d.duration = std::isfinite(duration) ? std::max(0.0, duration) : 0.0;
  ++active_;
  return Tween(this, slot, generation);
}

void TweenSystem::release(uint32_t slot) {
  Data& d = slots_[slot];
  // A second release must do nothing: a slot twice in the free list would be handed to two tweens
  // at once.
  if (!d.alive) return;
  d.alive = false;
  d.target = nullptr;
  // Let go of what the callbacks captured now, not when the slot is reused.
  d.get = nullptr;
  d.set = nullptr;
  d.onComplete = nullptr;
  free_.push_back(slot);
  --active_;
}

// The current value of what the tween drives, in vector form; a rect position has z = 0 and a
// float sits in x.
glm::vec3 TweenSystem::read(const Data& d) const {
  switch (d.kind) {
    case Kind::Position:
      return d.target->position();
    case Kind::LocalPosition:
    case Kind::Shake:
      return d.target->transform().localPosition;
    case Kind::Scale:
      return d.target->transform().localScale;
    case Kind::Anchor:
      return glm::vec3(d.target->rect().anchoredPosition, 0.0f);
    case Kind::Float:
      return glm::vec3(d.get ? d.get() : 0.0f, 0.0f, 0.0f);
  }
  return {};
}

void TweenSystem::write(Data& d, glm::vec3 v) {
  // Starts from the value as it is now, so axes outside the mask keep what other code or another
  // tween gave them. Writing (5, 9, 9) with only x set over (1, 2, 3) gives (5, 2, 3).
  glm::vec3 out = read(d);
  for (int a = 0; a < 3; ++a)
    if (d.axes & (1u << a)) out[a] = v[a];
  switch (d.kind) {
    case Kind::Position:
      d.target->setPosition(out);
      break;
    case Kind::LocalPosition:
    case Kind::Shake:
      d.target->transform().localPosition = out;
      break;
    case Kind::Scale:
      d.target->transform().localScale = out;
      break;
    case Kind::Anchor:
      d.target->rect().anchoredPosition = glm::vec2(out);
      break;
    // Floats do not come through here; apply hands them to the set callback.
    case Kind::Float:
      break;
  }
}

// Reads the start value when the motion begins and not when the tween is made, so a delayed tween
// starts from wherever the object is by then.
void TweenSystem::begin(Data& d) {
  d.started = true;
  if (d.kind == Kind::Float)
    d.fromValue = d.get ? d.get() : 0.0f;
  else
    d.from = read(d);
}

void TweenSystem::apply(Data& d, float t) {
  if (d.kind == Kind::Float) {
    // A factor above 1 overshoots the target: from 2 to 10, t = 0.25 gives 4 and t = 1.1 gives
    // 10.8.
    if (d.set) d.set(d.fromValue + (d.toValue - d.fromValue) * t);
    return;
  }
  if (d.kind == Kind::Shake) {
    // t runs along the planned points; between two of them the offset moves straight.
    const size_t n = d.points.size();
    float along = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(n);
    // With 4 points, t = 0.625 gives along = 2.5 and k = 2, so the offset is halfway from
    // points[1] to points[2]. At t = 1 along equals n, and the limit keeps k on the last point.
    size_t k = std::min(static_cast<size_t>(along), n - 1);
    glm::vec3 a = k == 0 ? glm::vec3(0.0f) : d.points[k - 1];
    glm::vec3 offset = glm::mix(a, d.points[k], along - static_cast<float>(k));
    if (t >= 1.0f) offset = d.points[n - 1];
    write(d, d.from + offset);
    return;
  }
  write(d, d.from + (d.to - d.from) * t);
}

void TweenSystem::rewindValues(Data& d) {
  // Before the start there is no start value to write back. `started` stays set afterwards, so a
  // restart reuses the first start value instead of reading a new one.
  if (d.started) {
    if (d.kind == Kind::Float) {
      if (d.set) d.set(d.fromValue);
    } else {
      write(d, d.from);
    }
  }
  d.elapsed = 0;
  d.loopsDone = 0;
  d.delayLeft = d.delay;
  d.completed = false;
}

void TweenSystem::finish(uint32_t slot, bool callBack) {
  Data& d = slots_[slot];
  const uint32_t generation = d.generation;
  // The state is final before the callback runs, so the callback sees a complete tween and may
  // restart it.
  d.completed = true;
  d.playing = false;
  // Moved to a local because the callback may release this tween or grow slots_, either of which
  // would destroy or move the function while it runs.
  auto callback = std::move(d.onComplete);
  d.onComplete = nullptr;
  // The callback may make, kill or restart tweens; a fault in it is reported with the
  // tween's object and ends only the callback.
  if (callBack && callback) world_.guard(*d.target, "tween completion", callback);
  // The slot is looked up again, since `d` may dangle after the callback, and the generation tells
  // whether it still holds the same tween.
  Data& after = slots_[slot];
  if (!after.alive || after.generation != generation) return;
  // The callback goes back for a later run of a tween that lives on, unless it has set a new one
  // meanwhile.
  if (!after.onComplete) after.onComplete = std::move(callback);
  // A restart inside the callback clears `completed`, which spares the tween from auto-kill.
  if (after.completed && after.autoKill) release(slot);
}

void TweenSystem::update(double scaledDt, double unscaledDt) {
  // Its destructor clears the flags however update is left, an exception included; a stale `fresh`
  // would make the tween miss the next frame.
  struct Guard {
    TweenSystem& s;
    ~Guard() {
      s.updating_ = false;
      for (auto& d : s.slots_) d.fresh = false;
    }
  } guard{*this};
  updating_ = true;
  // Index loop: callbacks may add tweens and so move the slots.
  const size_t n = slots_.size();
  for (size_t i = 0; i < n; ++i) {
    Data& d = slots_[i];
    if (!d.alive || d.fresh || !d.playing || d.completed) continue;
    const auto slot = static_cast<uint32_t>(i);
    // Remembered so that, after a fault, only this tween is released and not a new one that took
    // its slot during the step.
    const uint32_t generation = d.generation;
    // A tween whose value callbacks fault (or whose object lost its rect) ends there, so
    // it does not fault again in every frame.
    if (!world_.guard(*d.target, "tween", [&] { step(slot, scaledDt, unscaledDt); }) && slots_[i].alive &&
        slots_[i].generation == generation)
      release(slot);
  }
}

void TweenSystem::step(uint32_t slot, double scaledDt, double unscaledDt) {
  Data* d = &slots_[slot];
  double dt = d->unscaled ? unscaledDt : scaledDt;
  if (d->delayLeft > 0) {
    d->delayLeft -= dt;
    if (d->delayLeft > 0) return;
    // The part of the frame left after the delay goes into the motion: with 0.010 s of delay left
    // and a 0.016 s frame, the tween advances 0.006 s at once.
    dt = -d->delayLeft;
    d->delayLeft = 0;
  }
  if (!d->started) begin(*d);
  d->elapsed += dt;
  bool done = false;
  // A long frame may finish several loops: with a duration of 0.1 and 0.25 elapsed, two loops are
  // counted and 0.05 remains in the third.
  while (d->elapsed >= d->duration) {
    d->loopsDone++;
    if (d->loops >= 0 && d->loopsDone >= d->loops) {
      done = true;
      break;
    }
    if (d->duration <= 0) {  // an empty loop counts once a frame, not for ever
      d->elapsed = 0;
      break;
    }
    d->elapsed -= d->duration;
  }
  if (done) {
    // loopsDone already includes the loop just finished, hence the minus one to find its
    // direction.
    const bool backwards = d->loopType == LoopType::Yoyo && (d->loopsDone - 1) % 2 == 1;
    d->elapsed = d->duration;
    apply(*d, applyEase(d->ease, backwards ? 0.0f : 1.0f));
    // The callback may move or release the slot, so `d` must not be used after this call.
    finish(slot, true);
    return;
  }
  float p = d->duration > 0 ? static_cast<float>(d->elapsed / d->duration) : 1.0f;
  // Time is mirrored before easing, so the way back retraces the same curve: a quarter into a
  // backward loop gives p = 0.75.
  if (d->loopType == LoopType::Yoyo && d->loopsDone % 2 == 1) p = 1.0f - p;
  apply(*d, applyEase(d->ease, p));
}

// Releases the object's tweens without completing them or calling their callbacks. It must run
// before the object is freed, as update uses the target pointers.
void TweenSystem::objectDestroyed(Object& object) {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].alive && slots_[i].target == &object) release(static_cast<uint32_t>(i));
}

Tween TweenSystem::move(Object& target, glm::vec3 to, double duration, uint8_t axes) {
  Tween t = make(Kind::Position, &target, duration);
  // Taken after make, which may grow slots_ and move the entries.
  Data& d = slots_[t.slot_];
  d.to = to;
  d.axes = axes & kAxisAll;
  return t;
}

Tween TweenSystem::localMove(Object& target, glm::vec3 to, double duration, uint8_t axes) {
  Tween t = make(Kind::LocalPosition, &target, duration);
  Data& d = slots_[t.slot_];
  d.to = to;
  d.axes = axes & kAxisAll;
  return t;
}

Tween TweenSystem::scale(Object& target, glm::vec3 to, double duration, uint8_t axes) {
  Tween t = make(Kind::Scale, &target, duration);
  Data& d = slots_[t.slot_];
  d.to = to;
  d.axes = axes & kAxisAll;
  return t;
}

Tween TweenSystem::anchorMove(Object& target, glm::vec2 to, double duration, uint8_t axes) {
  if (!target.hasRect()) {
    world_.reportError("\"" + target.path() + "\": a rect move needs an interface object with a rect");
    // The empty handle belongs to no system, so chained setters on it do nothing.
    return {};
  }
  Tween t = make(Kind::Anchor, &target, duration);
  Data& d = slots_[t.slot_];
  d.to = glm::vec3(to, 0.0f);
  d.axes = axes & (kAxisX | kAxisY);
  return t;
}

// The owner is not moved: its destruction ends the tween, and faults in the callbacks are reported
// under its name.
Tween TweenSystem::to(Object& owner, std::function<float()> get, std::function<void(float)> set, float to,
                      double duration) {
  Tween t = make(Kind::Float, &owner, duration);
  Data& d = slots_[t.slot_];
  d.get = std::move(get);
  d.set = std::move(set);
  d.toValue = to;
  return t;
}

Tween TweenSystem::shake(Object& target, double duration, glm::vec3 strength, int vibrato, float randomness,
                         bool fadeOut) {
  Tween t = make(Kind::Shake, &target, duration);
  Data& d = slots_[t.slot_];
  // t walks along the planned points, so a linear ease gives each swing the same time.
  d.ease = Ease::Linear;
  planShake(d, strength, vibrato, randomness, fadeOut);
  return t;
}

// Plans all the offsets at once, so every loop of the tween repeats the same shake. It needs
// d.duration, which make has set.
void TweenSystem::planShake(Data& d, glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
  Random& random = world_.random();
  // vibrato is the number of points a second: 10 over 0.5 s gives 5. The minimum of two leaves one
  // swing and the return to rest, and keeps n - 1 above zero for the fade.
  const int n = std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * d.duration)));
  const float spread = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
  d.points.reserve(n);
  // Points outside the unit sphere are drawn again, because keeping the corners of the cube would
  // favour the diagonals. Points near zero cannot be normalised. After eight failed tries the x
  // axis serves.
  auto randomDirection = [&] {
    for (int tries = 0; tries < 8; ++tries) {
      glm::vec3 v{random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f)};
      float len = glm::length(v);
      if (len > 1e-3f && len <= 1.0f) return v / len;
    }
    return glm::vec3(1.0f, 0.0f, 0.0f);
  };
  glm::vec3 dir = randomDirection();
  for (int i = 0; i < n - 1; ++i) {
    // Each swing goes roughly back the way the last one came, bent by the randomness.
    if (i > 0) {
      glm::vec3 bent = glm::mix(-dir, randomDirection(), spread);
      float len = glm::length(bent);
      // When the reversed and the random direction nearly cancel out, there is no usable direction
      // left, so the swing goes straight back.
      dir = len > 1e-3f ? bent / len : -dir;
    }
    // With n = 5 the fade runs 1, 0.75, 0.5, 0.25, and the final zero point completes it.
    float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n - 1) : 1.0f;
    d.points.push_back(dir * strength * fade);
  }
  d.points.push_back(glm::vec3(0.0f));  // it ends where it began
}

int TweenSystem::killAll(Object& target, bool complete) {
  int count = 0;
  // The size is read again each time, as completion callbacks may add tweens; those on the same
  // target in slots still ahead are killed and counted too.
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].alive || slots_[i].target != &target) continue;
    Tween t(this, static_cast<uint32_t>(i), slots_[i].generation);
    t.kill(complete);
    ++count;
  }
  return count;
}

// Paused and delayed tweens count; one that has completed but is kept alive does not.
bool TweenSystem::isTweening(const Object& target) const {
  for (const auto& d : slots_)
    if (d.alive && d.target == &target && !d.completed) return true;
  return false;
}

}  // namespace engine
