#include "engine/physics/physics.h"

namespace engine {

Physics::Physics(World& world) : world_(world) {}
Physics::~Physics() = default;
void Physics::fixedStep() {}
void Physics::objectDestroyed(Object&) {}

}  // namespace engine
