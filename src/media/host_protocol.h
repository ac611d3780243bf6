// The names on the wire between the game and the host activity: the methods the game
// calls and the operations the host answers on the object "AndroidCallBack".
#pragma once

namespace mp::host {

inline constexpr const char* kCallbackObject = "AndroidCallBack";
inline constexpr const char* kProductPrefix = "com.lunavelt.meadowpurrs.free.item";

// Methods of the host activity.
namespace method {
inline constexpr const char* showBannerAD = "showBannerAD";
inline constexpr const char* hideBannerAD = "hideBannerAD";
inline constexpr const char* ShowAdInterstitial = "ShowAdInterstitial";
inline constexpr const char* showSuccessAdBegin = "showSuccessAdBegin";
inline constexpr const char* showSuccessAdEnd = "showSuccessAdEnd";
inline constexpr const char* IsHaveVideo = "IsHaveVideo";
inline constexpr const char* PlayVideo = "PlayVideo";
inline constexpr const char* playRewardVideo = "playRewardVideo";
inline constexpr const char* IsNativeShow = "IsNativeShow";
inline constexpr const char* showNativeAd = "showNativeAd";
inline constexpr const char* hideNativeAd = "hideNativeAd";
inline constexpr const char* More = "More";
inline constexpr const char* showOffer = "showOffer";
inline constexpr const char* comment = "comment";
inline constexpr const char* onBackPressed = "onBackPressed";
inline constexpr const char* PayGoogle = "PayGoogle";
inline constexpr const char* queryPurchasesInApp = "queryPurchasesInApp";
inline constexpr const char* share = "share";
inline constexpr const char* GetCapturePathe = "GetCapturePathe";
inline constexpr const char* flushCameraEnviroment = "flushCameraEnviroment";
inline constexpr const char* trackEvent = "trackEvent";
// The start screen's optional advert and more-games icon.
inline constexpr const char* showOptAD = "showOptAD";
inline constexpr const char* hideOptAD = "hideOptAD";
inline constexpr const char* HasMore = "HasMore";
}  // namespace method

// Operations the host sends back to "AndroidCallBack".
namespace answer {
inline constexpr const char* IsHaveVideoCallBack = "IsHaveVideoCallBack";
inline constexpr const char* PlayVideoCallBack = "PlayVideoCallBack";
inline constexpr const char* PlayVideoSuspendCallback = "PlayVideoSuspendCallback";
inline constexpr const char* OfferCallback = "OfferCallback";
inline constexpr const char* IsNativeCallBack = "IsNativeCallBack";
inline constexpr const char* ShareCallBack = "ShareCallBack";
inline constexpr const char* FaceBookCallBack = "FaceBookCallBack";
inline constexpr const char* PicturePath = "PicturePath";
inline constexpr const char* SyncPhotoCallback = "SyncPhotoCallback";
inline constexpr const char* appquit = "appquit";
inline constexpr const char* paycallback = "paycallback";
// Sent to the start screen's root object rather than to "AndroidCallBack".
inline constexpr const char* ShowOrCloseMore = "ShowOrCloseMore";
}  // namespace answer

}  // namespace mp::host
