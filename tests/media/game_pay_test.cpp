// The host bridge: the persistent "AndroidCallBack", the host methods of every request,
// analytics with the event table, purchases and the other host messages.
#include "media/game_pay.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/config/data_helper.h"
#include "core/config/res.h"
#include "core/saved_state/saved_keys.h"
#include "economy/wallet_store.h"
#include "support/test_world.h"

using engine::HostCall;
using mp::GamePay;

namespace {

// Each test gets a fresh TestWorld and the GamePay that belongs to it. A test calls a request or
// delivers an answer with message(), then compares the calls the test host recorded, the saved
// keys and the hooks that ran.
class GamePayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The purchase test takes its expected amounts from Res::ShopMoney and Res::Promotion, so the
    // records have to be loaded first.
    mp::Res::LoadOnce(tw.world().contentDir());
    pay = &GamePay::GetInstance(tw.world());
    // A table set here keeps the expected tokens independent of the content. The middle value 1,
    // on rank_2, marks an event that is sent only once; rows with 0 go out every time.
    pay->setEventTable({{"ad_inter_inter", 0, "tok_inter"},
                        {"ad_inter_video", 0, "tok_video"},
                        {"rank_2", 1, "tok_rank2"},
                        {"pay_gems_01_0-99", 0, "tok_gems1"},
                        {"pay_gems_05_19-99", 0, "tok_gems5"},
                        {"pay_pack_02_0-99", 0, "tok_pack2"},
                        {"pay_pack_03_0-99", 0, "tok_pack3"}});
    // Starting the bridge calls the host by itself. Running that frame here and dropping its calls
    // lets a test compare the whole record with only what it caused.
    tw.frames(1);  // the bridge starts
    tw.host().takeCalls();
  }
  // Delivers a host answer the way the host does: queued, then the next frame.
  void message(const std::string& op, const std::string& text = {}) {
    tw.world().postMessage("AndroidCallBack", op, text);
    tw.frames(1);
  }

  testing_support::TestWorld tw;
  // Not owned: it points at the instance GetInstance returned for tw's world. A test that makes
  // another TestWorld has to fetch that world's own GamePay.
  GamePay* pay = nullptr;
};

TEST_F(GamePayTest, OneBridgeThatOutlivesTheScene) {
  EXPECT_EQ(&GamePay::GetInstance(tw.world()), pay);
  engine::Object* root = tw.world().findRoot("AndroidCallBack");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(tw.world().isPersistent(*root));
  // Anything holding a reference to the bridge relies on this: clearing the scene must neither
  // destroy the object nor make the next GetInstance build a second one.
  tw.world().clearScene();
  EXPECT_EQ(tw.world().findRoot("AndroidCallBack"), root);
  EXPECT_EQ(&GamePay::GetInstance(tw.world()), pay);
}

TEST_F(GamePayTest, StartShowsTheBannerOnlyWhenItIsDownAndAsksForThePhotoFolder) {
  for (bool bannerUp : {true, false}) {
    // The fixture's bridge has already started in SetUp, so each banner state needs a new world
    // whose first frame has not run yet.
    testing_support::TestWorld w;
    GamePay& p = GamePay::GetInstance(w.world());
    bool flag = bannerUp;
    p.hooks.isBannerAD = [&] { return flag; };
    // Writing the flag back lets the last check see that the bridge reported the banner as up
    // after showing it. With bannerUp true the flag simply has to stay true.
    p.hooks.setBannerAD = [&](bool v) { flag = v; };
    w.frames(1);
    std::vector<HostCall> expected;
    if (!bannerUp) expected.push_back({"showBannerAD", {}});
    expected.push_back({"GetCapturePathe", {}});
    EXPECT_EQ(w.host().takeCalls(), expected) << "banner up: " << bannerUp;
    EXPECT_TRUE(flag);
  }
}

TEST_F(GamePayTest, EveryRequestCallsItsHostMethod) {
  struct Case {
    std::function<void()> request;
    std::vector<HostCall> calls;
  };
  // No hooks are set, so these requests must reach the host without any. The advert and video
  // requests also send an event, whose second argument is empty because no price belongs to it.
  std::vector<Case> cases{
      {[&] { pay->MyShowToast(); }, {{"showBannerAD", {}}}},
      {[&] { pay->HideBannerAD(); }, {{"hideBannerAD", {}}}},
      {[&] { pay->MyShowDialog(); }, {{"ShowAdInterstitial", {"1"}}, {"trackEvent", {"tok_inter", ""}}}},
      {[&] { pay->GetADTwo(); },
       {{"showSuccessAdBegin", {}}, {"showSuccessAdEnd", {}}, {"trackEvent", {"tok_inter", ""}}}},
      {[&] { pay->IsHaveVideo("1"); }, {{"IsHaveVideo", {"1"}}}},
      {[&] { pay->PlayVideo(); }, {{"PlayVideo", {}}, {"trackEvent", {"tok_video", ""}}}},
      {[&] { pay->PlayVideoSuspend(); }, {{"playRewardVideo", {}}, {"trackEvent", {"tok_video", ""}}}},
      {[&] { pay->IsNativeLoaded(); }, {{"IsNativeShow", {}}}},
      {[&] { pay->ShowNativeAD(); }, {{"showNativeAd", {}}}},
      {[&] { pay->HideNativeAD(); }, {{"hideNativeAd", {}}}},
      {[&] { pay->MoreGame(); }, {{"More", {}}}},
      {[&] { pay->ShowOffer(); }, {{"showOffer", {}}}},
      {[&] { pay->RateGame(); }, {{"comment", {}}}},
      {[&] { pay->ReturnGame(); }, {{"onBackPressed", {}}}},
      {[&] { pay->PayGoogle("com.lunavelt.meadowpurrs.free.item3"); },
       {{"PayGoogle", {"com.lunavelt.meadowpurrs.free.item3"}}}},
      {[&] { pay->queryPurchasesInApp(); }, {{"queryPurchasesInApp", {}}}},
      {[&] { pay->Share("/data/Screenshots//CatPhoto2.jpg"); }, {{"share", {"/data/Screenshots//CatPhoto2.jpg"}}}},
      {[&] { pay->GetPicturePath(); }, {{"GetCapturePathe", {}}}},
      {[&] { pay->SyncPhoto("/data/Screenshots//CatPhoto1.jpg"); },
       {{"flushCameraEnviroment", {"/data/Screenshots//CatPhoto1.jpg"}}}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    cases[i].request();
    // The whole list is compared, so an extra, missing or reordered call fails. takeCalls() also
    // empties the record, which keeps one request's calls out of the next comparison.
    EXPECT_EQ(tw.host().takeCalls(), cases[i].calls) << "request " << i;
  }
}

TEST_F(GamePayTest, EventsGoOutAsTheirTokensAndOnceOnlyEventsOnce) {
  pay->trackEvent("ad_inter_video", "1.99");
  pay->trackEvent("ad_inter_video");
  pay->trackEvent("rank_2");
  pay->trackEvent("rank_2");
  pay->trackEvent("not_in_the_table");
  // Five events give three calls: both videos go out, the second rank_2 is held back, and the
  // unknown name has no token to send.
  std::vector<HostCall> expected{
      {"trackEvent", {"tok_video", "1.99"}}, {"trackEvent", {"tok_video", ""}}, {"trackEvent", {"tok_rank2", ""}}};
  EXPECT_EQ(tw.host().takeCalls(), expected);
  // The saved key is the event's own name. Only the once-only event may leave one, since a key for
  // the others would be a stray entry in the saved game.
  EXPECT_EQ(tw.prefs().getInt("rank_2"), 1);
  EXPECT_FALSE(tw.prefs().hasKey("ad_inter_video"));
  EXPECT_FALSE(tw.prefs().hasKey("not_in_the_table"));

  // Sent once per installation: a later run that finds the key sends nothing.
  testing_support::TestWorld later;
  // This GamePay has never sent rank_2 itself, so it can only hold the event back by reading the
  // saved key.
  later.prefs().setInt("rank_2", 1);
  GamePay& p = GamePay::GetInstance(later.world());
  p.setEventTable({{"rank_2", 1, "tok_rank2"}});
  p.trackEvent("rank_2");
  EXPECT_FALSE(later.host().received("trackEvent"));
}

TEST_F(GamePayTest, TheEventTableComesFromTheContentAndAnEmptyOneSendsNothing) {
  testing_support::TestWorld w;
  // No table is set and no frame is run: the tokens must then come from the content, and the calls
  // the bridge makes at its start stay out of the record.
  GamePay& p = GamePay::GetInstance(w.world());
  auto table = mp::DataHelper::ReadEventTable(w.world().contentDir());
  ASSERT_TRUE(table && !table->empty());
  const mp::EventInfo& first = table->front();
  p.trackEvent(first.flag, "0.99");
  EXPECT_EQ(w.host().takeCalls(), (std::vector<HostCall>{{"trackEvent", {first.tokenid, "0.99"}}}));

  // Setting a table replaces the earlier one, so an empty table leaves no name with a token.
  p.setEventTable({});
  p.trackEvent(first.flag + "_again");
  p.trackEvent("ad_inter_inter");
  EXPECT_TRUE(w.host().takeCalls().empty());
}

TEST_F(GamePayTest, PurchasesCreditOnlyTheExactProductIds) {
  // syncs ends at 9: five gem packs, the discount twice and the gift twice. The repeated gift
  // still syncs although it pays nothing.
  int syncs = 0, discountPaid = 0, specialClosed = 0;
  pay->hooks.SyncAfterPurchase = [&] { ++syncs; };
  pay->hooks.DiscountPackPaid = [&] { ++discountPaid; };
  pay->hooks.CloseSpecialOff = [&] { ++specialClosed; };
  const std::string id = "com.lunavelt.meadowpurrs.free.item";

  // The balance starts at 10, not zero, so a purchase that overwrote it instead of adding to it
  // would fail at the first pack.
  int gems = 10;
  tw.prefs().setInt(mp::keys::kCoinMoney, gems);
  for (int n = 1; n <= 5; ++n) {
    message("paycallback", id + std::to_string(n));
    gems += mp::Res::ShopMoney(n).Stone;
    EXPECT_EQ(tw.prefs().getInt(mp::keys::kCoinMoney), gems) << "pack " << n;
  }
  // The fixture's table has rows for packs 1 and 5 only, so packs 2 to 4 send no event and the
  // first and last calls belong to those two.
  auto calls = tw.host().takeCalls();
  EXPECT_EQ(calls.front(), (HostCall{"trackEvent", {"tok_gems1", "0.99"}}));
  EXPECT_EQ(calls.back(), (HostCall{"trackEvent", {"tok_gems5", "19.99"}}));

  // The discount pays the money pack it sold; without the house, the gems of record 2.
  message("paycallback", id + "7");
  EXPECT_EQ(tw.prefs().getInt(mp::keys::kCoinMoney), gems) << "the discount's own hook pays";
  EXPECT_EQ(discountPaid, 1);
  EXPECT_EQ(tw.host().takeCalls(), (std::vector<HostCall>{{"trackEvent", {"tok_pack2", "0.99"}}}));
  // With the hook gone the same product id must still pay, this time straight into the saved gems.
  pay->hooks.DiscountPackPaid = nullptr;
  message("paycallback", id + "7");
  gems += mp::Res::Promotion(2).Number;
  EXPECT_EQ(tw.prefs().getInt(mp::keys::kCoinMoney), gems);
  tw.host().takeCalls();

  // Both amounts start above zero to prove that the gift adds: 5 + 1000 gives 1005 gold, and 1 + 5
  // gives 6 of item 11.
  tw.prefs().setInt(mp::keys::kCoinGolds, 5);
  tw.prefs().setInt("cat1_items_11", 1);
  message("paycallback", id + "8");
  EXPECT_EQ(tw.prefs().getInt(mp::keys::kCoinMoney), gems + 150);
  EXPECT_EQ(tw.prefs().getInt(mp::keys::kCoinGolds), 1005);
  EXPECT_EQ(tw.prefs().getInt("cat1_items_11"), 6);
  // This key is what marks the gift as paid; the second report below finds it set and leaves gems
  // and gold as they are.
  EXPECT_EQ(tw.prefs().getInt(mp::keys::kSpecialGift), 1);
  EXPECT_EQ(specialClosed, 1);
  // A store that reports the gift again pays nothing more.
  message("paycallback", id + "8");
  EXPECT_EQ(tw.prefs().getInt(mp::keys::kCoinMoney), gems + 150);
  EXPECT_EQ(tw.prefs().getInt(mp::keys::kCoinGolds), 1005);
  EXPECT_EQ(specialClosed, 1);
  EXPECT_EQ(syncs, 9);
  EXPECT_TRUE(tw.world().errors().empty());

  // Anything else changes nothing and is reported.
  auto before = tw.prefs().snapshot();
  tw.host().takeCalls();
  // Each entry is a near miss for a looser match: item11 begins like item1, the spaces would pass
  // after trimming, and the capitals would pass if case were ignored. Numbers 6, 9 and 0 have no
  // product at all.
  for (const std::string& bad :
       std::vector<std::string>{"anything1", id + "6", id + "9", id + "0", id + "11", id + "1 ", " " + id + "1", id, "",
                                std::string("com.lunavelt.meadowpurrs.free.item\0"
                                            "1",
                                            35),
                                "COM.LUNAVELT.MEADOWPURRS.FREE.ITEM1", "com.lunavelt.meadowpurrs.paid.item1"}) {
    // Cleared each time so that the count of one error below belongs to this id alone.
    tw.world().clearErrors();
    message("paycallback", bad);
    // Comparing the whole store catches a change to any saved key, not just to the gems.
    EXPECT_EQ(tw.prefs().snapshot(), before) << "credited for \"" << bad << "\"";
    ASSERT_EQ(tw.world().errors().size(), 1u) << bad;
    EXPECT_NE(tw.world().errors()[0].find("nothing was credited"), std::string::npos);
  }
  EXPECT_EQ(syncs, 9);
  EXPECT_TRUE(tw.host().takeCalls().empty());
}

TEST_F(GamePayTest, VideoOfferAndAdvertAnswersReachTheirHooks) {
  // The prefix names the hook that ran, so one comparison checks the order, the text passed on and
  // that each hook ran once.
  std::vector<std::string> seen;
  std::vector<std::pair<int, int>> boxes;
  pay->hooks.IsHaveVideoCallBack = [&](const std::string& s) { seen.push_back("video:" + s); };
  pay->hooks.IsNativeCallBack = [&](const std::string& s) { seen.push_back("native:" + s); };
  pay->hooks.PlayVideoCallBack = [&] { seen.push_back("double"); };
  pay->hooks.SyncPhotoCallback = [&](const std::string&) { seen.push_back("album"); };
  pay->hooks.PicturePath = [&](const std::string& s) { seen.push_back("path:" + s); };
  pay->hooks.Quit = [&] { seen.push_back("quit"); };
  pay->hooks.ShowGotGoldBox = [&](int count, int play) { boxes.push_back({count, play}); };

  message("IsHaveVideoCallBack", "1");
  message("IsNativeCallBack", "true");
  message("PlayVideoCallBack");
  message("SyncPhotoCallback");
  message("PicturePath", "/data/Screenshots/");
  message("appquit");
  EXPECT_EQ(seen,
            (std::vector<std::string>{"video:1", "native:true", "double", "album", "path:/data/Screenshots/", "quit"}));
  // The path is kept by the bridge as well as handed to the hook.
  EXPECT_EQ(pay->picturePath(), "/data/Screenshots/");

  // The offer wall pays a positive whole number of gold, and nothing for anything else.
  for (const char* text : {"25", "0", "-3", "abc", "12abc", "", "99999999999"}) message("OfferCallback", text);
  // Only "25" pays. "12abc" must not pass as 12, and 99999999999 is too large for a 32-bit int, so
  // it must be refused rather than wrapped or cut.
  EXPECT_EQ(boxes, (std::vector<std::pair<int, int>>{{25, 0}}));

  // The suspended video pays 10 gold one second later.
  boxes.clear();
  message("PlayVideoSuspendCallback");
  // The two waits bracket the delay: nothing yet after 0.9 seconds, paid by 1.1.
  tw.wait(0.9);
  EXPECT_TRUE(boxes.empty());
  tw.wait(0.2);
  EXPECT_EQ(boxes, (std::vector<std::pair<int, int>>{{10, 0}}));
}

TEST_F(GamePayTest, ShareAndRateAnswersPayOnce) {
  std::vector<int> boxes;
  pay->hooks.ShowGotGoldBox = [&](int count, int) { boxes.push_back(count); };
  message("ShareCallBack");
  message("ShareCallBack");  // a second answer while the first waits its second
  tw.wait(0.9);
  EXPECT_TRUE(boxes.empty());
  // The key may only appear together with the reward. Written as soon as the answer arrives, it
  // would lose the reward if the game closed during the wait.
  EXPECT_FALSE(tw.prefs().hasKey(mp::keys::kShareReward));
  tw.wait(0.2);
  // Two answers, one payment of 150. The first two are held to one by the wait; the third, sent
  // below, by the saved key.
  EXPECT_EQ(boxes, std::vector<int>{150});
  EXPECT_EQ(tw.prefs().getInt(mp::keys::kShareReward), 1);
  message("ShareCallBack");
  tw.wait(1.5);
  EXPECT_EQ(boxes, std::vector<int>{150});

  message("FaceBookCallBack");
  // The rating answer takes two seconds, not one: no key after 1.9, and the key by 2.1.
  tw.wait(1.9);
  EXPECT_FALSE(tw.prefs().hasKey(mp::keys::kRateReward));
  tw.wait(0.2);
  EXPECT_EQ(tw.prefs().getInt(mp::keys::kRateReward), 1);
  EXPECT_EQ(boxes, std::vector<int>{150});  // rating credits nothing
}

TEST_F(GamePayTest, AnswersWithoutTheirPartChangeNothing) {
  auto before = tw.prefs().snapshot();
  // No hook is set in this test. The text "7" would be a valid amount for the offer wall, so it is
  // the missing hook and not a bad number that stops the payment.
  for (const char* op : {"IsHaveVideoCallBack", "PlayVideoCallBack", "IsNativeCallBack", "SyncPhotoCallback", "appquit",
                         "OfferCallback"})
    message(op, "7");
  message("ShareCallBack");
  tw.wait(1.5);
  // The share reward could not be shown, so it is still owed to the next share.
  EXPECT_EQ(tw.prefs().snapshot(), before);
  // A missing hook counts as normal, so unlike an unknown product id it reports no error.
  EXPECT_TRUE(tw.world().errors().empty());
}

}  // namespace
