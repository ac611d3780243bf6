#include "engine/script/driver.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

void Driver::frames(int count) {
  for (int i = 0; i < count; ++i) world_.step(frameTime_);
}

void Driver::wait(double seconds) {
  double until = world_.time().time + seconds - 1e-9;
  int guard = 0;
  do {
    world_.step(frameTime_);
    // With time scale 0 game time stands still; wait then counts real time.
    if (world_.time().timeScale <= 0 && ++guard * frameTime_ >= seconds) break;
  } while (world_.time().time < until);
}

void Driver::back() {
  world_.input().pressBack();
  world_.step(frameTime_);
}

}  // namespace engine

namespace engine {

void Driver::click(const std::string& path) { throw EngineError("click " + path + ": waits for the interface model"); }
void Driver::drag(const std::string& path, float, float, double) {
  throw EngineError("drag " + path + ": waits for the interface model");
}
void Driver::tap(const std::string& name) { throw EngineError("tap " + name + ": waits for the physics queries"); }

}  // namespace engine
