// Bending the kitten's need rates in a house test: one need's rate, or all of them still.
#pragma once
#include "core/game_root.h"

namespace testing_support {

inline void setRate(mp::GameRoot& root, float mp::NeedRates::*need, float perMinute) {
  mp::NeedRates rates = root.rates();
  rates.*need = perMinute;
  root.setRates(rates);
}

inline void stillRates(mp::GameRoot& root) { root.setRates({}); }

}  // namespace testing_support
