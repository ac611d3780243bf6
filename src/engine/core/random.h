// A seedable random source with the two draws the game uses.
#pragma once
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }
  // A whole number in [min, maxExclusive); min when the range is empty.
  int range(int min, int maxExclusive);
  // A real number in [min, maxInclusive].
  float range(float min, float maxInclusive);
  // A real number in [0, 1].
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
