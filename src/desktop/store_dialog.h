// The store on the desktop. This build sells nothing: a purchase request is answered by a
// plain notice that purchases are not available. With the test store switched on
// (MEADOWPURRS_TEST_STORE=1, or "testStore": true in settings.json in the data folder) the
// window shows its own confirmation card, and only a confirmed purchase reaches the game,
// with the exact product id it asked for.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "desktop/overlay.h"
#include "engine/host/host_activity.h"

namespace engine {
class World;
}

namespace desktop {

class StoreDialog {
 public:
  StoreDialog(Overlay& overlay, const std::filesystem::path& dataDir);
  ~StoreDialog();
  // The world the answers go to.
  void attach(engine::World& world) { world_ = &world; }
  // The host activity the game calls.
  engine::HostActivity& host();
  bool testStore() const { return testStore_; }

  // A purchase request of the game ("PayGoogle" with a product id).
  void purchase(const std::string& productId);

 private:
  class Host;
  Overlay& overlay_;
  engine::World* world_ = nullptr;
  bool testStore_ = false;
  std::unique_ptr<Host> host_;
};

// Whether the test store is switched on for this data folder; a settings.json that cannot
// be read is an EngineError naming it.
bool testStoreEnabled(const std::filesystem::path& dataDir);

}  // namespace desktop
