// The controller's tests use the test house of tests/support/, and bend the configuration
// tables under a guard.
#pragma once
#include <map>
#include <string>

#include "core/config/res.h"
#include "core/saved_state/saved_keys.h"
#include "support/test_house.h"

namespace house_test {

using testing_support::SavedGame;
using testing_support::writeSavedGame;
using House = testing_support::TestHouse;

// The configuration tables are process-wide; tests that bend a row get them back afterwards.
class TablesGuard {
 public:
  TablesGuard() {
    mp::Res::LoadOnce(MP_SOURCE_DIR "/content");
    states_ = mp::Res::StateInfos;
    levels_ = mp::Res::PropertyInfos;
  }
  ~TablesGuard() {
    mp::Res::StateInfos = states_;
    mp::Res::PropertyInfos = levels_;
  }

 private:
  std::map<int, mp::StateInfo> states_;
  std::map<int, mp::PropertyInfo> levels_;
};

}  // namespace house_test
