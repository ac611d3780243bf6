#include "engine/core/random.h"

namespace engine {

int Random::range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  std::uniform_int_distribution<int> d(min, maxExclusive - 1);
  return d(gen_);
}

float Random::range(float min, float maxInclusive) {
  if (maxInclusive <= min) return min;
  // Draw on a fine integer grid so that the top is reachable.
  constexpr uint32_t kSteps = 1u << 24;
  std::uniform_int_distribution<uint32_t> d(0, kSteps);
  return min + (maxInclusive - min) * (static_cast<float>(d(gen_)) / static_cast<float>(kSteps));
}

}  // namespace engine
