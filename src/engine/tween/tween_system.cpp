#include "engine/tween/tween_system.h"

namespace engine {

TweenSystem::TweenSystem(World& world) : world_(world) {}
TweenSystem::~TweenSystem() = default;
void TweenSystem::update(double, double) {}
void TweenSystem::objectDestroyed(Object&) {}

}  // namespace engine
