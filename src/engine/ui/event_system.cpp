#include "engine/ui/event_system.h"

namespace engine {

EventSystem::EventSystem(World& world) : world_(world) {}
EventSystem::~EventSystem() = default;
void EventSystem::process() {}
void EventSystem::objectDestroyed(Object&) {}

}  // namespace engine
