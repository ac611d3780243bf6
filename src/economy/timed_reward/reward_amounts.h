// Amounts drawn from a reward record's range, safe at the ends of the 32-bit range.
#pragma once
#include <climits>

#include "engine/core/random.h"

namespace mp {

// A whole number from lo to hi, both included; lo when the range is empty.
inline int drawInclusive(engine::Random& random, int lo, int hi) {
  if (hi <= lo) return lo;
  // A top at the int limit has no room for one more: the draw is shifted down by one.
  if (hi == INT_MAX) return lo == INT_MIN ? random.range(lo, hi) : random.range(lo - 1, hi) + 1;
  return random.range(lo, hi + 1);
}

}  // namespace mp
