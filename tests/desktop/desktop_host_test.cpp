// The desktop host: the answers of a phone without adverts, the analytics file, photos
// copied into the album only from the photo folder, and purchases only through its own step.
#include "desktop/desktop_host.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/config/data_helper.h"
#include "core/saved_state/saved_keys.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "media/game_pay.h"

namespace fs = std::filesystem;

namespace {

// Sends the game's requests to a DesktopHost that lives in a temporary data folder and compares
// what comes back with the exact answers expected. The fixture's message sink gathers the answers
// in the order they arrive, so a typical test is a run of calls followed by one comparison of the
// whole list, which also catches an answer too many. The list is emptied by the tests themselves,
// where a later part has to start afresh. The last test goes the long way instead: the game's
// bridge sends the requests, and its hooks show which answers arrived.
struct Answer {
  std::string object, operation, text;
  // Compares object, operation and text in turn; EXPECT_EQ on whole vectors of answers depends on
  // it.
  bool operator==(const Answer&) const = default;
};

class DesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "mp-host-XXXXXX").string();
    // mkdtemp writes the unique name over the six X's in place, so it needs the string's own
    // writable buffer. If it fails, the assertion leaves dir empty and the test body is skipped.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    host = std::make_unique<desktop::DesktopHost>(dir);
    host->setMessageSink([this](const std::string& o, const std::string& op, const std::string& t) {
      answers.push_back({o, op, t});
    });
    // A clock that stands still, so the time in an analytics line can be compared exactly.
    host->setClock([] { return 1767225600.0; });
    // The tests write photos straight into this folder, and an output stream does not create
    // missing directories.
    fs::create_directories(host->photoFolder());
  }
  void TearDown() override { fs::remove_all(dir); }
  // The stream is a temporary that closes at the end of its statement, so the bytes are on disk
  // before the host is given the path.
  fs::path photo(const std::string& name, const std::string& bytes) {
    fs::path p = host->photoFolder() / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  // A file that is missing reads as an empty string, so comparing with real bytes also proves that
  // the file exists.
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  fs::path dir;
  std::unique_ptr<desktop::DesktopHost> host;
  std::vector<Answer> answers;
};

TEST_F(DesktopHostTest, AnswersLikeAPhoneWithoutAdverts) {
  host->call("IsHaveVideo", {"1"});
  host->call("IsNativeShow", {});
  host->call("GetCapturePathe", {});
  host->call("HasMore", {});
  // None of these may answer. A stray answer would lengthen the list and fail the comparison
  // below.
  for (const char* silent : {"showBannerAD", "PlayVideo", "playRewardVideo", "ShowAdInterstitial", "showNativeAd"})
    host->call(silent, {});
  // The answer to HasMore goes to another object than the rest, and the picture path ends in a
  // slash so that a file name can be appended directly.
  std::vector<Answer> expected{{"AndroidCallBack", "IsHaveVideoCallBack", "0"},
                               {"AndroidCallBack", "IsNativeCallBack", "false"},
                               {"AndroidCallBack", "PicturePath", host->photoFolder().string() + "/"},
                               {"Canvas - Loading", "ShowOrCloseMore", "false"}};
  EXPECT_EQ(answers, expected);
}

// Once a video step is set, IsHaveVideo answers with the number it was asked with instead of "0",
// and the two kinds of video answer with different operations.
TEST_F(DesktopHostTest, TheTestStoresVideoPaysOnlyWhenThePlayerFinishesIt) {
  std::vector<bool> finishes{true, false, true};
  size_t shownCards = 0;
  // The step's result says whether the video was watched to its end. A fourth showing would throw
  // from at(), as only three results are prepared.
  host->setVideoStep([&] { return finishes.at(shownCards++); });
  host->call("IsHaveVideo", {"1"});
  host->call("IsHaveVideo", {"2"});
  host->call("PlayVideo", {});        // finished
  host->call("PlayVideo", {});        // cancelled: no answer
  host->call("playRewardVideo", {});  // the advert icon's video, finished
  std::vector<Answer> expected{{"AndroidCallBack", "IsHaveVideoCallBack", "1"},
                               {"AndroidCallBack", "IsHaveVideoCallBack", "2"},
                               {"AndroidCallBack", "PlayVideoCallBack", ""},
                               {"AndroidCallBack", "PlayVideoSuspendCallback", ""}};
  EXPECT_EQ(answers, expected);
  // Three showings for two video answers: the cancelled one was shown too, and asking IsHaveVideo
  // showed nothing.
  EXPECT_EQ(shownCards, 3u);
}

TEST_F(DesktopHostTest, AnalyticsAreAppendedAsJsonLines) {
  host->call("trackEvent", {"376lad", ""});
  // The line break inside the token must be written escaped. Written raw, it would split the
  // record in two and the parse below would throw.
  host->call("trackEvent", {"tok \"quoted\"\n", "0.99"});
  std::istringstream lines(read(host->analyticsFile()));
  std::vector<nlohmann::json> got;
  for (std::string line; std::getline(lines, line);) got.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(got.size(), 2u);
  // The whole object is compared, so an extra or missing key fails; the price stays text even when
  // it is empty.
  EXPECT_EQ(got[0], (nlohmann::json{{"time", 1767225600}, {"token", "376lad"}, {"price", ""}}));
  EXPECT_EQ(got[1]["token"], "tok \"quoted\"\n");
  EXPECT_EQ(got[1]["price"], "0.99");
}

TEST_F(DesktopHostTest, OnlyPhotosOfThePhotoFolderReachTheAlbum) {
  fs::path p = photo("CatPhoto1.jpg", "png bytes 1");
  // The game writes the folder with a doubled slash; that is still the same file.
  host->call("flushCameraEnviroment", {host->photoFolder().string() + "//CatPhoto1.jpg"});
  host->call("share", {p.string()});  // already in the album: not copied twice
  EXPECT_EQ(read(host->albumFolder() / "CatPhoto1.jpg"), "png bytes 1");
  // The sync answer carries the path of the album's copy, while the share answer carries no text.
  EXPECT_EQ(answers, (std::vector<Answer>{
                         {"AndroidCallBack", "SyncPhotoCallback", (host->albumFolder() / "CatPhoto1.jpg").string()},
                         {"AndroidCallBack", "ShareCallBack", ""}}));

  // A new photo under a name the album already holds keeps both.
  fs::remove(p);
  photo("CatPhoto1.jpg", "png bytes 2");
  // Same name but other bytes, so this is not the photo already copied: the number goes before the
  // extension, giving CatPhoto1-2.jpg.
  host->call("share", {p.string()});
  EXPECT_EQ(read(host->albumFolder() / "CatPhoto1.jpg"), "png bytes 1");
  EXPECT_EQ(read(host->albumFolder() / "CatPhoto1-2.jpg"), "png bytes 2");

  // From here on no answer is expected, so the list must start empty.
  answers.clear();
  std::ofstream(dir / "prefs.sqlite") << "the saved game";
  // The link itself lies in the photo folder but its target does not, so a check of the path's
  // text alone would let the saved game through.
  fs::create_symlink(dir / "prefs.sqlite", host->photoFolder() / "link.jpg");
  // A directory with a photo's name: the ending .jpg is not enough to be copied.
  fs::create_directories(host->photoFolder() / "sub.jpg");
  // Eight paths to refuse: a climb out through "..", a file of the data folder, a system file, the
  // link, a photo that does not exist, the folder itself, a directory and an empty string.
  for (std::string bad : {(host->photoFolder() / ".." / "prefs.sqlite").string(), (dir / "prefs.sqlite").string(),
                          std::string("/etc/passwd"), (host->photoFolder() / "link.jpg").string(),
                          (host->photoFolder() / "CatPhoto0.jpg").string(), host->photoFolder().string(),
                          (host->photoFolder() / "sub.jpg").string(), std::string("")}) {
    host->call("share", {bad});
    host->call("flushCameraEnviroment", {bad});
  }
  // A request without any argument must be refused as well, not read past the end of the list.
  host->call("share", {});
  EXPECT_TRUE(answers.empty());
  std::vector<std::string> album;
  for (auto& e : fs::directory_iterator(host->albumFolder())) album.push_back(e.path().filename().string());
  // A directory is listed in no fixed order. Sorted, "-" comes before ".", which puts
  // CatPhoto1-2.jpg first.
  std::sort(album.begin(), album.end());
  EXPECT_EQ(album, (std::vector<std::string>{"CatPhoto1-2.jpg", "CatPhoto1.jpg"}));
}

TEST_F(DesktopHostTest, TheAlbumIsThePicturesFolderOrElseTheDataFolder) {
  fs::path p = photo("CatPhoto3.jpg", "png bytes 3");
  // Neither of these two folders exists yet; the host has to make both before it can copy.
  host->setAlbumFolder(dir / "Pictures" / "Meadow Purrs");
  host->call("flushCameraEnviroment", {p.string()});
  EXPECT_EQ(read(dir / "Pictures" / "Meadow Purrs" / "CatPhoto3.jpg"), "png bytes 3");
  // A pictures folder that cannot be made (a file stands in its way) leaves the photo in
  // the data folder's album, and the answer says so.
  std::ofstream(dir / "blocked") << "a file";
  host->setAlbumFolder(dir / "blocked" / "Meadow Purrs");
  host->call("flushCameraEnviroment", {p.string()});
  EXPECT_EQ(read(dir / "album" / "CatPhoto3.jpg"), "png bytes 3");
  EXPECT_EQ(
      answers,
      (std::vector<Answer>{
          {"AndroidCallBack", "SyncPhotoCallback", (dir / "Pictures" / "Meadow Purrs" / "CatPhoto3.jpg").string()},
          {"AndroidCallBack", "SyncPhotoCallback", (dir / "album" / "CatPhoto3.jpg").string()}}));
  // Rating has no store page here: the host answers as a rated game would.
  answers.clear();
  host->call("comment", {});
  EXPECT_EQ(answers, (std::vector<Answer>{{"AndroidCallBack", "FaceBookCallBack", ""}}));
}

TEST_F(DesktopHostTest, PurchasesAreConfirmedOnlyByTheDesktopsOwnStep) {
  const std::string item = "com.lunavelt.meadowpurrs.free.item3";
  // With no purchase step set, the request ends as NotAvailable and the game hears nothing.
  host->call("PayGoogle", {item});
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(host->lastPurchase(), desktop::DesktopHost::Purchase::NotAvailable);

  std::vector<std::string> asked;
  // The step captures this by reference, so changing it later turns the same step from refusing to
  // confirming.
  bool confirm = false;
  host->setPurchaseStep([&](const std::string& product) {
    asked.push_back(product);
    return confirm;
  });
  host->call("PayGoogle", {item});
  EXPECT_TRUE(answers.empty());
  confirm = true;
  host->call("PayGoogle", {item});
  // The refused request was put to the step too; an earlier refusal does not stop the next
  // question.
  EXPECT_EQ(asked, (std::vector<std::string>{item, item}));
  EXPECT_EQ(answers, (std::vector<Answer>{{"AndroidCallBack", "paycallback", item}}));
}

TEST_F(DesktopHostTest, UnknownMethodsAreLoggedOnceEach) {
  testing::internal::CaptureStderr();
  host->call("launchRocket", {});
  // Other arguments but the same name: the log counts by name, so this call adds no second line.
  host->call("launchRocket", {"again"});
  host->call("brewTea", {});
  std::string log = testing::internal::GetCapturedStderr();
  auto count = [&](const std::string& s) {
    size_t n = 0;
    // Each search starts one past the last hit, so the loop moves on and ends when nothing more is
    // found.
    for (size_t at = log.find(s); at != std::string::npos; at = log.find(s, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("unknown method \"launchRocket\""), 1u);
  EXPECT_EQ(count("unknown method \"brewTea\""), 1u);
  EXPECT_TRUE(answers.empty());
}

// The game's bridge and the desktop host speak the same names: every request is known to
// the host, and its answers reach the bridge's operations.
TEST_F(DesktopHostTest, EveryBridgeRequestIsKnownAndAnsweredThroughTheWorld) {
  // The services are declared before the world that points at them, so they are destroyed after
  // it.
  engine::MemoryPrefsStore prefs;
  engine::ManualClock clock;
  engine::WorldServices services;
  services.prefs = &prefs;
  services.host = host.get();
  services.clock = &clock;
  engine::World world(services);
  host->connect(world);
  mp::GamePay& pay = mp::GamePay::GetInstance(world);
  pay.setEventTable({{"ad_inter_inter", 0, "tok"}, {"ad_inter_video", 0, "tok"}});
  std::vector<std::string> heard;
  pay.hooks.IsHaveVideoCallBack = [&](const std::string& s) { heard.push_back("video " + s); };
  pay.hooks.IsNativeCallBack = [&](const std::string& s) { heard.push_back("native " + s); };
  pay.hooks.SyncPhotoCallback = [&](const std::string&) { heard.push_back("album"); };

  // Capturing starts before the first step so that requests made while the bridge starts are
  // checked as well.
  testing::internal::CaptureStderr();
  world.step(1.0 / 60);  // the bridge starts and asks for the photo folder
  pay.MyShowToast();
  pay.HideBannerAD();
  pay.MyShowDialog();
  pay.GetADTwo();
  pay.IsHaveVideo("1");
  pay.PlayVideo();
  pay.PlayVideoSuspend();
  pay.IsNativeLoaded();
  pay.ShowNativeAD();
  pay.HideNativeAD();
  pay.MoreGame();
  pay.ShowOffer();
  pay.RateGame();
  pay.ReturnGame();
  pay.PayGoogle("com.lunavelt.meadowpurrs.free.item1");
  pay.queryPurchasesInApp();
  fs::path p = photo("CatPhoto1.jpg", "png");
  pay.SyncPhoto(p.string());
  pay.Share(host->photoFolder().string() + "/CatPhoto9.jpg");  // no such photo: no answer
  pay.trackEvent("ad_inter_inter");
  world.step(1.0 / 60);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.find("unknown method"), std::string::npos) << log;
  EXPECT_EQ(pay.picturePath(), host->photoFolder().string() + "/");
  // Three answers in the order of the requests; a second "album" would mean that the missing photo
  // had been answered.
  EXPECT_EQ(heard, (std::vector<std::string>{"video 0", "native false", "album"}));
  EXPECT_EQ(prefs.getInt(mp::keys::kCoinMoney), 0);  // no purchase step: nothing bought
  EXPECT_TRUE(world.errors().empty());
}

}  // namespace
