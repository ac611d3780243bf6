// The host activity of the desktop: a phone without adverts. No native advert is ever
// ready, and a rewarded video only with the test store (a card stands in for it), analytics events go to <data
// folder>/analytics.jsonl, sharing and the album copy a photo of the data folder's photo folder into <data
// folder>/album/, and a store purchase is confirmed only by the desktop's own purchase step.
#pragma once
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/host/host_activity.h"

namespace engine {
class World;
}  // namespace engine

namespace desktop {

// The player's pictures folder: $XDG_PICTURES_DIR, else the one ~/.config/user-dirs.dirs
// names, else ~/Pictures when it exists; empty when there is none.
std::filesystem::path userPicturesFolder();

class DesktopHost : public engine::HostActivity {
 public:
  // Delivers an answer to the game: (root object, operation, text).
  using MessageSink = std::function<void(const std::string&, const std::string&, const std::string&)>;
  // Asks the player to confirm buying the product; true when bought.
  using PurchaseStep = std::function<bool(const std::string& productId)>;

  explicit DesktopHost(std::filesystem::path dataFolder);

  // Answers go to world.postMessage and analytics use the world's clock.
  void connect(engine::World& world);
  void setMessageSink(MessageSink sink) { sink_ = std::move(sink); }
  void setClock(std::function<double()> now) { now_ = std::move(now); }
  // Set by the window. Without it the store answers that purchases are not available.
  void setPurchaseStep(PurchaseStep step) { purchase_ = std::move(step); }
  // Set by the window with the test store: a rewarded video is then always ready, and
  // playing one asks the player to finish it (true) or to cancel it. Without it no video
  // is ever ready.
  void setVideoStep(std::function<bool()> step) { video_ = std::move(step); }
  // The host's decision to leave the app (the back key on the start screen).
  void setQuitStep(std::function<void()> quit) { quit_ = std::move(quit); }
  // The root object of the start screen, which receives the answer to "HasMore".
  void setStartScreenObject(std::string name) { startScreen_ = std::move(name); }

  void call(const std::string& method, const std::vector<std::string>& args) override;

  std::filesystem::path photoFolder() const { return dataFolder_ / "Screenshots"; }
  // Where photos added to the album go; <data folder>/album/ unless set, and also when the
  // folder set cannot be written.
  std::filesystem::path albumFolder() const { return album_.empty() ? dataFolder_ / "album" : album_; }
  void setAlbumFolder(std::filesystem::path folder) { album_ = std::move(folder); }
  std::filesystem::path analyticsFile() const { return dataFolder_ / "analytics.jsonl"; }

  // What the last purchase request came to, for the window to tell the player.
  enum class Purchase { None, NotAvailable, Bought, Cancelled };
  Purchase lastPurchase() const { return purchase_result_; }

 private:
  void answer(const std::string& object, const std::string& operation, const std::string& text = {});
  void track(const std::vector<std::string>& args);
  // Copies the photo at path into the album; the album's file, or empty (and a warning)
  // when the path is not a photo of the photo folder or no album takes it.
  std::filesystem::path copyToAlbum(const std::string& path);
  std::filesystem::path copyInto(const std::filesystem::path& photo, const std::filesystem::path& album);
  void purchase(const std::vector<std::string>& args);
  // Plays the stand-in video; the answer goes out only when the player finished it.
  void playVideo(const char* watchedAnswer);

  std::filesystem::path dataFolder_;
  std::filesystem::path album_;
  MessageSink sink_;
  std::function<double()> now_;
  PurchaseStep purchase_;
  std::function<bool()> video_;
  std::function<void()> quit_;
  std::string startScreen_ = "Canvas - Loading";
  std::set<std::string> unknownReported_;
  Purchase purchase_result_ = Purchase::None;
};

}  // namespace desktop
