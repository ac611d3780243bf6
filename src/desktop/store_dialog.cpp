#include "desktop/store_dialog.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace desktop {

namespace {
// Where the game hears about a purchase, and what it is told.
const char* kBridgeObject = "AndroidCallBack";
const char* kPurchaseAnswer = "paycallback";
const char* kPurchaseMethod = "PayGoogle";
}  // namespace

// The purchase step in front of the rest of the host.
class StoreDialog::Host : public engine::HostActivity {
 public:
  explicit Host(StoreDialog& store) : store_(store) {}
  void call(const std::string& method, const std::vector<std::string>& args) override {
    if (method == kPurchaseMethod) {
      store_.purchase(args.empty() ? std::string() : args[0]);
      return;
    }
    rest_.call(method, args);
  }

 private:
  StoreDialog& store_;
  engine::RecordingHost rest_;
};

bool testStoreEnabled(const std::filesystem::path& dataDir) {
  if (const char* v = std::getenv("MEADOWPURRS_TEST_STORE"); v && *v) return std::string(v) == "1";
  auto file = dataDir / "settings.json";
  if (!std::filesystem::exists(file)) return false;
  std::ifstream in(file);
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object())
    throw engine::EngineError(file.string() + " is not a JSON object; fix or remove it (for example {\"testStore\": false})");
  if (!j.contains("testStore")) return false;
  if (!j["testStore"].is_boolean()) throw engine::EngineError(file.string() + ": \"testStore\" must be true or false");
  return j["testStore"].get<bool>();
}

StoreDialog::StoreDialog(Overlay& overlay, const std::filesystem::path& dataDir)
    : overlay_(overlay), host_(std::make_unique<Host>(*this)) {
  try {
    testStore_ = testStoreEnabled(dataDir);
  } catch (const engine::EngineError& e) {
    engine::logError(e.what());
    overlay_.notice(e.what(), 10.0);
  }
}

StoreDialog::~StoreDialog() = default;

engine::HostActivity& StoreDialog::host() { return *host_; }

void StoreDialog::purchase(const std::string& productId) {
  if (!testStore_) {
    overlay_.notice("Purchases are not available in this build.", 4.0);
    return;
  }
  if (productId.empty()) {
    engine::logError("a purchase was asked for without a product id; nothing was bought");
    return;
  }
  overlay_.dialog("Test store", "Buy \"" + productId + "\"?\nThis is the test store: no money is taken.",
                  {{"Buy",
                    [this, productId] {
                      if (world_) world_->postMessage(kBridgeObject, kPurchaseAnswer, productId);
                    }},
                   {"Cancel", nullptr}});
}

}  // namespace desktop
