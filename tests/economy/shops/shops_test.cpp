// The shop's pages, locks and purchases, the pack lists and the store request, the item
// bars and the toolbar's slide, played in the house.
#include "economy/floating_labels.h"
#include "economy/house_fixture.h"
#include "economy/shops/item_bar.h"
#include "economy/shops/shop_food_item.h"
#include "economy/shops/shop_packs.h"
#include "engine/host/host_activity.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace {

using economy_test::House;

// Plays the shop, the item bars and the toolbar through the scene's own objects. Purchases are
// judged by the saved counters and balances, and the pages by which boxes, pictures and texts are
// on.
class Shop : public House {
 protected:
  // Set in the constructor, so it already holds when a test calls open().
  Shop() { giftBought = true; }
  // Slots are numbered from 1. The toy panel uses the same ShopFoodItem type as the food panel and
  // keeps its record in curtoy instead of curfood.
  mp::ShopFoodItem& slot(const char* panel, int i) {
    return tw->at(std::string("Canvas/Shopping/Right/") + panel + "/food_" + std::to_string(i))
        .require<mp::ShopFoodItem>();
  }
  std::string sprite(const std::string& path) { return tw->at(path).require<engine::Image>().sprite(); }
  // The food record keys the food page now offers.
  std::vector<int> offeredFoods() {
    // The box around a slot counts from 0 and the slot from 1, so food_1 sits with box0. A slot
    // whose box is hidden is left out, since it offers nothing.
    std::vector<int> keys;
    for (int i = 1; i <= 6; ++i)
      if (active("Canvas/Shopping/Right/Food/box" + std::to_string(i - 1))) keys.push_back(slot("Food", i).curfood);
    return keys;
  }
  engine::Object& foodBar() { return tw->at("Canvas/toolbar/foods/Viewport/Content"); }
  // An entry marked for destruction can still be among the children, so a rebuilt bar would
  // otherwise show old and new entries together. The pointers belong to the content object, so
  // they must be fetched again after each rebuild.
  std::vector<engine::Object*> liveEntries(engine::Object& content) {
    std::vector<engine::Object*> out;
    for (const auto& e : content.children())
      if (!e->destroyPending()) out.push_back(e.get());
    return out;
  }
};

TEST_F(Shop, TheFoodPagesOfferAllButTheLastTwoRecordsAndStopAtTheirEnds) {
  open();
  // Fourteen records less the last two leave twelve, which fill two pages of six. Another table
  // size would upset the lists expected below.
  ASSERT_EQ(mp::Res::FoodInfos.size(), 14u);
  root().GoToFoodShop();
  tw->frames(1);
  EXPECT_TRUE(active("Canvas/Shopping/Right/Food"));
  EXPECT_FALSE(active("Canvas/Shopping/Right/Gold"));
  EXPECT_EQ(offeredFoods(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // The picture names run opposite to the buttons: the left button shows turn/right and the right
  // one turn/left. The ending _e marks the arrow that has no further page.
  EXPECT_EQ(sprite("Canvas/Shopping/Right/Food/left"), "shop/turn/right_e");
  EXPECT_EQ(sprite("Canvas/Shopping/Right/Food/right"), "shop/turn/left");
  // The back arrow on the first page does nothing, not even a sound.
  const int clicks = played("ui_pop");
  root().ShopFoodLeft();
  EXPECT_EQ(root().ShopFoodPage(), 1);
  EXPECT_EQ(played("ui_pop"), clicks);

  tw->click("Canvas/Shopping/Right/Food/right");
  tw->frames(1);
  EXPECT_EQ(root().ShopFoodPage(), 2);
  EXPECT_EQ(offeredFoods(), (std::vector<int>{7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(sprite("Canvas/Shopping/Right/Food/left"), "shop/turn/right");
  EXPECT_EQ(sprite("Canvas/Shopping/Right/Food/right"), "shop/turn/left_e");
  // Called on the last page, so the page number has to stay at 2.
  root().ShopFoodRight();
  EXPECT_EQ(root().ShopFoodPage(), 2);
  EXPECT_EQ(mp::ShopsPart::foodPageCount(), 2);
  // Reopening starts on the first page again.
  root().GoToFoodShop();
  EXPECT_EQ(root().ShopFoodPage(), 1);
}

TEST_F(Shop, TheToyPagesOfferEveryToyAndClearTheSlotsPastTheLast) {
  open();
  const int toys = static_cast<int>(mp::Res::ToyInfos.size());
  ASSERT_EQ(toys, 9);
  root().GoToToyShop();
  // The second page begins with toy 7. Of nine toys, 7, 8 and 9 fill slots 1 to 3.
  root().ShopToyRight();
  tw->frames(1);
  EXPECT_TRUE(active("Canvas/Shopping/Right/Toy"));
  for (int i = 1; i <= 6; ++i) {
    // For slot 3 this is 9 <= 9 and for slot 4 it is 10 <= 9, so slots 4 to 6 must be hidden with
    // their record back at 0 and no buy button, or they would go on offering toys of the first
    // page.
    const bool offered = 6 + i <= toys;
    EXPECT_EQ(active("Canvas/Shopping/Right/Toy/box" + std::to_string(i - 1)), offered) << i;
    EXPECT_EQ(slot("Toy", i).curtoy, offered ? 6 + i : 0) << i;
    EXPECT_EQ(active("Canvas/Shopping/Right/Toy/food_" + std::to_string(i) + "/buy"), offered) << i;
  }
  EXPECT_EQ(mp::ShopsPart::toyPageCount(), 2);
}

TEST_F(Shop, ALockedFoodShowsItsLevelAndSellsNothingAtItsPrice) {
  open("English");
  // Plenty of gold, so an unchanged balance can only come from the lock and not from a lack of
  // money.
  prefs().setInt("cat1_coin_golds", 1000);
  root().GoToFoodShop();
  mp::ShopFoodItem& tuna = slot("Food", 5);  // chicken bites, from level 4
  ASSERT_EQ(mp::Res::Food(tuna.curfood).UnLocked, 4);
  EXPECT_TRUE(tuna.locked());
  EXPECT_EQ(text("Canvas/Shopping/Right/Food/food_5/lock/Text"), "Unlock at level 4");
  EXPECT_FALSE(active("Canvas/Shopping/Right/Food/food_5/buy/price"));
  tw->click("Canvas/Shopping/Right/Food/food_5/lock");
  tw->frames(1);
  EXPECT_EQ(gold(), 1000);
  // Not even a counter of zero may be written for a food that was not sold.
  EXPECT_FALSE(prefs().hasKey("cat1_items_18"));
  EXPECT_EQ(played("fx_pay"), 0) << "the unlock offer is not a payment";
  // An unlocked one shows its price instead.
  EXPECT_FALSE(slot("Food", 1).locked());
  EXPECT_EQ(text("Canvas/Shopping/Right/Food/food_1/buy/price"), "20");
}

// Each food is tried one coin or gem below its price and then exactly at it. The pairs are 19 and
// 20 gold for kibble, 29 and 30 gems for the feast, so a comparison that is off by one fails one
// of the two rows.
TEST_F(Shop, ABalanceTooSmallSpendsNothingAndTheExactPriceBuysOne) {
  struct Case {
    const char* what;
    int level, foodSlot, page, gold, gems;
    bool bought;
    int goldAfter, gemsAfter;
    const char* counter;
    const char* dialogRow;  // the TextHint row that offers to buy more, or none
  };
  // The feast rows use level 30 so that the lock plays no part, and hold 500 gold that must stay
  // untouched, which shows that the price is taken from the right purse.
  const Case cases[] = {
      {"kibble, one coin short", 1, 1, 1, 19, 10, false, 19, 10, "cat1_items_10", "TextHint/TextHint/BuyGold"},
      {"kibble, exactly paid", 1, 1, 1, 20, 10, true, 0, 10, "cat1_items_10", nullptr},
      {"seafood feast, one gem short", 30, 6, 2, 500, 29, false, 500, 29, "cat1_items_21",
       "TextHint/TextHint/BuyStone"},
      {"seafood feast, exactly paid", 30, 6, 2, 500, 30, true, 500, 0, "cat1_items_21", nullptr},
  };
  for (const auto& c : cases) {
    open();
    // The level is saved before the scene is loaded again, so the house starts at that level; the
    // balances are written after the load, just before the shop opens.
    prefs().setInt("cat1_property_level", c.level);
    tw->loadScene("playball");
    addMissingPieces();
    prefs().setInt("cat1_coin_golds", c.gold);
    prefs().setInt("cat1_coin_money", c.gems);
    tw->frames(1);
    root().GoToFoodShop();
    if (c.page == 2) root().ShopFoodRight();
    tw->click("Canvas/Shopping/Right/Food/food_" + std::to_string(c.foodSlot) + "/buy");
    tw->frames(1);
    EXPECT_EQ(gold(), c.goldAfter) << c.what;
    EXPECT_EQ(gems(), c.gemsAfter) << c.what;
    EXPECT_EQ(prefs().getInt(c.counter), c.bought ? 1 : 0) << c.what;
    // The payment sound plays once for a refused purchase as well, so it cannot be used to tell
    // whether the food was sold.
    EXPECT_EQ(played("fx_pay"), 1) << c.what;
    if (c.dialogRow) {
      EXPECT_TRUE(active(std::string("Canvas/") + c.dialogRow)) << c.what;
    }
    // A picture is put in the trolley for a sale only; a refused purchase leaves it empty.
    engine::Object& trolley = tw->at("Canvas/Shopping/Right/Food/ShoppingTrolley");
    EXPECT_EQ(trolley.childCount(), c.bought ? 1u : 0u) << c.what;
    if (c.bought) {
      EXPECT_EQ(text("Canvas/MainUI/gold/Text"), std::to_string(c.goldAfter)) << c.what;
      // The bought picture lands in the trolley after a second, and goes when the shop closes.
      tw->wait(1.1);
      EXPECT_TRUE(engine::samePosition(trolley.child(0).localPosition(), glm::vec3(-846.0f, -268.0f, 0.0f)));
      root().Close_Magic();
      // A frame is given for the removed picture to leave the list of children.
      tw->frames(1);
      EXPECT_EQ(trolley.childCount(), 0u) << c.what;
    }
  }
}

TEST_F(Shop, TheGemPacksAskTheStoreForTheirProduct) {
  open();
  root().GoToStoneShop();
  tw->frames(1);
  engine::Object& list = tw->at("Canvas/Shopping/Right/Money/Scroll View/Viewport/Content");
  ASSERT_EQ(list.childCount(), 5u);
  // Children count from 0, so child 2 is the third pack.
  mp::Shop_Money& third = list.child(2).require<mp::Shop_Money>();
  EXPECT_EQ(third.pid, 3);
  EXPECT_EQ(third.moneys_pay->text(), "4.99");
  EXPECT_EQ(third.moneys_count->text(), "350");
  // The house runs in Chinese here, so the Chinese badge is on and the other one off; the first
  // pack carries none.
  EXPECT_TRUE(third.IsHotC->activeSelf());
  EXPECT_FALSE(third.IsHot->activeSelf());
  EXPECT_FALSE(list.child(0).require<mp::Shop_Money>().IsHotC->activeSelf());
  // Clears the calls made while the house and shop opened, so that a match below comes from this
  // click.
  tw->host().takeCalls();
  list.child(2).at("buy").require<engine::Button>().click();
  tw->frames(1);
  // The click may bring other host calls with it, so the loop looks for one that has both the
  // right method and exactly this product as its argument.
  bool asked = false;
  for (const auto& call : tw->host().takeCalls())
    asked |= call.method == "PayGoogle" && call.args == std::vector<std::string>{"com.lunavelt.meadowpurrs.free.item3"};
  EXPECT_TRUE(asked);
  EXPECT_EQ(gems(), 10) << "the gems come only with the store's answer";
  // The gold packs are listed once a run, however often the shop opens.
  root().Close_Magic();
  root().GoToGoldShop();
  // The count equals the table's size and the gem list still has five entries, so neither list is
  // filled a second time when the shop is opened again.
  EXPECT_EQ(tw->at("Canvas/Shopping/Right/Gold/Scroll View/Viewport/Content").childCount(),
            mp::Res::ShopGoldInfos.size());
  EXPECT_EQ(list.childCount(), 5u);
}

// Each tab has two pictures: Btn0 is on for the chosen tab and Btn1 for the other three. The ids
// count from 1 and the array from 0, hence i + 1. The extra background belongs to the pack pages,
// 2 and 3.
TEST_F(Shop, TheTabsShowTheChosenPanelAndThePackBackground) {
  open();
  const char* tabs[4] = {"Food", "Gold", "Money", "Toy"};
  for (int id = 1; id <= 4; ++id) {
    root().ChangeShopTT(id);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(tw->at(std::string("Canvas/Shopping/Right/") + tabs[i] + "_Btn0").activeSelf(), i + 1 == id) << id;
      EXPECT_EQ(tw->at(std::string("Canvas/Shopping/Right/") + tabs[i] + "_Btn1").activeSelf(), i + 1 != id) << id;
    }
    EXPECT_EQ(tw->at("Canvas/Shopping/Right/BG/Image").activeSelf(), id == 2 || id == 3) << id;
  }
}

TEST_F(Shop, TheFoodBarHoldsTheOwnedFoodsWithTheAddEntryLast) {
  open();
  root().GoToEatingRoom();
  tw->frames(1);
  auto entries = liveEntries(foodBar());
  ASSERT_EQ(entries.size(), 1u) << "a player who owns nothing sees only the add entry";
  EXPECT_TRUE(entries[0]->require<mp::FoodItem>().isadd);

  // Written out of order on purpose of the check: item 17 is food record 3 and item 10 is record
  // 1, yet kibble must come first, so the bar follows the records and not the order of the writes.
  prefs().setInt("cat1_items_17", 2);
  prefs().setInt("cat1_items_11", 0);  // a food used up stays off the bar
  prefs().setInt("cat1_items_10", 1);
  root().SyncFoodItems();
  tw->frames(1);
  // The bar was rebuilt by the sync, so the earlier pointers are no longer used.
  entries = liveEntries(foodBar());
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0]->require<mp::FoodItem>().cur_food, 1);  // kibble, record 1
  EXPECT_EQ(entries[1]->require<mp::FoodItem>().cur_food, 3);  // milk, record 3
  EXPECT_EQ(entries[1]->at("count").require<engine::Text>().text(), "2");
  EXPECT_TRUE(entries[2]->require<mp::FoodItem>().isadd);
  EXPECT_EQ(entries[2]->at("icon").require<engine::Image>().sprite(), "Props/add");
  // The entries stand side by side.
  EXPECT_LT(entries[0]->localPosition().x, entries[1]->localPosition().x);
  EXPECT_LT(entries[1]->localPosition().x, entries[2]->localPosition().x);

  // The add entry opens the food shop, but not while the kitten is busy: the tooltip says so.
  engine::Button& add = entries[2]->require<engine::Button>();
  // At 103 the kitten counts as busy and the click brings the tooltip; back at 0 the same button
  // opens the shop.
  cat().CatStateAnima = 103;
  add.click();
  tw->frames(1);
  EXPECT_FALSE(active("Canvas/Shopping"));
  EXPECT_FLOAT_EQ(mp::ToolTip::instance->mCanvasGroup->alpha, 1.0f);
  EXPECT_EQ(mp::ToolTip::instance->mText->text(), "小猫正忙着呢，等一会儿再带它去吧");
  cat().CatStateAnima = 0;
  add.click();
  tw->frames(1);
  EXPECT_TRUE(active("Canvas/Shopping/Right/Food"));
}

TEST_F(Shop, AToyWithNoneLeftOpensTheToyShopAndItsCloseKeepsTheMainPanelAway) {
  open();
  root().GoToPlayRoom();
  // Gives the move to the play room time to finish before the toy bar is read.
  tw->wait(1.5);
  engine::Object& toys = tw->at("Canvas/toolbar/plays/Viewport/Content");
  ASSERT_EQ(liveEntries(toys).size(), mp::Res::ToyInfos.size()) << "every toy has an entry, owned or not";
  EXPECT_EQ(prefs().getInt("cat1_items_53"), 0) << "the first showing creates the counter";
  EXPECT_EQ(text(toys.child(0).path() + "/count"), "0");
  // With a count of 0 the choice leads to the toy shop instead of a game.
  toys.child(0).require<mp::ToyItem>().SelectToy();
  tw->frames(1);
  EXPECT_TRUE(active("Canvas/Shopping/Right/Toy"));
  root().Close_Magic();
  tw->frames(1);
  EXPECT_FALSE(active("Canvas/Shopping"));
  // The shop was opened from the play room, so its close returns there and must not bring up the
  // main panel.
  EXPECT_FALSE(active("Canvas/MainUI"));
  // Bought toys show their counts when the shop closes.
  prefs().setInt("cat1_items_53", 3);
  // Refreshes the label of the entry already in the bar, as toys.child(0) is read again without a
  // new lookup of the bar.
  root().SyncToyCount();
  EXPECT_EQ(text(toys.child(0).path() + "/count"), "3");
}

// The bar moves between y = -350 and y = -1270. Which arrow is offered changes at the end of a
// slide, so that the button always matches the place where the bar rests.
TEST_F(Shop, TheToolbarSlidesDownAndBackUp) {
  open();
  engine::Object& bar = tw->at("Canvas/toolbar");
  tw->at("Canvas/toolbar").sendMessage("MoveDown");
  // 0.3 seconds falls within the slide and 0.3 + 0.4 = 0.7 after its end; the way back up is given
  // the same 0.7.
  tw->wait(0.3);
  EXPECT_FALSE(active("Canvas/toolbar/UpBtn")) << "the buttons change when the slide ends";
  tw->wait(0.4);
  EXPECT_FLOAT_EQ(bar.localPosition().y, -1270.0f);
  EXPECT_TRUE(tw->at("Canvas/toolbar/UpBtn").activeSelf());
  EXPECT_FALSE(tw->at("Canvas/toolbar/DownBtn").activeSelf());
  bar.sendMessage("MoveUp");
  tw->wait(0.7);
  EXPECT_FLOAT_EQ(bar.localPosition().y, -350.0f);
  EXPECT_FALSE(tw->at("Canvas/toolbar/UpBtn").activeSelf());
  EXPECT_TRUE(tw->at("Canvas/toolbar/DownBtn").activeSelf());
}

}  // namespace
