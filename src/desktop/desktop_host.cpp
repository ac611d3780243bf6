/*
 * Carries out the game's named host calls with local files and with steps the window supplies. The
 * call method picks the work by name, and results go back through the message sink, so connect or
 * setMessageSink must come before the first call that expects an answer; without a sink the answer
 * is only logged. Photos pass two stages: the path is first checked against the photo folder, then
 * the file is copied under a free name. Video, purchase and quit steps are optional, and each is
 * tested before use.
 */
#include "desktop/desktop_host.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "media/host_protocol.h"

namespace desktop {

namespace fs = std::filesystem;
namespace method = mp::host::method;
namespace reply = mp::host::answer;
using engine::logWarning;
using mp::host::kCallbackObject;

namespace {

// Adverts, the store page and other apps do not exist here: these calls need no answer.
const std::set<std::string, std::less<>> kSilentMethods = {
    method::showBannerAD,       method::hideBannerAD, method::ShowAdInterstitial, method::showSuccessAdBegin,
    method::showSuccessAdEnd,   method::showNativeAd, method::hideNativeAd,       method::showOptAD,
    method::hideOptAD,          method::More,         method::showOffer,          method::comment,
    method::queryPurchasesInApp};

bool sameContent(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // Sizes come first, so files of different length are never read. When both sizes fail, both
  // calls return the same error value and compare equal, which is why ec is tested as well.
  if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  return std::equal(std::istreambuf_iterator<char>(fa), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(fb), std::istreambuf_iterator<char>());
}

}  // namespace

fs::path userPicturesFolder() {
  if (const char* set = std::getenv("XDG_PICTURES_DIR"); set && *set) return set;
  const char* home = std::getenv("HOME");
  if (!home || !*home) return {};
  const fs::path homeDir = home;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // If this file is missing, the first getline fails and the search moves on to the Pictures
  // folder.
  std::ifstream dirs((config && *config ? fs::path(config) : homeDir / ".config") / "user-dirs.dirs");
  for (std::string line; std::getline(dirs, line);) {
    const std::string key = "XDG_PICTURES_DIR=\"";
    // The match at position 0 also proves the line is not empty, which back() needs.
    if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    // The 5 is the length of "$HOME": "$HOME/Bilder" with the home /home/me becomes
    // /home/me/Bilder.
    if (value.rfind("$HOME", 0) == 0) value = homeDir.string() + value.substr(5);
    // A pictures folder that is the home folder itself is no pictures folder.
    if (!value.empty() && fs::path(value) != homeDir) return value;
  }
  std::error_code ec;
  if (fs::is_directory(homeDir / "Pictures", ec)) return homeDir / "Pictures";
  return {};
}

DesktopHost::DesktopHost(fs::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

// Both functions keep a reference to the world, so it must outlive their use here. They replace
// any sink or clock set earlier.
void DesktopHost::connect(engine::World& world) {
  sink_ = [&world](const std::string& object, const std::string& operation, const std::string& text) {
    world.postMessage(object, operation, text);
  };
  now_ = [&world] { return world.clock().now(); };
}

void DesktopHost::answer(const std::string& object, const std::string& operation, const std::string& text) {
  if (sink_)
    sink_(object, operation, text);
  else
    logWarning("desktop host: no game to answer " + operation + " to");
}

void DesktopHost::call(const std::string& method, const std::vector<std::string>& args) {
  // A missing argument reads as empty text, so the branches below need no count checks.
  auto arg = [&](size_t i) { return i < args.size() ? args[i] : std::string(); };
  if (method == method::IsHaveVideo) {
    // The game asks with the video's id ("1" a doubled reward, "2" the advert icon) and
    // hears it back when a video is ready; "0" says there is none.
    answer(kCallbackObject, reply::IsHaveVideoCallBack, video_ ? arg(0) : "0");
  } else if (method == method::PlayVideo) {
    // This and the next request play the same video; only the name of the answer differs, and the
    // game waits for the one that matches its request.
    playVideo(reply::PlayVideoCallBack);
  } else if (method == method::playRewardVideo) {
    playVideo(reply::PlayVideoSuspendCallback);
  } else if (method == method::IsNativeShow) {
    answer(kCallbackObject, reply::IsNativeCallBack, "false");
  } else if (method == method::HasMore) {
    answer(startScreen_, reply::ShowOrCloseMore, "false");
  } else if (method == method::GetCapturePathe) {
    // The folder's path has no slash at its end, so one is added to make the text a prefix for
    // file names.
    answer(kCallbackObject, reply::PicturePath, photoFolder().string() + "/");
  } else if (method == method::trackEvent) {
    track(args);
  } else if (method == method::share) {
    // The answer goes out only after a copy succeeded or the same photo was found in the album; a
    // failure leaves just the warning.
    if (!copyToAlbum(arg(0)).empty()) answer(kCallbackObject, reply::ShareCallBack);
  } else if (method == method::flushCameraEnviroment) {
    // The answer names the album's file, so the game can tell the player where it is.
    if (fs::path saved = copyToAlbum(arg(0)); !saved.empty())
      answer(kCallbackObject, reply::SyncPhotoCallback, saved.string());
  } else if (method == method::comment) {
    // No store page to rate on: the rating is taken as given.
    engine::logInfo("desktop host: there is no store page to rate the game on");
    // The silent list names this method too, but this branch is tested first, so the answer is
    // still sent.
    answer(kCallbackObject, reply::FaceBookCallBack);
  } else if (method == method::PayGoogle) {
    purchase(args);
  } else if (method == method::onBackPressed) {
    if (quit_) quit_();
  } else if (kSilentMethods.count(method) == 0) {
    // The insert succeeds only the first time a name is seen, so a method called every frame warns
    // once.
    if (unknownReported_.insert(method).second) logWarning("desktop host: unknown method \"" + method + "\" ignored");
  }
}

void DesktopHost::track(const std::vector<std::string>& args) {
  if (args.empty() || args[0].empty()) {
    logWarning("desktop host: trackEvent without a token ignored");
    return;
  }
  // Before a clock is connected, the system's time in seconds stands in.
  double now = now_ ? now_() : static_cast<double>(std::time(nullptr));
  nlohmann::json line{
      {"time", static_cast<long long>(now)}, {"token", args[0]}, {"price", args.size() > 1 ? args[1] : ""}};
  std::error_code ec;
  // The error is not looked at here: if the folder cannot be made, opening or writing the file
  // fails and the check below reports it.
  fs::create_directories(dataFolder_, ec);
  std::ofstream out(analyticsFile(), std::ios::app);
  // Each event is one compact line, so appending keeps the earlier ones readable. Text that is not
  // valid UTF-8 gets replacement characters; the default handler would throw instead.
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  if (!out) logWarning("desktop host: cannot append to " + analyticsFile().string());
}

fs::path DesktopHost::copyToAlbum(const std::string& path) {
  std::error_code ec;
  if (path.empty()) {
    logWarning("desktop host: no photo named to copy into the album");
    return {};
  }
  // The photo folder may not exist yet, so it is resolved as far as it goes. The photo must exist,
  // and the last call decides ec, so the check below speaks of the photo alone.
  fs::path folder = fs::weakly_canonical(fs::absolute(photoFolder(), ec), ec);
  fs::path photo = fs::canonical(fs::absolute(fs::path(path), ec), ec);
  if (ec) {
    logWarning("desktop host: there is no photo " + path);
    return {};
  }
  // Only photos of the game's own photo folder, wherever the path (or a link) points.
  auto [inFolder, rest] = std::mismatch(folder.begin(), folder.end(), photo.begin(), photo.end());
  // Paths are compared part by part, after links are resolved. With the folder /d/Screenshots, the
  // photo /d/Screenshots/a.png leaves "a.png" as the rest and passes, while /d/Screenshots2/a.png
  // differs at the last folder part. An empty rest means the path is the folder itself.
  if (inFolder != folder.end() || rest == photo.end() || !fs::is_regular_file(photo)) {
    logWarning("desktop host: " + path + " is not a photo of " + folder.string() + "; not copied");
    return {};
  }
  if (fs::path saved = copyInto(photo, albumFolder()); !saved.empty()) return saved;
  // A pictures folder that takes nothing: the data folder keeps the album instead.
  if (albumFolder() != dataFolder_ / "album") return copyInto(photo, dataFolder_ / "album");
  // The album already was the one in the data folder, so a second try would fail the same way.
  return {};
}

fs::path DesktopHost::copyInto(const fs::path& photo, const fs::path& album) {
  std::error_code ec;
  fs::create_directories(album, ec);
  if (ec) {
    logWarning("desktop host: cannot make the album folder " + album.string() + ": " + ec.message());
    return {};
  }
  fs::path target = album / photo.filename();
  // Looks for a free name without overwriting: if a.png is taken by another picture, a-2.png is
  // tried, then a-3.png. A file with the same bytes ends the search, so adding a photo twice makes
  // no second copy.
  for (int n = 2; fs::exists(target); ++n) {
    if (sameContent(photo, target)) return target;  // already in the album
    target = album / (photo.stem().string() + "-" + std::to_string(n) + photo.extension().string());
  }
  // With no copy options an existing target is an error, so a file that appears after the search
  // is not overwritten.
  if (!fs::copy_file(photo, target, fs::copy_options::none, ec)) {
    logWarning("desktop host: cannot copy " + photo.string() + " to " + target.string() + ": " + ec.message());
    return {};
  }
  return target;
}

void DesktopHost::playVideo(const char* watchedAnswer) {
  if (!video_) {
    logWarning("desktop host: a video was asked for, but this build has none to play");
    return;
  }
  // The step's result is needed at once, so the call does not return until the step has decided.
  if (video_())
    answer(kCallbackObject, watchedAnswer);
  else
    engine::logInfo("desktop host: the video was cancelled; no reward");
}

// Every path stores its outcome, so lastPurchase tells about this request and not an earlier one.
// Only a confirmed purchase is answered to the game.
void DesktopHost::purchase(const std::vector<std::string>& args) {
  std::string product = args.empty() ? std::string() : args[0];
  if (!purchase_) {
    purchase_result_ = Purchase::NotAvailable;
    logWarning("desktop host: purchases are not available in this build (" + product + ")");
    return;
  }
  if (purchase_(product)) {
    // Stored before the answer goes out, so code that the answer runs already sees the new result.
    purchase_result_ = Purchase::Bought;
    engine::logInfo("desktop host: bought " + product);
    answer(kCallbackObject, reply::paycallback, product);
  } else {
    purchase_result_ = Purchase::Cancelled;
    engine::logInfo("desktop host: the purchase of " + product + " was cancelled");
  }
}

}  // namespace desktop
