// Routes the pointer to the interface first (the topmost active raycast target under
// it: clicks, drag begin, drag and drag end) and marks the frame's pointer as taken so
// the 3D ray leaves it alone.
#pragma once

namespace engine {

class World;
class Object;

class EventSystem {
 public:
  explicit EventSystem(World& world);
  ~EventSystem();
  // The world calls it at the start of each frame, after input was fed.
  void process();
  void objectDestroyed(Object& object);

 private:
  World& world_;
};

}  // namespace engine
