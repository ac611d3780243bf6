#include "engine/audio/audio_system.h"

namespace engine {

AudioSystem::AudioSystem(World& world) : world_(world) {}
AudioSystem::~AudioSystem() = default;

}  // namespace engine
