// Where the host's adverts appear in the house: the banner, an interstitial every second
// room change, the rewarded-video box and the floating advert icons' wait.
#include "media/adverts/adverts_part.h"

#include "core/game_root.h"
#include "core/start/app_cache.h"
#include "economy/economy_links.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/world.h"
#include "media/adverts/adverts_ops.h"
#include "media/adverts/play_video_box.h"
#include "media/audio/sound_ids.h"
#include "media/game_pay.h"

namespace mp {

namespace {

constexpr const char* kVideoBoxTemplate = "CanvasLoad/PlayVideoBox";
constexpr const char* kVideoBoxHolder = "PlayVideoBox";
constexpr const char* kIconsContainer = "MainUI/SuspendAD";
constexpr const char* kIconDrift = "SuspendMove";
constexpr float SUSPEND_TIME = 120;
constexpr int kKitchen = 1;
// The ids the host is asked about, and the video box's kinds.
constexpr const char* kRewardVideo = "1";
constexpr const char* kIconVideo = "2";
// playvideoid_ holds one of these while the box is up, and decides what the watch and close
// buttons do.
constexpr int kBoxDoubles = 1;
constexpr int kBoxIconGold = 0;

}  // namespace

void ADIcon::isDisplay(bool show) {
  display = show;
  // The wish is recorded even before SuspendOn has bound the object.
  if (!obj) return;
  obj->setActive(show);
  if (show && anim) anim->play(kIconDrift, -1, 0.0f);
}

void AdvertsPart::bindAdvertsOperations() {
  GameRoot& r = root();
  r.bindWithArgument(ops::kPlayVideoBoxShow, [this, &r](const std::string& type) {
    PlayVideoBoxShow(intArgument(r, ops::kPlayVideoBoxShow, type));
  });
  r.bind(ops::kPlayVideoBoxBtn, [this] { PlayVideoBoxBtn(); });
  r.bind(ops::kCloseVideoBox, [this] { CloseVideoBox(); });
  r.bind(ops::kSuspendBtn1, [this] { SuspendBtn1(); });
  r.bind(ops::kSuspendCanPlayVideo, [this] { suspendCanPlayVideo(); });
  r.bind(ops::kSuspendBtn3, [this] { SuspendBtn3(); });
}

void AdvertsPart::hideBanner() {
  // The flag keeps repeated calls from reaching the host. It starts true, so the first hideBanner
  // does reach it, while a showBanner before that does nothing.
  if (!IsBannerAD_) return;
  GamePay::GetInstance(root().world()).HideBannerAD();
  IsBannerAD_ = false;
}

void AdvertsPart::showBanner() {
  if (IsBannerAD_) return;
  GamePay::GetInstance(root().world()).MyShowToast();
  IsBannerAD_ = true;
}

void AdvertsPart::GetStepAD() {
  // The first call only arms the step and the second asks for the advert, so calls 2, 4 and 6 show
  // one.
  if (StepAD_ == 0) {
    StepAD_ = 1;
  } else if (StepAD_ == 1) {
    GamePay::GetInstance(root().world()).GetADTwo();
    StepAD_ = 0;
  }
}

// ---------------------------------------------------------------------------------------
// The rewarded video
// ---------------------------------------------------------------------------------------

void AdvertsPart::offerRewardVideo(std::function<void()> reward) {
  // Stored before the host is asked, so that an answer arriving during the call already finds it.
  // A new offer replaces one still waiting.
  videoReward_ = std::move(reward);
  GamePay::GetInstance(root().world()).IsHaveVideo(kRewardVideo);
}

void AdvertsPart::IsHaveVideoCallBack(const std::string& str) {
  GameRoot& r = root();
  // Being offline or getting any other answer drops the waiting reward, so a later
  // PlayVideoCallBack pays nothing for it.
  if (!r.world().platform().internetReachable() || (str != kRewardVideo && str != kIconVideo)) {
    videoReward_ = nullptr;
    r.PlayVideoLess();
    return;
  }
  // The icon's answer leaves a waiting reward alone; SuspendBtn2 opens the box only while the icon
  // is displayed.
  if (str == kIconVideo) {
    SuspendBtn2();
    return;
  }
  // A box for a reward nobody offered would play a video that pays nothing.
  if (!videoReward_) {
    engine::logWarning("AndroidCallBack: a video is ready, but no reward waits for one; the video box stays shut");
    return;
  }
  PlayVideoBoxShow(kBoxDoubles);
}

void AdvertsPart::PlayVideoCallBack() {
  if (!videoReward_) {
    engine::logWarning("AndroidCallBack: a video was watched, but no reward waits for one; nothing is paid");
    return;
  }
  // Taken out first: the reward pays once, whatever it opens.
  std::function<void()> reward = std::move(videoReward_);
  // A moved-from function is not sure to be empty, so it is cleared explicitly. This comes before
  // the call, so that a reward which offers another video keeps that new offer.
  videoReward_ = nullptr;
  reward();
}

void AdvertsPart::PlayVideoBoxShow(int type) {
  GameRoot& r = root();
  playvideoid_ = type;
  engine::Object& holder = r.canvasAt(kVideoBoxHolder);
  // The box is built on first use, or again when the handle is empty; otherwise only its holder is
  // switched on. The language is read only when it is built.
  if (!FristShowPlayVideo_ || !videoBox_) {
    engine::Object& box = makePanel(r.world(), kVideoBoxTemplate, holder, kVideoBoxHolder);
    box.require<PlayVideoBoxScript>().ShowBox(AppCache::isChinese(r.world()));
    videoBox_ = &box;
    FristShowPlayVideo_ = true;
  }
  holder.setActive(true);
}

void AdvertsPart::PlayVideoBoxBtn() {
  GameRoot& r = root();
  r.canvasAt(kVideoBoxHolder).setActive(false);
  // The icon's video has its own host call and does not use videoReward_.
  if (playvideoid_ == kBoxIconGold) {
    SuspendBtn2Play();
    return;
  }
  GamePay::GetInstance(r.world()).PlayVideo();
  r.playSound(sound::kButton);
}

void AdvertsPart::CloseVideoBox() {
  GameRoot& r = root();
  r.canvasAt(kVideoBoxHolder).setActive(false);
  // Closing the box turns the offer down.
  if (playvideoid_ != kBoxIconGold) videoReward_ = nullptr;
  r.playSound(sound::kPanelClose);
}

// ---------------------------------------------------------------------------------------
// The floating advert icons
// ---------------------------------------------------------------------------------------

void AdvertsPart::SuspendOn() {
  GameRoot& r = root();
  SuspendTime_ = SUSPEND_TIME;
  engine::Object& container = r.canvasAt(kIconsContainer);
  for (int i = 0; i < 3; ++i) {
    ADIcon& icon = ADIcons_[static_cast<size_t>(i)];
    icon.obj = &container.at("Icon" + std::to_string(i + 1));
    icon.anim = icon.obj->get<engine::Animator>();
    icon.isDisplay(false);
  }
  AD_ICON_NEXT = true;
  // A repeated call starts the wait afresh but must not add a second routine, which would count
  // the time down twice as fast.
  if (suspendStarted_) return;
  suspendStarted_ = true;
  r.world().scheduler().startRoutine(r, [this] {
    suspendStep(static_cast<float>(root().world().time().deltaTime));
    return true;
  });
}

void AdvertsPart::suspendStep(float dt) {
  GameRoot& r = root();
  // The wait stands still until the guide is over.
  if (!r.GUIDE_IS_OVER()) return;
  // The wait has two stages. While AD_ICON_NEXT is set the time runs down; at zero SuspendFinish
  // marks a turn as due, which is held back while the player is in the kitchen. After the turn
  // nothing counts until an icon's button or SuspendOn sets AD_ICON_NEXT again.
  if (AD_ICON_NEXT) {
    SuspendTime_ -= dt;
    if (SuspendTime_ <= 0) {
      AD_ICON_NEXT = false;
      SuspendTime_ = SUSPEND_TIME;
      SuspendFinish = 1;
    }
  } else if (SuspendFinish == 1 && r.roomid() != kKitchen) {
    // The icons never reach the player on the desktop: the turn comes and goes hidden.
    SuspendFinish = 0;
    ADIcons_[static_cast<size_t>(AD_ICON_INDEX)].isDisplay(false);
    // The turns go round the icons as 0, 1, 2 and back to 0.
    AD_ICON_INDEX = (AD_ICON_INDEX + 1) % 3;
  }
}

void AdvertsPart::SuspendBtn1() {
  GameRoot& r = root();
  ADIcons_[0].isDisplay(false);
  // Setting the flag is enough for a full new wait, since suspendStep put SuspendTime_ back to 120
  // when the last one ran out.
  AD_ICON_NEXT = true;
  GamePay::GetInstance(r.world()).MoreGame();
  r.playSound(sound::kButton);
}

void AdvertsPart::suspendCanPlayVideo() {
  GameRoot& r = root();
  // Nothing opens yet: the host's "2" comes back through IsHaveVideoCallBack, which calls
  // SuspendBtn2.
  GamePay::GetInstance(r.world()).IsHaveVideo(kIconVideo);
  r.playSound(sound::kButton);
}

void AdvertsPart::SuspendBtn2() {
  // The host's answer may come after the icon was hidden, and then it opens no box.
  if (!ADIcons_[1].display) return;
  PlayVideoBoxShow(kBoxIconGold);
  root().playSound(sound::kButton);
}

void AdvertsPart::SuspendBtn2Play() {
  GameRoot& r = root();
  ADIcons_[1].isDisplay(false);
  AD_ICON_NEXT = true;
  GamePay::GetInstance(r.world()).PlayVideoSuspend();
  CloseVideoBox();
  r.playSound(sound::kButton);
}

void AdvertsPart::SuspendBtn3() {
  GameRoot& r = root();
  ADIcons_[2].isDisplay(false);
  AD_ICON_NEXT = true;
  GamePay::GetInstance(r.world()).ShowOffer();
  r.playSound(sound::kButton);
}

}  // namespace mp
