// The offers in the house: the discount's periods and packs, the special gift and the gem
// unlock, played through their panels with the mouse.
#include <gtest/gtest.h>

#include <string>

#include "core/config/res.h"
#include "core/saved_state/saved_keys.h"
#include "economy/house_fixture.h"
#include "economy/offers/discount.h"
#include "economy/offers/discount_period.h"
#include "engine/core/clock.h"
#include "engine/prefs/prefs_store.h"
#include "support/test_house.h"

namespace {

using economy_test::House;
using testing_support::TestHouse;
using testing_support::TestWorldOptions;

// Plays the timed discount, the one-time special gift and the gem unlock from the click to the
// changed save. Discount periods are tested by building houses at different local times on one
// shared store, while purchases run in a single house from the Offers fixture. Gem purchases are
// settled at the click; money purchases send a request to the host and pay only when the test
// posts the store's answer back. Tests that change the promotion table do so under a guard,
// because the table is shared by the whole process.
std::string textAt(TestHouse& h, const std::string& path) { return h.tw.at(path).require<engine::Text>().text(); }

// The tables are process-wide: a test that bends the promotions gets them back afterwards.
struct PromotionsGuard {
  // The tables are loaded before the copy is taken; otherwise an empty table could be saved and
  // later put back over the loaded one.
  PromotionsGuard() {
    mp::Res::LoadOnce(MP_SOURCE_DIR "/content");
    saved = mp::Res::PromotionInfos;
  }
  // Runs on every way out of a test, also when a failed ASSERT returns early.
  ~PromotionsGuard() { mp::Res::PromotionInfos = saved; }
  std::map<int, mp::PromotionInfo> saved;
};

// A house on a save that lives across visits, at a local time.
struct Visits {
  // Declared before the house, which holds a pointer to it: members are destroyed in reverse
  // order, so the house goes first.
  engine::MemoryPrefsStore store;
  std::unique_ptr<TestHouse> house;
  // Each call destroys the previous house, so a reference from an earlier visit is dead after the
  // next one; the store carries the progress over.
  TestHouse& visit(const std::string& localTime) {
    // Without the reset the old house would still be alive while the new one is built on the same
    // store.
    house.reset();
    TestWorldOptions o;
    o.prefs = &store;
    o.localTime = localTime;
    house = std::make_unique<TestHouse>(testing_support::SavedGame{}, o);
    return *house;
  }
  // Reads the store directly, so it works for whatever the last visit saved, without going through
  // the house.
  int pack(const mp::keys::SavedKey& key) { return store.getInt(key.name); }
};

TEST(DiscountPeriods, TheFirstPeriodOffersPacksOneAndTwoAndKeepsItsDealUntilItRunsOut) {
  Visits v;
  TestHouse& first = v.visit("2026-03-02 10:00:00");
  EXPECT_EQ(v.pack(mp::keys::kDiscountOne), 1);
  EXPECT_EQ(v.pack(mp::keys::kDiscountTwo), 2);
  EXPECT_EQ(textAt(first, "Canvas/Discount/Time"), "24:0:0");
  EXPECT_EQ(textAt(first, "Canvas/Discount/one/Gift/tag/Text"), "-" + mp::Res::Promotion(1).Gift);
  // Slightly more than three seconds, so the third tick has surely happened: 24:0:0 less three
  // seconds is 23:59:57.
  first.tw.wait(3.05);
  EXPECT_EQ(textAt(first, "Canvas/Discount/Time"), "23:59:57") << "the countdown runs a second at a time";

  // Reopened the same evening: the same deal, counting on.
  TestHouse& evening = v.visit("2026-03-02 21:30:00");
  EXPECT_EQ(v.pack(mp::keys::kDiscountOne), 1);
  EXPECT_EQ(v.pack(mp::keys::kDiscountTwo), 2);
  // From 10:00 to 21:30 is 11.5 hours, which leaves 12.5 of the 24.
  EXPECT_EQ(textAt(evening, "Canvas/Discount/Time"), "12:30:0");

  // Two and a half days on: a new pair from record 3 up, its start moved by whole days.
  TestHouse& later = v.visit("2026-03-04 22:00:00");
  const int a = v.pack(mp::keys::kDiscountOne), b = v.pack(mp::keys::kDiscountTwo);
  EXPECT_GE(a, 3);
  EXPECT_GE(b, 3);
  EXPECT_NE(a, b);
  // The start moves two whole days from 10:00 on March 2 to 10:00 on March 4, not to the time of
  // the visit; at 22:00 twelve hours are used and twelve remain.
  EXPECT_EQ(later.root().stampAt(mp::keys::kDiscountTime), engine::fromLocal(engine::DateTime{2026, 3, 4, 10, 0, 0}));
  EXPECT_EQ(textAt(later, "Canvas/Discount/Time"), "12:0:0") << "the hours to 10:00 of the next day";
  EXPECT_EQ(v.store.getInt(mp::keys::kDiscountOnePay.name), 0);
}

TEST(DiscountPeriods, AFullTableOfThreeRecordsOffersTheOneCandidateAlone) {
  // Comes before the visits, so the house is torn down before the full table returns.
  PromotionsGuard guard;
  // Keeps records 1 to 3. The first period takes 1 and 2, and later periods draw from 3 up, so one
  // candidate is left.
  mp::Res::PromotionInfos.erase(mp::Res::PromotionInfos.upper_bound(3), mp::Res::PromotionInfos.end());
  Visits v;
  v.visit("2026-03-02 10:00:00");
  // The visit is 25 hours after the first, one past the end of the period, which forces a new
  // draw.
  TestHouse& later = v.visit("2026-03-03 11:00:00");
  EXPECT_EQ(v.pack(mp::keys::kDiscountOne), 3);
  EXPECT_EQ(v.pack(mp::keys::kDiscountTwo), mp::kNoPack);
  EXPECT_TRUE(later.tw.at("Canvas/Discount/one").activeSelf());
  EXPECT_FALSE(later.tw.at("Canvas/Discount/two").activeSelf());
}

class Offers : public House {
 protected:
  // Needs an open house. It returns void because ASSERT_TRUE can only be used in such functions.
  void openDiscount() {
    tw->click("Canvas/MainUI/cointool/setting");
    tw->frames(1);
    ASSERT_TRUE(active("Canvas/Discount"));
  }
  // The test framework builds a new fixture for each test, so every test starts from the unchanged
  // promotions.
  PromotionsGuard promotions;
};

TEST_F(Offers, AGemPackCostsItsPriceCutToWholeGemsAndSellsOncePerPeriod) {
  // A fractional price shows the cut: the label keeps 29.9 while the purse pays 29, so 30 gems
  // leave 1.
  mp::Res::PromotionInfos[1].USAMoney = 29.9f;
  mp::Res::PromotionInfos[1].ItemId = 10;
  testing_support::SavedGame g;
  g.gems = 30;
  open(g);
  openDiscount();
  EXPECT_EQ(text("Canvas/Discount/one/Btn/Price"), "29.9");
  EXPECT_TRUE(active("Canvas/Discount/one/Btn/TypeStone"));
  EXPECT_FALSE(active("Canvas/Discount/one/Btn/TypeMoney"));
  // Read before the click, so the check measures the gain and does not depend on what the save
  // starts with.
  const int before = prefs().getInt(mp::keys::itemKey(10));
  tw->click("Canvas/Discount/one/Btn");
  EXPECT_EQ(gems(), 1);
  EXPECT_EQ(prefs().getInt(mp::keys::itemKey(10)), before + mp::Res::Promotion(1).Number);
  EXPECT_EQ(prefs().getInt(mp::keys::kDiscountOnePay.name), 1);
  EXPECT_TRUE(active("Canvas/Discount/one/Zhao"));
  EXPECT_EQ(text("Canvas/MainUI/money/Text"), "1");
  // Bought: the pack sells nothing more, not even a sound.
  prefs().setInt(mp::keys::kCoinMoney, 100);
  const int clicks = played("ui_pop");
  // Calls the handler directly, so the refusal has to come from the purchase itself and not from
  // the state of the button.
  root().object().require<mp::Discount>().clickDiscountOne();
  EXPECT_EQ(gems(), 100);
  EXPECT_EQ(played("ui_pop"), clicks);
}

TEST_F(Offers, TooFewGemsSpendNothingAndLeadToTheGemShop) {
  testing_support::SavedGame g;
  // One gem below the price, the closest balance that must still be refused.
  g.gems = mp::Res::Promotion(1).USAMoney - 1;
  open(g);
  prefs().setInt(mp::keys::kSpecialGift, 1);  // the gem shop opens without the gift
  openDiscount();
  // Comparing the whole save also catches a changed bought mark or item count, not just spent
  // gems. It is taken after the gift key is set, so that write does not count as a difference.
  auto before = prefs().snapshot();
  tw->click("Canvas/Discount/one/Btn");
  EXPECT_EQ(prefs().snapshot(), before);
  EXPECT_FALSE(active("Canvas/Discount"));
  EXPECT_TRUE(active("Canvas/Shopping/Right/Money"));
}

TEST_F(Offers, TheMoneyPackIsPaidWhenTheStoreConfirmsAndBothBoughtHideTheHighlight) {
  open();
  EXPECT_TRUE(active("Canvas/MainUI/cointool/setting/effect"));
  prefs().setInt(mp::keys::kCoinMoney, 100);
  openDiscount();
  // Drops the calls made while the house opened, so the first one read below belongs to this
  // purchase.
  tw->host().takeCalls();
  tw->click("Canvas/Discount/two/Btn");
  auto calls = tw->host().takeCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0], (engine::HostCall{"PayGoogle", {"com.lunavelt.meadowpurrs.free.item7"}}));
  EXPECT_EQ(gems(), 100) << "nothing is paid before the store confirms";
  // The answer carries the same product name as the request; that name decides which pack is paid.
  tw->world().postMessage("AndroidCallBack", "paycallback", "com.lunavelt.meadowpurrs.free.item7");
  tw->frames(1);
  EXPECT_EQ(gems(), 100 + mp::Res::Promotion(2).Number);
  EXPECT_EQ(prefs().getInt(mp::keys::kDiscountTwoPay.name), 1);
  EXPECT_TRUE(active("Canvas/Discount/two/Zhao"));
  EXPECT_TRUE(active("Canvas/MainUI/cointool/setting/effect")) << "pack one is still for sale";
  // A bought money pack asks the store for nothing more.
  tw->host().takeCalls();
  root().object().require<mp::Discount>().clickDiscountTwo();
  EXPECT_TRUE(tw->host().takeCalls().empty());
  // Pack one costs gems and is settled at the click, so both packs are now bought and the
  // highlight goes out.
  tw->click("Canvas/Discount/one/Btn");
  EXPECT_FALSE(active("Canvas/MainUI/cointool/setting/effect"));
}

TEST_F(Offers, TheSpecialGiftPaysOnceAndNeverOpensAgain) {
  open("English");
  prefs().setInt(mp::keys::kCoinGolds, 5);
  root().OpenSpecialOff();
  tw->frames(1);
  ASSERT_TRUE(active("Canvas/SpecialOffer/SpecialOffer"));
  EXPECT_TRUE(active("Canvas/SpecialOffer/SpecialOffer/EN"));
  EXPECT_FALSE(active("Canvas/SpecialOffer/SpecialOffer/CN"));
  tw->host().takeCalls();
  tw->click("Canvas/SpecialOffer/SpecialOffer/EN/btn");
  EXPECT_EQ(tw->host().takeCalls().at(0), (engine::HostCall{"PayGoogle", {"com.lunavelt.meadowpurrs.free.item8"}}));
  const int items = prefs().getInt(mp::keys::itemKey(11));
  tw->world().postMessage("AndroidCallBack", "paycallback", "com.lunavelt.meadowpurrs.free.item8");
  tw->frames(1);
  // The purse starts with 10 gems; the gold was set to 5 above.
  EXPECT_EQ(gems(), 10 + 150);
  EXPECT_EQ(gold(), 5 + 1000);
  EXPECT_EQ(prefs().getInt(mp::keys::itemKey(11)), items + 5);
  EXPECT_FALSE(active("Canvas/SpecialOffer"));
  // The panel is hidden at once but its object is removed later, so the test waits before looking
  // for it.
  tw->wait(2.1);
  EXPECT_EQ(tw->find("Canvas/SpecialOffer/SpecialOffer"), nullptr) << "the closed panel is destroyed";

  // Neither the shop, nor the prompt, nor a direct call brings it back.
  root().GoToFoodShop();
  // The prompt runs on a delay; 0.01 s and a few frames let it come due within the test.
  root().specialtime(0.01f);
  tw->frames(3);
  root().OpenSpecialOff();
  EXPECT_EQ(tw->find("Canvas/SpecialOffer/SpecialOffer"), nullptr);
  EXPECT_FALSE(root().FinishSpecialGiftShow());
}

// Stands in for the fitting room's receiver: it answers the SyncCloth message by counting, so a
// test can tell whether and how often the message came.
class FittingRoomStub : public engine::Component {
  MP_COMPONENT(FittingRoomStub)
 public:
  FittingRoomStub() {
    bind("SyncCloth", [this] { ++synced; });
  }
  int synced = 0;
};

TEST_F(Offers, ALockedFoodSellsOneUnitForATenthOfItsPriceInGems) {
  struct Case {
    const char* what;
    int gems;
    bool bought;
  };
  // The food costs 60 gold, and a tenth of that is 6 gems: 6 is just enough and leaves 0, while 5
  // is refused.
  for (const Case& c : {Case{"enough gems", 6, true}, Case{"one gem short", 5, false}}) {
    testing_support::SavedGame g;
    g.gems = c.gems;
    // Has to be set before open(), which reads it while the house is being built.
    giftBought = true;
    open(g);
    root().GoToFoodShop();
    tw->frames(1);
    tw->click("Canvas/Shopping/Right/Food/food_5/lock");  // level 4's chicken bites, 60 gold
    ASSERT_TRUE(active("Canvas/UnlockHint")) << c.what;
    EXPECT_EQ(text("Canvas/UnlockHint/Text"), "6");
    EXPECT_EQ(tw->at("Canvas/UnlockHint/icon").require<engine::Image>().sprite(), "Props/prop_18");
    auto before = prefs().snapshot();
    tw->click("Canvas/UnlockHint/btn");
    EXPECT_FALSE(active("Canvas/UnlockHint")) << c.what;
    if (!c.bought) {
      EXPECT_EQ(prefs().snapshot(), before) << c.what;
      EXPECT_TRUE(active("Canvas/TextHint/TextHint")) << "the lack-of-gems dialog";
      // The refused case ends here, as the checks below expect a paid unit.
      continue;
    }
    EXPECT_EQ(gems(), 0);
    EXPECT_EQ(root().Got_Prop_Buffer().back(), "18&1");
    ASSERT_TRUE(popup().isShowing());
    // The unit waits in the popup's buffer until it closes, so the item key must not exist yet;
    // CloseEffect then writes the 1.
    EXPECT_FALSE(prefs().hasKey(mp::keys::itemKey(18))) << "the popup pays when it closes";
    popup().CloseEffect();
    EXPECT_EQ(prefs().getInt(mp::keys::itemKey(18)), 1);
    EXPECT_TRUE(active("Canvas/Shopping/Right/Food/food_5/lock")) << "the level lock stays";
  }
}

TEST_F(Offers, ALockedPieceOfClothingIsOwnedAtOnce) {
  testing_support::SavedGame g;
  g.gems = 40;
  open(g);
  // Added before the purchase, so that the message has a receiver when the clothing is bought.
  auto& fitting = tw->at("Canvas/Fitting Room").add<FittingRoomStub>();
  // The arguments are the price of 30 gems, piece 7 and kind 2; the saved key takes the last two
  // the other way round, as clothKey(2, 7).
  root().BuyUnLockGoods(30, 7, 2);
  tw->click("Canvas/UnlockHint/btn");
  EXPECT_EQ(gems(), 10);
  // Unlike the food, clothing is written to the save by the click itself, with no popup to close
  // first.
  EXPECT_EQ(prefs().getInt(mp::keys::clothKey(2, 7)), 1);
  EXPECT_EQ(fitting.synced, 1);
  EXPECT_EQ(text("Canvas/MainUI/money/Text"), "10");
}

}  // namespace
