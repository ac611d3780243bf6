/*
 * Stands between the game and the desktop host so that purchases can be asked about and their
 * outcome shown. The game's calls enter through host(), go on unchanged to the desktop host, and a
 * purchase call is followed by a notice. With the test store on, the host is also given two steps
 * that put up a card and run frames until it is answered.
 */
#include "desktop/store_dialog.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "desktop/window_words.h"
#include "engine/core/log.h"
#include "media/host_protocol.h"

namespace desktop {

namespace {
const char* kPurchaseMethod = mp::host::method::PayGoogle;
}  // namespace

// Passes every call to the desktop host and shows what a purchase request came to.
class StoreDialog::Shown : public engine::HostActivity {
 public:
  explicit Shown(StoreDialog& store) : store_(store) {}
  // The call is forwarded first, since the outcome is read back from the host afterwards.
  void call(const std::string& method, const std::vector<std::string>& args) override {
    store_.desktop_.call(method, args);
    if (method != kPurchaseMethod) return;
    using Purchase = DesktopHost::Purchase;
    Purchase p = store_.desktop_.lastPurchase();
    // No outcome means nothing to tell the player.
    if (p == Purchase::None) return;
    Words w = p == Purchase::Bought      ? Words::Bought
              : p == Purchase::Cancelled ? Words::PurchaseCancelled
                                         : Words::PurchasesNotAvailable;
    store_.overlay_.notice(words(w, store_.chinese_), 4.0);
  }

 private:
  StoreDialog& store_;
};

bool testStoreEnabled(const std::filesystem::path& dataDir) {
  // A non-empty variable overrides the settings file: "1" switches the store on, and any other
  // value, even "true", switches it off without reading the file.
  if (const char* v = std::getenv("MEADOWPURRS_TEST_STORE"); v && *v) return std::string(v) == "1";
  auto file = dataDir / "settings.json";
  if (!std::filesystem::exists(file)) return false;
  std::ifstream in(file);
  // Parsing is told not to throw, so bad or empty content comes back as a discarded value and is
  // reported below with the file's name.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object())
    throw engine::EngineError(file.string() +
                              " is not a JSON object; fix or remove it (for example {\"testStore\": false})");
  if (!j.contains("testStore")) return false;
  if (!j["testStore"].is_boolean()) throw engine::EngineError(file.string() + ": \"testStore\" must be true or false");
  return j["testStore"].get<bool>();
}

StoreDialog::StoreDialog(Overlay& overlay, DesktopHost& host, const std::filesystem::path& dataDir,
                         std::function<bool()> pumpFrame, bool chinese)
    : overlay_(overlay),
      desktop_(host),
      pump_(std::move(pumpFrame)),
      chinese_(chinese),
      shown_(std::make_unique<Shown>(*this)) {
  // The error stops here, so the game still starts with testStore_ left false.
  try {
    testStore_ = testStoreEnabled(dataDir);
  } catch (const engine::EngineError& e) {
    // A broken settings file keeps the store closed, and the player is told why.
    engine::logError(e.what());
    overlay_.notice(words(Words::SettingsBroken, chinese_), 10.0);
  }
  if (testStore_) {
    // Both steps capture this object, so it must be alive whenever the host runs them. With the
    // test store off neither is set.
    desktop_.setPurchaseStep([this](const std::string& id) { return confirm(id); });
    desktop_.setVideoStep([this] { return watchVideo(); });
  }
}

// Defined here, where Shown is complete, because the unique_ptr must be able to delete it.
StoreDialog::~StoreDialog() = default;

engine::HostActivity& StoreDialog::host() { return *shown_; }

// Refuses an empty id without showing a card.
bool StoreDialog::confirm(const std::string& productId) {
  if (productId.empty()) {
    engine::logError("a purchase was asked for without a product id; nothing was bought");
    return false;
  }
  engine::logInfo("the test shop asks whether to buy " + productId);
  return ask(words(Words::TestStoreTitle, chinese_), words(Words::TestStoreBody, chinese_), words(Words::Buy, chinese_),
             words(Words::Cancel, chinese_));
}

bool StoreDialog::watchVideo() {
  engine::logInfo("the test shop stands in for a rewarded video");
  return ask(words(Words::VideoTitle, chinese_), words(Words::VideoBody, chinese_), words(Words::FinishVideo, chinese_),
             words(Words::Cancel, chinese_));
}

// The answers write to local variables by reference, so this call has to stay until one is chosen
// or the window closes.
bool StoreDialog::ask(const char* title, const char* body, const char* yes, const char* no) {
  bool chosen = false, answered = false;
  overlay_.dialog(title, body,
                  {{yes,
                    [&] {
                      chosen = true;
                      answered = true;
                    }},
                   {no, [&] { answered = true; }}});
  // Each pass handles events and draws a frame, which keeps the window alive while the caller
  // waits. A false from the pump ends the wait without an answer.
  while (!answered && pump_()) {
  }
  if (!answered) overlay_.back();  // the window closed: the answer is no
  return chosen;
}

}  // namespace desktop
