// The bridge to the host activity: adverts, the store, analytics, sharing, rating and the
// album. The game calls host methods by name; the host answers later with messages to
// the persistent object "AndroidCallBack", whose GamePay turns them into game effects.
#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class World;
}

namespace mp {

// An analytics event of the event table (core/config/data_helper.h).
struct EventInfo;

// What the bridge hands on to the parts of the game that own the effect. Each part sets
// its members when it starts and clears them when it goes away; the bridge outlives every
// scene, so a hook should reach its part through the part's `inst` rather than hold `this`.
// A message whose hook is unset is logged once and changes nothing.
struct GamePayHooks {
  // GameRoot's banner flag (IsBannerAD).
  std::function<bool()> isBannerAD;
  std::function<void(bool)> setBannerAD;
  // Ad placements: the answer to IsHaveVideo ("1", "2" or anything else).
  std::function<void(const std::string&)> IsHaveVideoCallBack;
  // A rewarded video was watched to its end: the adverts pay the reward it was offered for
  // (the lottery's double prize, the sign-in's double reward).
  std::function<void()> PlayVideoCallBack;
  // The reward popup with count gold (ShowGotGoldBox).
  std::function<void(int count, int playcount)> ShowGotGoldBox;
  // Return panels: whether a native advert is ready ("true" or anything else).
  std::function<void(const std::string&)> IsNativeCallBack;
  // The photo folder the host reported.
  std::function<void(const std::string&)> PicturePath;
  // The album took the photo: the saved-photo dialog, with where the host put it when it
  // says (the desktop names the file; a phone says nothing).
  std::function<void(const std::string&)> SyncPhotoCallback;
  // The first share was paid: the photo panel's badge that promised it goes.
  std::function<void()> ShareRewarded;
  // Product 7 was bought: the discount pays the pack it sold (by its BuyNo), marks it
  // bought and redraws (SyncBuy).
  std::function<void()> DiscountPackPaid;
  // Product 8 was bought: the special offer panel closes (CloseSpecialOff).
  std::function<void()> CloseSpecialOff;
  // After every purchase: SyncCoins, SyncFoodItems, SyncToyCount.
  std::function<void()> SyncAfterPurchase;
  // The host asked the app to quit.
  std::function<void()> Quit;
};

class GamePay : public engine::Component {
  MP_COMPONENT(GamePay)

 public:
  GamePay();
  ~GamePay() override;

  // The single bridge of this world: made on first use as the root "AndroidCallBack",
  // kept across scene changes.
  static GamePay& GetInstance(engine::World& world);

  void start() override;

  GamePayHooks hooks;

  // Requests to the host.
  void MyShowToast();
  void HideBannerAD();
  void MyShowDialog();
  void GetADTwo();
  void IsHaveVideo(const std::string& videoid);
  void PlayVideo();
  void PlayVideoSuspend();
  void IsNativeLoaded();
  void ShowNativeAD();
  void HideNativeAD();
  void MoreGame();
  void ShowOffer();
  void RateGame();
  void ReturnGame();
  void PayGoogle(const std::string& payid);
  void queryPurchasesInApp();
  void Share(const std::string& path);
  void GetPicturePath();
  void SyncPhoto(const std::string& path);
  // Sends the event's token when the event table lists the flag; an event of type 1 only
  // once per installation (remembered as a saved key named after the flag).
  void trackEvent(const std::string& eventFlag, const std::string& sPrice = "");

  // Host messages (bound under the same names).
  void IsHaveVideoCallBack(const std::string& str);
  void PlayVideoCallBack();
  void PlayVideoSuspendCallback();
  void OfferCallback(const std::string& str);
  void IsNativeCallBack(const std::string& str);
  void ShareCallBack();
  void FaceBookCallBack();
  void PicturePath(const std::string& str);
  void SyncPhotoCallback(const std::string& str);
  void appquit();
  void paycallback(const std::string& str);

  // The photo folder from the host's last PicturePath answer ("" before any).
  const std::string& picturePath() const { return picturePath_; }

  // The store product a purchase text names: 1 to 5 (gem packs), 7 or 8 (offer packs),
  // or 0 for anything that is not exactly one of this game's product ids.
  static int productOf(const std::string& productId);

  // Replaces the event table read from content/eventtokens.json (tests).
  void setEventTable(std::vector<EventInfo> table);

 private:
  void call(const char* method, std::vector<std::string> args = {});
  const EventInfo* findEvent(const std::string& flag);
  // Runs fn after seconds of game time; not reachable by a message.
  void after(double seconds, std::function<void()> fn);
  void missingHook(const char* operation);
  void creditPurchase(int product);

  // The event table by flag, read on the first event.
  struct EventTable;
  std::unique_ptr<EventTable> events_;
  std::set<std::string> unlistedReported_;
  std::set<std::string> missingHookReported_;
  std::string picturePath_;
  bool shareRewardPending_ = false;
  bool rateRewardPending_ = false;
};

}  // namespace mp
