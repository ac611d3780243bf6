// The host bridge's part of GameRoot: the bridge's hooks into the house, analytics events
// and the purchases the store still owes.
#pragma once
#include <string>

#include "engine/core/part.h"

namespace mp {

class GameRoot;

class HostBridgePart : public engine::PartOf<GameRoot, HostBridgePart> {
 public:
  void trackEvent(const std::string& flag);
  void queryPurchasesInApp();

 protected:
  // The bridge outlives the house, so its hooks reach the house through GameRoot::inst.
  void linkHostBridge();
  void unlinkHostBridge();
};

}  // namespace mp
