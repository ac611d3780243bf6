// Tweens of transforms, rects and opacity on tweeny, stepped on the game clock.
#pragma once

namespace engine {

class World;
class Object;

class TweenSystem {
 public:
  explicit TweenSystem(World& world);
  ~TweenSystem();
  // The world calls it once a frame after the updates.
  void update(double scaledDt, double unscaledDt);
  // Tweens of a destroyed object end without completing.
  void objectDestroyed(Object& object);

 private:
  World& world_;
};

}  // namespace engine
