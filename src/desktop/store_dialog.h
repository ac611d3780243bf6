// The store on the desktop. This build sells nothing: a purchase request is answered by a
// plain notice that purchases are not available, and no rewarded video is ever ready. With
// the test store switched on (MEADOWPURRS_TEST_STORE=1, or "testStore": true in
// settings.json in the data folder) the window shows its own confirmation card, and only a
// confirmed purchase reaches the game, with the exact product id it asked for; a rewarded
// video is a card saying a video would play there, which the player finishes or cancels.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "desktop/desktop_host.h"
#include "desktop/overlay.h"

namespace desktop {

class StoreDialog {
 public:
  // pumpFrame handles the window's events and draws one frame with the overlay; false
  // when the window is closing. The confirmation waits on it, as a phone's store does.
  // `chinese`: the language the window speaks.
  StoreDialog(Overlay& overlay, DesktopHost& host, const std::filesystem::path& dataDir,
              std::function<bool()> pumpFrame, bool chinese);
  ~StoreDialog();
  // The host the game calls: the desktop host, with the store's answers shown to the player.
  engine::HostActivity& host();
  bool testStore() const { return testStore_; }

  // The test store's confirmation: true when the player chose to buy.
  bool confirm(const std::string& productId);
  // The test store's stand-in for a rewarded video: true when the player finished it.
  bool watchVideo();

 private:
  class Shown;
  Overlay& overlay_;
  DesktopHost& desktop_;
  std::function<bool()> pump_;
  bool chinese_;
  bool testStore_ = false;
  std::unique_ptr<Shown> shown_;

  // Shows a card with two answers and waits for one (false when the window closes).
  bool ask(const char* title, const char* body, const char* yes, const char* no);
};

// Whether the test store is switched on for this data folder; a settings.json that cannot
// be read is an EngineError naming it.
bool testStoreEnabled(const std::filesystem::path& dataDir);

}  // namespace desktop
