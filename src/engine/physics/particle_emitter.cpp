/*
 * Simulates particles in fixed steps driven by the physics. A step first sends out what the rate
 * has built up, then moves every particle and ray-casts the path it covered, then removes the
 * dead, and last tells the objects that were hit. Particles live in one vector capped at
 * maxParticles, and random directions come from a generator owned by the emitter and seeded in
 * awake.
 */
#include "engine/physics/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/fields.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace engine {

MP_REGISTER_COMPONENT(ParticleEmitter)

void ParticleEmitter::configure(const Fields& f) {
  rate = f.get("rate", rate);
  if (rate < 0) f.fail("rate", "must not be negative");
  lifetime = f.get("lifetime", lifetime);
  if (lifetime <= 0) f.fail("lifetime", "must be positive");
  speed = f.get("speed", speed);
  coneAngle = f.get("coneAngle", coneAngle);
  if (coneAngle < 0 || coneAngle > 180) f.fail("coneAngle", "must lie between 0 and 180 degrees");
  direction = f.get("direction", direction);
  if (glm::length(direction) < 1e-6f) f.fail("direction", "must not be zero");
  gravity = f.get("gravity", gravity);
  maxParticles = f.get("maxParticles", maxParticles);
  if (maxParticles < 0) f.fail("maxParticles", "must not be negative");
  playOnAwake = f.get("playOnAwake", playOnAwake);
  looping = f.get("looping", looping);
  duration = f.get("duration", duration);
  int s = f.get("seed", static_cast<int>(seed_));
  seed_ = static_cast<uint32_t>(s);
  // The fallback of -1 becomes a mask with every bit set, so without this field particles can hit
  // all 32 layers.
  int mask = f.get("collisionMask", -1);
  collisionMask = static_cast<uint32_t>(mask);
  particleSize = f.get("particleSize", particleSize);
  if (particleSize < 0) f.fail("particleSize", "must not be negative");
  particleColor = f.get("particleColor", particleColor);
}

void ParticleEmitter::awake() {
  // Its own generator: water in the bath must not change what the lottery draws.
  rng_.seed(seed_);
  particles_.reserve(static_cast<size_t>(maxParticles));
  if (playOnAwake) play();
}

void ParticleEmitter::onEnable() { world().physics().addEmitter(*this); }

void ParticleEmitter::onDisable() {
  // emitting_ is left as it is, so an emitter that was running picks up again once it is enabled.
  world().physics().removeEmitter(*this);
  particles_.clear();
}

void ParticleEmitter::play() {
  emitting_ = true;
  elapsed_ = 0;
}

void ParticleEmitter::stop() {
  emitting_ = false;
  // Drops the fraction of a particle saved up, so it does not carry over into the next play.
  pending_ = 0;
}

void ParticleEmitter::emit(int count) {
  for (int i = 0; i < count; ++i) spawn();
}

void ParticleEmitter::spawn() {
  // At the cap the particle is dropped, not postponed, and emittedCount does not grow.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // A direction uniformly within the cone around the emitter's direction.
  float cosMax = std::cos(glm::radians(coneAngle));
  // Drawing the cosine evenly, not the angle, spreads directions evenly over the cap of the
  // sphere; even angles would crowd the middle. For a 60 degree cone and a draw of 0.5, cosT is
  // 0.75, about 41 degrees off the axis.
  float cosT = 1.0f - unit(rng_) * (1.0f - cosMax);
  float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
  float phi = unit(rng_) * glm::two_pi<float>();
  glm::vec3 axis = glm::normalize(object().rotation() * direction);
  // The cross product needs a helper that is not parallel to the axis, so a nearly vertical axis
  // gets x instead of y.
  glm::vec3 helper = std::abs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  glm::vec3 u = glm::normalize(glm::cross(helper, axis));
  glm::vec3 v = glm::cross(axis, u);
  glm::vec3 dir = axis * cosT + (u * std::cos(phi) + v * std::sin(phi)) * sinT;
  particles_.push_back({object().position(), dir * speed, 0.0f});
  ++emitted_;
}

void ParticleEmitter::step(float dt, Physics& physics) {
  if (emitting_) {
    elapsed_ += dt;
    if (!looping && elapsed_ > duration) {
      emitting_ = false;
    } else {
      // The fraction carries over between steps: a rate of 10 with a step of 0.02 s adds 0.2, so a
      // particle leaves about every fifth step.
      pending_ += rate * dt;
      while (pending_ >= 1.0f) {
        pending_ -= 1.0f;
        spawn();
      }
    }
  }
  hits_.clear();
  const glm::vec3 fall(0.0f, -9.81f * gravity, 0.0f);
  for (auto& p : particles_) {
    p.age += dt;
    if (p.age >= lifetime) continue;
    glm::vec3 from = p.position;
    p.velocity += fall * dt;
    p.position += p.velocity * dt;
    glm::vec3 seg = p.position - from;
    float len = glm::length(seg);
    if (len <= 0) continue;
    // Testing the whole segment keeps a fast particle from jumping through a thin collider.
    if (auto hit = physics.raycast({from, seg / len}, len, collisionMask)) {
      hits_.push_back(hit->object);
      p.age = lifetime;  // each particle hits once
    }
  }
  std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
  // Reported after the step, so a handler that switches things sees a settled emitter.
  Object& self = object();
  for (Object* target : hits_) {
    const auto& list = target->components();
    size_t n = list.size();
    // The count is taken beforehand, so components added by a handler do not hear this hit; the
    // second test covers a list that shrinks.
    for (size_t i = 0; i < n && i < list.size(); ++i)
      if (list[i]->isActiveAndEnabled()) world().guard(*list[i], "particle hit", [&] { list[i]->onParticleHit(self); });
  }
}

}  // namespace engine
