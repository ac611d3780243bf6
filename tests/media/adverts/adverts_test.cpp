// The adverts in the house: the interstitial every second room change, the rewarded video
// from the host's answer to the paid reward, and the advert icons' turns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/saved_state/saved_keys.h"
#include "engine/ui/text.h"
#include "support/test_house.h"

namespace {

using testing_support::TestHouse;

// Plays the host's side of the advert exchange and watches what the house asks for, shows and
// pays. methods() takes the calls recorded since it was last asked, so each list holds only what
// the latest step caused. answer() posts the host's reply and runs a frame before anything is
// checked. A reward goes through a fixed order: the offer asks for a video, a "1" opens the box,
// its button starts the video, and the host's report pays.
std::vector<std::string> methods(TestHouse& h) {
  std::vector<std::string> out;
  for (const auto& c : h.tw.host().takeCalls()) out.push_back(c.method);
  return out;
}

void answer(TestHouse& h, const std::string& operation, const std::string& text = {}) {
  h.tw.world().postMessage("AndroidCallBack", operation, text);
  h.tw.frames(1);
}

bool shown(TestHouse& h, const char* path) {
  // A box that was never made and one that is inactive, itself or through a parent, both count as
  // not shown.
  engine::Object* o = h.tw.find(path);
  return o && o->activeInHierarchy();
}

TEST(Adverts, EverySecondRoomChangeShowsTheInterstitial) {
  TestHouse h;
  // Drops the calls made while the house started, so the first entry of seen belongs to the first
  // press.
  h.tw.host().takeCalls();
  std::vector<std::vector<std::string>> seen;
  for (int press = 0; press < 3; ++press) {
    h.root().GetStepAD();
    seen.push_back(methods(h));
  }
  using V = std::vector<std::string>;
  EXPECT_EQ(seen[0], V{}) << "the first press after the start shows nothing";
  EXPECT_EQ(seen[1], (V{"showSuccessAdBegin", "showSuccessAdEnd", "trackEvent"}));
  EXPECT_EQ(seen[2], V{});
}

TEST(Adverts, AWatchedVideoPaysItsRewardOnce) {
  TestHouse h;
  int paid = 0;
  h.tw.host().takeCalls();
  h.root().offerRewardVideo([&] { ++paid; });
  EXPECT_EQ(methods(h), std::vector<std::string>{"IsHaveVideo"});
  answer(h, "IsHaveVideoCallBack", "1");
  ASSERT_TRUE(shown(h, "Canvas/PlayVideoBox/PlayVideoBox"));
  EXPECT_TRUE(shown(h, "Canvas/PlayVideoBox/PlayVideoBox/tittle")) << "the Chinese title";
  EXPECT_FALSE(shown(h, "Canvas/PlayVideoBox/PlayVideoBox/tittle_e"));
  EXPECT_EQ(paid, 0) << "nothing is paid before the video";

  h.tw.click("Canvas/PlayVideoBox/PlayVideoBox/btn");
  EXPECT_FALSE(shown(h, "Canvas/PlayVideoBox"));
  // Other calls may go out with the same click, so PlayVideo is searched for and the list is not
  // compared whole.
  auto calls = methods(h);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "PlayVideo"), calls.end());
  // The first report pays and uses up the waiting reward, so the second finds nothing to pay and
  // the count stays at 1.
  answer(h, "PlayVideoCallBack");
  answer(h, "PlayVideoCallBack");  // a host that reports twice
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(h.root().rewardVideoWaiting());
}

TEST(Adverts, WithoutAVideoThePlayerIsToldAndNothingWaits) {
  struct Case {
    const char* what;
    bool online;
    std::string answer;
  };
  // Of these answers only "1" means a video is ready, and even that is overruled when the network
  // is off.
  for (const Case& c : {Case{"no video", true, "0"}, Case{"an empty answer", true, ""},
                        Case{"an odd answer", true, "3"}, Case{"no network, whatever the host says", false, "1"}}) {
    testing_support::TestWorldOptions o;
    o.online = c.online;
    TestHouse h({}, o);
    int paid = 0;
    h.root().offerRewardVideo([&] { ++paid; });
    answer(h, "IsHaveVideoCallBack", c.answer);
    EXPECT_FALSE(shown(h, "Canvas/PlayVideoBox")) << c.what;
    ASSERT_TRUE(shown(h, "Canvas/TextHint/TextHint")) << c.what;
    EXPECT_EQ(h.tw.at("Canvas/TextHint/TextHint/boxtext").require<engine::Text>().text(),
              "视频暂时无法观看。请稍候再试！");
    // A report arriving after the refusal must not pay, which shows that the reward was dropped
    // and not just left unshown.
    answer(h, "PlayVideoCallBack");
    EXPECT_EQ(paid, 0) << c.what;
  }
}

TEST(Adverts, ClosingTheBoxTurnsTheRewardDown) {
  TestHouse h;
  int paid = 0;
  h.root().offerRewardVideo([&] { ++paid; });
  answer(h, "IsHaveVideoCallBack", "1");
  // Closing forgets the reward, so the video report that follows pays nothing.
  h.tw.click("Canvas/PlayVideoBox/PlayVideoBox/close");
  EXPECT_FALSE(shown(h, "Canvas/PlayVideoBox"));
  answer(h, "PlayVideoCallBack");
  EXPECT_EQ(paid, 0);
  // The box is made once and opens again for the next offer.
  h.root().offerRewardVideo([&] { ++paid; });
  answer(h, "IsHaveVideoCallBack", "1");
  EXPECT_TRUE(shown(h, "Canvas/PlayVideoBox/PlayVideoBox"));
  // A second child here would mean that the box had been built again for the second offer.
  EXPECT_EQ(h.tw.at("Canvas/PlayVideoBox").children().size(), 1u);
}

TEST(Adverts, TheIconVideoWaitsForItsIconAndAnAnswerNobodyAskedForOpensNothing) {
  TestHouse h;
  // No offer has been made in this test, so neither answer has a reward behind it: "2" speaks for
  // an icon that is hidden, "1" for the reward box.
  answer(h, "IsHaveVideoCallBack", "2");
  EXPECT_FALSE(shown(h, "Canvas/PlayVideoBox")) << "icon 2 is hidden";
  answer(h, "IsHaveVideoCallBack", "1");
  EXPECT_FALSE(shown(h, "Canvas/PlayVideoBox")) << "no reward waits for a video";
}

TEST(Adverts, TheIconsTakeTurnsOutsideTheKitchenAndStayHidden) {
  TestHouse h;
  // Shortens the wait to 0.05 s so that it runs out within the 0.2 s below; the value read at the
  // end is the full 120 again.
  h.root().SuspendTime(0.05f);
  h.tw.wait(0.2);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(h.root().adIcon(i).display) << i;
  EXPECT_FALSE(shown(h, "Canvas/MainUI/SuspendAD"));
  EXPECT_FLOAT_EQ(h.root().SuspendTime(), 120.0f) << "the wait starts again";
}

}  // namespace
