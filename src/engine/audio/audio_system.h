// Audio: sources play named clips; headless the system records what played, the desktop
// hands it to its mixer through an AudioBackend.
#pragma once

namespace engine {

class World;

class AudioSystem {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem();

 private:
  World& world_;
};

}  // namespace engine
