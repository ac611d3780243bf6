/*
 * Carries requests from the game to the host app and brings the host's answers back. Requests go
 * out through call(); answers arrive as named messages that the constructor binds to methods,
 * which mostly pass them to functions the current scene has put in hooks. An answer whose hook is
 * empty is usually logged once by missingHook. Purchases take a longer path: paycallback checks
 * the product id, creditPurchase writes the balances to prefs, and a hook then redraws them.
 * Analytics events also leave through call(), after a lookup in a table that is loaded at first
 * use.
 */
#include "media/game_pay.h"

#include <charconv>
#include <mutex>
#include <unordered_map>

#include "core/config/data_helper.h"
#include "core/config/res.h"
#include "core/saved_state/saved_keys.h"
#include "economy/wallet_store.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/host/host_activity.h"
#include "engine/prefs/prefs_store.h"
#include "media/analytics_events.h"
#include "media/host_protocol.h"

namespace mp {

namespace {

// Host texts go into the log as one readable line, however odd they are.
std::string printable(const std::string& text) {
  // The limit counts bytes read, not written: a byte shown as an escape takes four characters, so
  // the result can be longer than 120.
  constexpr size_t kMax = 120;
  std::string out;
  for (size_t i = 0; i < text.size() && i < kMax; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The backslash is escaped as well, so a "\x0a" in the log stands for a real line break and
    // not for those four characters in the text.
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  if (text.size() > kMax) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

// Product numbers as productOf returns them, then what each reward is worth. Products 1 to 5 need
// no constant here, as they index the shop's records directly.
constexpr int kDiscountProduct = 7;
constexpr int kSpecialGiftProduct = 8;
constexpr int kDiscountPromotion = 2;  // without the house, product 7 pays the gems of record 2
constexpr int kSpecialGiftGems = 150;
constexpr int kSpecialGiftGold = 1000;
constexpr int kSpecialGiftItem = 11;
constexpr int kSpecialGiftItemCount = 5;
constexpr int kShareRewardGold = 150;
constexpr int kSuspendVideoGold = 10;

std::mutex instanceLock;

}  // namespace

GamePay::GamePay() {
  namespace a = host::answer;
  // The names bound here are the ones the host calls, so each must stay equal to its constant in
  // host::answer.
  bindWithArgument(a::IsHaveVideoCallBack, [this](const std::string& s) { this->IsHaveVideoCallBack(s); });
  bind(a::PlayVideoCallBack, [this] { this->PlayVideoCallBack(); });
  bind(a::PlayVideoSuspendCallback, [this] { this->PlayVideoSuspendCallback(); });
  bindWithArgument(a::OfferCallback, [this](const std::string& s) { this->OfferCallback(s); });
  bindWithArgument(a::IsNativeCallBack, [this](const std::string& s) { this->IsNativeCallBack(s); });
  bind(a::ShareCallBack, [this] { this->ShareCallBack(); });
  bind(a::FaceBookCallBack, [this] { this->FaceBookCallBack(); });
  bindWithArgument(a::PicturePath, [this](const std::string& s) { this->PicturePath(s); });
  bindWithArgument(a::SyncPhotoCallback, [this](const std::string& s) { this->SyncPhotoCallback(s); });
  bind(a::appquit, [this] { this->appquit(); });
  bindWithArgument(a::paycallback, [this](const std::string& s) { this->paycallback(s); });
}

// Returns the GamePay on the root object the host addresses, or makes that object. The object is
// kept across scenes, so answers still find it after a scene change.
GamePay& GamePay::GetInstance(engine::World& world) {
  // All game code runs on the main thread; the lock only keeps the creation single.
  std::lock_guard lock(instanceLock);
  if (engine::Object* root = world.findRoot(host::kCallbackObject))
    if (auto* pay = root->get<GamePay>()) return *pay;
  engine::Object& root = world.createObject(host::kCallbackObject);
  world.keepAcrossScenes(root);
  return root.add<GamePay>();
}

void GamePay::start() {
  // A scene without isBannerAD gets no banner. Where the hook answers false, the banner is
  // requested and then marked as shown, so the next start does not ask again.
  if (hooks.isBannerAD && !hooks.isBannerAD()) {
    MyShowToast();
    if (hooks.setBannerAD) hooks.setBannerAD(true);
  }
  // The path is not returned here; the host sends it later through PicturePath.
  GetPicturePath();
}

// The single way out to the host; the request methods below differ in the method name and
// arguments they pass.
void GamePay::call(const char* method, std::vector<std::string> args) { world().host().call(method, args); }

void GamePay::MyShowToast() { call(host::method::showBannerAD); }
void GamePay::HideBannerAD() { call(host::method::hideBannerAD); }

void GamePay::MyShowDialog() {
  call(host::method::ShowAdInterstitial, {"1"});
  trackEvent(events::kAdInterInter);
}

void GamePay::GetADTwo() {
  call(host::method::showSuccessAdBegin);
  call(host::method::showSuccessAdEnd);
  trackEvent(events::kAdInterInter);
}

void GamePay::IsHaveVideo(const std::string& videoid) { call(host::method::IsHaveVideo, {videoid}); }

void GamePay::PlayVideo() {
  call(host::method::PlayVideo);
  trackEvent(events::kAdInterVideo);
}

void GamePay::PlayVideoSuspend() {
  call(host::method::playRewardVideo);
  trackEvent(events::kAdInterVideo);
}

void GamePay::IsNativeLoaded() {
  engine::logInfo("IsNativeLoaded");
  call(host::method::IsNativeShow);
}
void GamePay::ShowNativeAD() { call(host::method::showNativeAd); }
void GamePay::HideNativeAD() { call(host::method::hideNativeAd); }
void GamePay::MoreGame() { call(host::method::More); }
void GamePay::ShowOffer() { call(host::method::showOffer); }
void GamePay::RateGame() { call(host::method::comment); }
void GamePay::ReturnGame() { call(host::method::onBackPressed); }
void GamePay::PayGoogle(const std::string& payid) { call(host::method::PayGoogle, {payid}); }
void GamePay::queryPurchasesInApp() { call(host::method::queryPurchasesInApp); }
void GamePay::Share(const std::string& path) { call(host::method::share, {path}); }
void GamePay::GetPicturePath() { call(host::method::GetCapturePathe); }
void GamePay::SyncPhoto(const std::string& path) { call(host::method::flushCameraEnviroment, {path}); }

struct GamePay::EventTable {
  std::unordered_map<std::string, EventInfo> byFlag;
};

// Defaulted here, below EventTable, because destroying the table needs its complete type.
GamePay::~GamePay() = default;

// Replaces the whole table, so pointers from findEvent do not outlive this call. When a flag is
// listed twice, the first entry wins, as try_emplace leaves an existing one alone.
void GamePay::setEventTable(std::vector<EventInfo> table) {
  events_ = std::make_unique<EventTable>();
  for (auto& e : table) events_->byFlag.try_emplace(e.flag, std::move(e));
}

// Loads the table at the first lookup unless setEventTable has already supplied one. Returns null
// for an unknown flag.
const EventInfo* GamePay::findEvent(const std::string& flag) {
  if (!events_) {
    try {
      // An absent table becomes an empty one without a report; a table that throws is handled
      // below. In both cases events_ is set, so the file is not read again at each event.
      setEventTable(DataHelper::ReadEventTable(world().contentDir()).value_or(std::vector<EventInfo>{}));
    } catch (const std::exception& e) {
      // Analytics never stops the game; the broken table is reported once and sends nothing.
      events_ = std::make_unique<EventTable>();
      world().reportError(std::string("analytics are off: ") + e.what());
    }
  }
  auto it = events_->byFlag.find(flag);
  return it == events_->byFlag.end() ? nullptr : &it->second;
}

void GamePay::trackEvent(const std::string& eventFlag, const std::string& sPrice) {
  const EventInfo* e = findEvent(eventFlag);
  if (!e) {
    // insert() tells whether the flag is new, so a missing event is logged at its first use and
    // then skipped quietly.
    if (unlistedReported_.insert(eventFlag).second)
      engine::logWarning("analytics: the event table has no token for \"" + eventFlag + "\"; it is not sent");
    return;
  }
  engine::PrefsStore& prefs = world().prefs();
  // Type 1 events are sent once and remembered in prefs under their own flag, so the limit holds
  // across runs. Other types are sent at each call.
  bool once = e->eventType == 1;
  if (once && prefs.hasKey(eventFlag)) return;
  call(host::method::trackEvent, {e->tokenid, sPrice});
  // Recorded after the call, so an event whose sending throws is not marked as sent.
  if (once) prefs.setInt(eventFlag, 1);
}

// Runs fn once, at the first scheduler pass at or after the due time. Asked for 1 second at time
// 12.5, it waits for the first pass with a time of 13.5 or more. Returning true keeps the routine
// waiting; false ends it.
void GamePay::after(double seconds, std::function<void()> fn) {
  double due = world().time().time + seconds;
  world().scheduler().startRoutine(*this, [this, due, fn = std::move(fn)] {
    if (world().time().time < due) return true;
    fn();
    return false;
  });
}

// Logs each operation once, so a host that repeats an answer does not fill the log.
void GamePay::missingHook(const char* operation) {
  if (missingHookReported_.insert(operation).second)
    engine::logWarning(std::string("AndroidCallBack: nothing in this scene takes ") + operation + " yet; ignored");
}

void GamePay::IsHaveVideoCallBack(const std::string& str) {
  if (hooks.IsHaveVideoCallBack)
    hooks.IsHaveVideoCallBack(str);
  else
    missingHook(host::answer::IsHaveVideoCallBack);
}

void GamePay::PlayVideoCallBack() {
  if (hooks.PlayVideoCallBack)
    hooks.PlayVideoCallBack();
  else
    missingHook(host::answer::PlayVideoCallBack);
}

// The hook is looked up when the second is over, not when the answer arrives, so a scene that sets
// it in between still gets the gold.
void GamePay::PlayVideoSuspendCallback() {
  after(1.0, [this] {
    if (hooks.ShowGotGoldBox)
      hooks.ShowGotGoldBox(kSuspendVideoGold, 0);
    else
      missingHook(host::answer::PlayVideoSuspendCallback);
  });
}

void GamePay::OfferCallback(const std::string& str) {
  int n = 0;
  auto [end, ec] = std::from_chars(str.data(), str.data() + str.size(), n);
  // The whole text must be a number: "25" passes, while "25 gold", an empty text or a value too
  // large for int is logged and pays nothing.
  if (ec != std::errc() || end != str.data() + str.size() || str.empty()) {
    engine::logWarning("AndroidCallBack: OfferCallback(\"" + printable(str) +
                       "\") is not a whole number; nothing paid");
    return;
  }
  // Zero or a negative amount is a readable answer with nothing to pay, so it ends without a
  // warning.
  if (n <= 0) return;
  if (hooks.ShowGotGoldBox)
    hooks.ShowGotGoldBox(n, 0);
  else
    missingHook(host::answer::OfferCallback);
}

void GamePay::IsNativeCallBack(const std::string& str) {
  engine::logInfo("IsNativeCallBack " + printable(str));
  if (hooks.IsNativeCallBack)
    hooks.IsNativeCallBack(str);
  else
    missingHook(host::answer::IsNativeCallBack);
}

void GamePay::ShareCallBack() {
  // The reward is paid once ever; a second answer while the first waits its second pays nothing.
  if (world().prefs().hasKey(keys::kShareReward) || shareRewardPending_) return;
  // The key is written a second later, so this flag covers the gap: with answers at 10.0 and 10.5,
  // the second returns above and one reward is paid at about 11.
  shareRewardPending_ = true;
  after(1.0, [this] {
    shareRewardPending_ = false;
    if (!hooks.ShowGotGoldBox) {
      missingHook(host::answer::ShareCallBack);  // unpaid, so not recorded: the next share pays
      return;
    }
    hooks.ShowGotGoldBox(kShareRewardGold, 0);
    world().prefs().setInt(keys::kShareReward, 1);
    if (hooks.ShareRewarded) hooks.ShareRewarded();
  });
}

// The pending flag covers the two seconds before the key is stored, so a repeated answer starts no
// second timer.
void GamePay::FaceBookCallBack() {
  if (world().prefs().hasKey(keys::kRateReward) || rateRewardPending_) return;
  rateRewardPending_ = true;
  after(2.0, [this] {
    rateRewardPending_ = false;
    world().prefs().setInt(keys::kRateReward, 1);
  });
}

// The path is kept even when no hook takes it, so an answer that comes early is not lost.
void GamePay::PicturePath(const std::string& str) {
  picturePath_ = str;
  if (hooks.PicturePath) hooks.PicturePath(str);
}

void GamePay::SyncPhotoCallback(const std::string& str) {
  if (hooks.SyncPhotoCallback)
    hooks.SyncPhotoCallback(str);
  else
    missingHook(host::answer::SyncPhotoCallback);
}

void GamePay::appquit() {
  if (hooks.Quit)
    hooks.Quit();
  else
    missingHook(host::answer::appquit);
}

// Accepts the prefix followed by exactly one character. The prefix with "7" gives 7; with "6",
// which is no product, or with "12", which is too long, it gives 0, the value for an unknown id.
int GamePay::productOf(const std::string& productId) {
  std::string_view prefix = host::kProductPrefix;
  if (productId.size() != prefix.size() + 1 || productId.compare(0, prefix.size(), prefix) != 0) return 0;
  char c = productId.back();
  if ((c >= '1' && c <= '5') || c == '7' || c == '8') return c - '0';
  return 0;
}

// Checks the id, credits the purchase, then asks for the redraw, in that order, so the scene reads
// the new balances. A failed credit skips the redraw.
void GamePay::paycallback(const std::string& str) {
  int product = productOf(str);
  if (product == 0) {
    world().reportError("AndroidCallBack: paycallback(\"" + printable(str) +
                        "\") names no product of this game; nothing was credited");
    return;
  }
  try {
    creditPurchase(product);
  } catch (const std::exception& e) {
    // The player has paid: say loudly which product could not be credited, and why.
    world().reportError("AndroidCallBack: the purchase of " + str + " could not be credited: " + e.what());
    return;
  }
  if (hooks.SyncAfterPurchase)
    hooks.SyncAfterPurchase();
  else
    missingHook("the balances' redraw after a purchase");
}

void GamePay::creditPurchase(int product) {
  // A purchase may be reported before anything else has loaded the records. If loading throws, no
  // balance has changed yet and paycallback reports it.
  if (!Res::loaded()) Res::LoadOnce(world().contentDir());
  engine::PrefsStore& prefs = world().prefs();
  // The product number is also the ShopMoney record, while the events array counts from 0: product
  // 3 takes record 3 and kPayGems[2].
  if (product >= 1 && product <= 5) {
    int stone = Res::ShopMoney(product).Stone;
    prefs.setInt(keys::kCoinMoney, addClamped(prefs.getInt(keys::kCoinMoney), stone));
    trackEvent(events::kPayGems[product - 1].event, events::kPayGems[product - 1].price);
  } else if (product == kDiscountProduct) {
    // Either the hook pays or the fallback does, so one report is not paid twice. The analytics
    // event below is tracked on both ways.
    if (hooks.DiscountPackPaid) {
      hooks.DiscountPackPaid();  // pays the pack that was bought
    } else {
      // Without the house the pack is unknown; the gems of record 2 are paid all the same.
      int number = Res::Promotion(kDiscountPromotion).Number;
      prefs.setInt(keys::kCoinMoney, addClamped(prefs.getInt(keys::kCoinMoney), number));
      missingHook("the discount pack's purchase");
    }
    trackEvent(events::kPayPack02.event, events::kPayPack02.price);
  } else if (product == kSpecialGiftProduct) {
    // The gift is bought once: a purchase the store reports again pays nothing more.
    if (prefs.hasKey(keys::kSpecialGift)) {
      engine::logWarning("AndroidCallBack: the special gift was already paid; the repeated report pays nothing");
      return;
    }
    // This key is what the check above looks for. The gift then adds 150 to kCoinMoney, 1000 to
    // kCoinGolds and 5 to the count of item 11.
    prefs.setInt(keys::kSpecialGift, 1);
    prefs.setInt(keys::kCoinMoney, addClamped(prefs.getInt(keys::kCoinMoney), kSpecialGiftGems));
    prefs.setInt(keys::kCoinGolds, addClamped(prefs.getInt(keys::kCoinGolds), kSpecialGiftGold));
    std::string item = keys::itemKey(kSpecialGiftItem);
    prefs.setInt(item, addClamped(prefs.getInt(item), kSpecialGiftItemCount));
    // The balances are already written here, so a missing hook leaves the offer's display alone
    // and not the payment.
    if (hooks.CloseSpecialOff)
      hooks.CloseSpecialOff();
    else
      missingHook("the special offer's purchase");
    trackEvent(events::kPayPack03.event, events::kPayPack03.price);
  }
}

}  // namespace mp

using mp::GamePay;
MP_REGISTER_COMPONENT(GamePay)
