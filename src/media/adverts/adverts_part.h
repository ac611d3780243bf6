// The adverts' part of GameRoot: whether the banner advert shows, the interstitial every
// second room change, the rewarded-video box and the floating advert icons.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/part.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace mp {

class GameRoot;

// One floating advert icon: its object and animator; showing it replays its drift.
struct ADIcon {
  engine::Object* obj = nullptr;
  engine::Animator* anim = nullptr;
  bool display = false;
  void isDisplay(bool show);
};

class AdvertsPart : public engine::PartOf<GameRoot, AdvertsPart> {
 public:
  // Every second press of a room button shows the interstitial pair.
  void GetStepAD();
  // Creation: the advert icons' wait starts.
  void SuspendOn();
  // The banner goes away (the bath, the play room, a popup) and comes back.
  void hideBanner();
  void showBanner();

  // The rewarded video. A reward that a watched video doubles asks with
  // offerRewardVideo(reward): the host is asked whether a video is ready
  // (IsHaveVideo "1"); with one the video box opens, its watch button plays the video, and
  // when the host reports it watched (PlayVideoCallBack) the reward runs, once. Without a
  // video, or without a network, the player is told so (PlayVideoLess).
  void offerRewardVideo(std::function<void()> reward);
  // The host's answer to IsHaveVideo: "1" a video for a reward, "2" one for the icon.
  void IsHaveVideoCallBack(const std::string& str);
  // The host played the video to its end: the waiting reward is paid.
  void PlayVideoCallBack();
  // The video box: type 1 doubles a reward, 0 pays the advert icon's gold.
  void PlayVideoBoxShow(int type);
  void PlayVideoBoxBtn();
  void CloseVideoBox();
  // The advert icons: 1 other apps, 2 a video for 10 gold, 3 the offer wall.
  void SuspendBtn1();
  void suspendCanPlayVideo();
  void SuspendBtn2();
  void SuspendBtn2Play();
  void SuspendBtn3();

  bool IsBannerAD() const { return IsBannerAD_; }
  void IsBannerAD(bool up) { IsBannerAD_ = up; }
  int StepAD() const { return StepAD_; }
  int playvideoid() const { return playvideoid_; }
  bool FristShowPlayVideo() const { return FristShowPlayVideo_; }
  // Whether a reward waits for its video.
  bool rewardVideoWaiting() const { return static_cast<bool>(videoReward_); }
  const ADIcon& adIcon(int index) const { return ADIcons_.at(static_cast<size_t>(index)); }
  float SuspendTime() const { return SuspendTime_; }
  void SuspendTime(float seconds) { SuspendTime_ = seconds; }

 protected:
  void bindAdvertsOperations();
  // The icons' wait, once a frame.
  void suspendStep(float dt);

 private:
  bool IsBannerAD_ = true;
  int StepAD_ = 0;
  int playvideoid_ = 0;
  bool FristShowPlayVideo_ = false;
  engine::Handle<engine::Object> videoBox_;
  std::function<void()> videoReward_;
  std::array<ADIcon, 3> ADIcons_{};
  bool suspendStarted_ = false;
  bool AD_ICON_NEXT = false;
  int AD_ICON_INDEX = 0;
  int SuspendFinish = 0;
  float SuspendTime_ = 0;
};

}  // namespace mp
