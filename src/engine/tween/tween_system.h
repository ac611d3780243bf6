// Tweens of transforms, rects and opacity on tweeny's easings, stepped on the game clock
// (or on real time) once a frame after the updates. A tween is reached through a Tween
// handle: a small value that stays safe to keep, and to call, after the tween has ended.
#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class World;
class Object;
class TweenSystem;

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  // A flash that speeds up towards its end; drawn as the quadratic ease in.
  InFlash,
};

// Eased progress for p in 0..1 (back and elastic overshoot on purpose).
float applyEase(Ease ease, float p);

enum class LoopType {
  Restart,  // each loop starts again from the start value
  Yoyo,     // every other loop runs backwards
};

// Which components of a vector tween move (a move of x alone leaves y and z to others).
enum AxisMask : uint8_t { kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAxisAll = 7 };

class Tween {
 public:
  Tween() = default;

  // The tween still exists (it may be waiting, playing, paused or, without auto-kill, done).
  bool isActive() const;
  // Running or waiting out its delay.
  bool isPlaying() const;
  bool isComplete() const;

  // Options; each returns the handle so they chain.
  Tween& setEase(Ease ease);
  Tween& setDelay(double seconds);
  // count: how many times it runs (1 once, -1 for ever).
  Tween& setLoops(int count, LoopType type = LoopType::Restart);
  Tween& onComplete(std::function<void()> callback);
  // Runs on real time, so it goes on while the game clock is paused.
  Tween& setUnscaled(bool unscaled = true);
  // Without auto-kill a finished tween stays, to be restarted or rewound.
  Tween& setAutoKill(bool autoKill);

  void pause();
  void play();
  // Back to the start values and running again from the beginning, delay included.
  void restart();
  // Back to the start values and paused there.
  void rewind();
  // Ends the tween; with complete, it first jumps to its end values and calls back.
  void kill(bool complete = false);
  // Jumps to the end values and calls back (infinite loops end at their loop's end).
  void complete();

  // Seconds played in the current loop, and loops finished.
  double elapsed() const;
  int completedLoops() const;

  bool operator==(const Tween&) const = default;

 private:
  friend class TweenSystem;
  Tween(TweenSystem* system, uint32_t slot, uint32_t generation)
      : system_(system), slot_(slot), generation_(generation) {}
  TweenSystem* system_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

class TweenSystem {
 public:
  explicit TweenSystem(World& world);
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The world calls it once a frame after the updates.
  void update(double scaledDt, double unscaledDt);
  // Tweens of a destroyed object end without completing.
  void objectDestroyed(Object& object);

  // Moves of the world position, the local position, the local scale and an interface
  // rect's anchored position. The start values are taken when the tween starts (after its
  // delay), so a tween queued behind another starts where that one left the object.
  Tween move(Object& target, glm::vec3 to, double duration, uint8_t axes = kAxisAll);
  Tween localMove(Object& target, glm::vec3 to, double duration, uint8_t axes = kAxisAll);
  Tween scale(Object& target, glm::vec3 to, double duration, uint8_t axes = kAxisAll);
  Tween anchorMove(Object& target, glm::vec2 to, double duration, uint8_t axes = kAxisX | kAxisY);
  Tween moveX(Object& target, float x, double duration) { return move(target, {x, 0, 0}, duration, kAxisX); }
  Tween moveY(Object& target, float y, double duration) { return move(target, {0, y, 0}, duration, kAxisY); }
  Tween localMoveX(Object& target, float x, double duration) { return localMove(target, {x, 0, 0}, duration, kAxisX); }
  Tween localMoveY(Object& target, float y, double duration) { return localMove(target, {0, y, 0}, duration, kAxisY); }
  Tween anchorMoveX(Object& target, float x, double duration) { return anchorMove(target, {x, 0}, duration, kAxisX); }
  Tween anchorMoveY(Object& target, float y, double duration) { return anchorMove(target, {0, y}, duration, kAxisY); }

  // A float from its current value (read by get when the tween starts) to `to`, written by
  // set each frame; it ends with `owner` (the object whose component holds the value).
  Tween to(Object& owner, std::function<float()> get, std::function<void(float)> set, float to, double duration);
  // An opacity fade; the interface's opacity groups and images use it with their alpha.
  Tween fade(Object& owner, std::function<float()> get, std::function<void(float)> set, float to, double duration) {
    return this->to(owner, std::move(get), std::move(set), to, duration);
  }

  // Shakes the local position about where it was: `vibrato` direction changes a second,
  // each within `randomness` degrees of the way back, of up to `strength` on each axis,
  // fading towards the end when fadeOut is set; it ends where it began.
  Tween shake(Object& target, double duration, glm::vec3 strength, int vibrato = 10, float randomness = 90.0f,
              bool fadeOut = true);

  // Ends every tween of the object; with complete they finish first.
  int killAll(Object& target, bool complete = false);
  bool isTweening(const Object& target) const;
  // Tweens that exist now (for tests and the frame budget).
  size_t activeCount() const { return active_; }

 private:
  friend class Tween;
  enum class Kind : uint8_t { Position, LocalPosition, Scale, Anchor, Float, Shake };
  struct Data {
    uint32_t generation = 0;
    bool alive = false;
    bool fresh = false;  // made during this frame's update: starts next frame
    Kind kind = Kind::Float;
    Object* target = nullptr;
    uint8_t axes = kAxisAll;
    glm::vec3 from{0.0f}, to{0.0f};
    float fromValue = 0, toValue = 0;
    std::function<float()> get;
    std::function<void(float)> set;
    std::function<void()> onComplete;
    double duration = 0, delay = 0, delayLeft = 0, elapsed = 0;
    int loops = 1, loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false, playing = true, started = false, completed = false, autoKill = true;
    // shake
    std::vector<glm::vec3> points;  // offsets the shake passes through, the last one zero
  };

  Tween make(Kind kind, Object* target, double duration);
  Data* find(const Tween& t);
  const Data* find(const Tween& t) const;
  void begin(Data& d);           // captures the start values
  void apply(Data& d, float t);  // t: eased progress of the current loop
  void finish(uint32_t slot, bool callBack);
  // One frame of one tween; inlined into the frame loop, which runs it for every tween.
  [[gnu::always_inline]] inline void step(uint32_t slot, double scaledDt, double unscaledDt);
  void release(uint32_t slot);
  void planShake(Data& d, glm::vec3 strength, int vibrato, float randomness, bool fadeOut);
  glm::vec3 read(const Data& d) const;
  void write(Data& d, glm::vec3 v);
  void rewindValues(Data& d);

  World& world_;
  std::vector<Data> slots_;
  std::vector<uint32_t> free_;
  size_t active_ = 0;
  bool updating_ = false;
};

}  // namespace engine
