// A particle emitter (the shower's water): particles leave the object in a cone, fall
// with gravity and, crossing a collider, report the hit to that object's components
// (onParticleHit with the emitter's object) and die. Stepped on the physics steps.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <random>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Physics;

class ParticleEmitter : public Component {
  MP_COMPONENT(ParticleEmitter)
 public:
  struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
  };

  void configure(const Fields& f) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void play();
  // Emission stops; particles in flight go on until they hit or expire.
  void stop();
  bool isEmitting() const { return emitting_; }
  void clear() { particles_.clear(); }
  // A burst of count particles now.
  void emit(int count);
  const std::vector<Particle>& particles() const { return particles_; }
  // How many particles this emitter has sent out.
  uint64_t emittedCount() const { return emitted_; }

  // The physics calls it once per fixed step.
  void step(float dt, Physics& physics);

  float rate = 10.0f;  // particles per second while emitting
  float lifetime = 2.0f;
  float speed = 5.0f;
  float coneAngle = 25.0f;                // degrees from the direction
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // local
  float gravity = 0.0f;                   // times 9.81 downwards
  int maxParticles = 500;
  bool playOnAwake = true;
  bool looping = true;
  float duration = 5.0f;  // seconds of emission when not looping
  uint32_t collisionMask = 0xFFFFFFFFu;
  // How the renderer draws each particle: a small round drop (0: not drawn).
  float particleSize = 0.06f;
  glm::vec4 particleColor{0.55f, 0.8f, 0.95f, 0.85f};

 private:
  void spawn();
  bool emitting_ = false;
  float elapsed_ = 0.0f;
  float pending_ = 0.0f;
  uint64_t emitted_ = 0;
  uint32_t seed_ = 1;
  std::mt19937 rng_;
  std::vector<Particle> particles_;
  std::vector<Object*> hits_;
};

}  // namespace engine
