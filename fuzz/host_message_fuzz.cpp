// Arbitrary host answers to every message operation of the bridge. The first byte picks
// the operation, the rest is its text. Besides memory faults it checks that a purchase
// text credits gems only when it is exactly one of the game's product ids.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/config/data_helper.h"
#include "core/config/res.h"
#include "core/saved_state/saved_keys.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "media/game_pay.h"
#include "media/host_protocol.h"

namespace {

const char* const kOperations[] = {mp::host::answer::IsHaveVideoCallBack,
                                   mp::host::answer::PlayVideoCallBack,
                                   mp::host::answer::PlayVideoSuspendCallback,
                                   mp::host::answer::OfferCallback,
                                   mp::host::answer::IsNativeCallBack,
                                   mp::host::answer::ShareCallBack,
                                   mp::host::answer::FaceBookCallBack,
                                   mp::host::answer::PicturePath,
                                   mp::host::answer::SyncPhotoCallback,
                                   mp::host::answer::appquit,
                                   mp::host::answer::paycallback};
constexpr size_t kOperationCount = sizeof kOperations / sizeof kOperations[0];

struct Harness {
  engine::MemoryPrefsStore prefs;
  std::unique_ptr<engine::World> world;
  mp::GamePay* pay = nullptr;
  long long gold = 0;

  Harness() {
    engine::WorldServices services;
    services.prefs = &prefs;
    world = std::make_unique<engine::World>(services);
    mp::Res::LoadOnce(world->contentDir());
    pay = &mp::GamePay::GetInstance(*world);
    pay->setEventTable({{"pay_gems_01_0-99", 1, "t1"}, {"pay_pack_03_0-99", 0, "t3"}});
    pay->hooks.ShowGotGoldBox = [this](int count, int) { gold += count; };
    pay->hooks.IsHaveVideoCallBack = [](const std::string&) {};
    pay->hooks.IsNativeCallBack = [](const std::string&) {};
    pay->hooks.PlayVideoCallBack = [] {};
    pay->hooks.SyncPhotoCallback = [](const std::string&) {};
    pay->hooks.PicturePath = [](const std::string&) {};
    pay->hooks.Quit = [] {};
    pay->hooks.SyncAfterPurchase = [] {};
    pay->hooks.DiscountPackPaid = [] {};
    pay->hooks.CloseSpecialOff = [] {};
    world->step(1.0 / 60);
  }
};

Harness& harness() {
  static Harness h;
  return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Harness& h = harness();
  const char* op = kOperations[data[0] % kOperationCount];
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  int gemsBefore = h.prefs.getInt(mp::keys::kCoinMoney);
  // Half the inputs go through the world's queue, as the host's answers do.
  if (data[0] & 0x80) {
    h.world->postMessage(mp::host::kCallbackObject, op, text);
    h.world->step(1.0 / 60);
  } else {
    h.pay->callOperation(op, text);
  }
  int gemsAfter = h.prefs.getInt(mp::keys::kCoinMoney);

  if (std::string(op) == mp::host::answer::paycallback) {
    bool exact = text.size() == std::string(mp::host::kProductPrefix).size() + 1 &&
                 text.compare(0, text.size() - 1, mp::host::kProductPrefix) == 0 &&
                 std::string("1234578").find(text.back()) != std::string::npos;
    if (!exact && gemsAfter != gemsBefore) __builtin_trap();  // credited for a text that names no product
    if (exact != (mp::GamePay::productOf(text) != 0)) __builtin_trap();
  } else if (gemsAfter != gemsBefore) {
    __builtin_trap();  // only a purchase may change the gems
  }
  // Keep the balance from running into its ceiling over a long run.
  if (gemsAfter > 1000000000) h.prefs.setInt(mp::keys::kCoinMoney, 0);
  h.world->clearErrors();
  return 0;
}
