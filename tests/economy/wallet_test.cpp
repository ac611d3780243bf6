// Balances, credits, the lack-of-money dialog and the gold-for-gems exchange in the house.
#include "core/saved_state/saved_keys.h"
#include "economy/gold_exchange.h"
#include "economy/house_fixture.h"
#include "economy/text_hint.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_layout.h"

namespace {

using economy_test::House;

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class Wallet : public House {};

TEST_F(Wallet, TheSceneCarriesEveryWalletPiece) {
  open();
  // The counter's pulse is the Animator of content/animators/gold_counter.json on
  // "Canvas/MainUI/gold/Image".
  EXPECT_EQ(missing, "") << "the house scene lacks these pieces";
}

TEST_F(Wallet, TheBalancesShowEverywhereAtStart) {
  testing_support::SavedGame game;
  game.gold = 1234;
  game.gems = 56;
  open(game);
  // These labels show the same number in different panels, so each is read separately.
  for (const char* path :
       {"Canvas/MainUI/gold/Text", "Canvas/Shopping/Left/GoldTittle/Text", "Canvas/MagicCat/gold/Text"})
    EXPECT_EQ(text(path), "1234") << path;
  for (const char* path : {"Canvas/MainUI/money/Text", "Canvas/Shopping/Left/MoneyTittle/Text"})
    EXPECT_EQ(text(path), "56") << path;
}

TEST_F(Wallet, GotPropsCreditsWithoutRedrawingUntilSyncCoins) {
  open();
  struct Case {
    int item, count;
    int gold, gems;
    const char* counter;
    int counted;
  };
  // The rows run in order on one house, so the expected values add up. Gold goes 50, 50, 50, 50,
  // 75; gems start at 10 and reach 15 with the second row; item 10 counts 3, then 5.
  const Case cases[] = {
      {1, 50, 50, 10, "cat1_items_1", 50}, {2, 5, 50, 15, "cat1_items_2", 5},   {10, 3, 50, 15, "cat1_items_10", 3},
      {10, 2, 50, 15, "cat1_items_10", 5}, {1, 25, 75, 15, "cat1_items_1", 75},
  };
  for (const auto& c : cases) {
    root().GotProps(c.item, c.count);
    EXPECT_EQ(gold(), c.gold) << c.item;
    EXPECT_EQ(gems(), c.gems) << c.item;
    EXPECT_EQ(prefs().getInt(c.counter), c.counted) << c.item;
    EXPECT_EQ(root().ShowProp(c.item), c.counted) << c.item;
  }
  // The labels still show the values from the opening, although the saved balances are already 75
  // and 15.
  EXPECT_EQ(text("Canvas/MainUI/gold/Text"), "0");
  EXPECT_EQ(text("Canvas/MainUI/money/Text"), "10");
  root().SyncCoins();
  EXPECT_EQ(text("Canvas/MainUI/gold/Text"), "75");
  EXPECT_EQ(text("Canvas/MainUI/money/Text"), "15");
  // A food never owned: the toy bar gives every toy its counter when it shows it.
  EXPECT_EQ(root().ShowProp(13), 0);
  EXPECT_FALSE(prefs().hasKey("cat1_items_13"));
}

// One notice to check: the language, the call that opens it, the expected text, the one button row
// that must show, the caption button in that row and the height of the text.
struct NoticeCase {
  const char* language;
  void (mp::WalletPart::*opener)();  // an operation of the wallet part
  const char* text;
  const char* group;
  const char* button;
  // In canvas units above the dialog's middle, not in screen pixels.
  float textY;
};

class LackOfMoney : public House, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(LackOfMoney, OpensTheDialogWithItsTextAndOneButtonRow) {
  const NoticeCase& c = GetParam();
  open(c.language);
  EXPECT_FALSE(active("Canvas/TextHint"));
  (root().*c.opener)();
  EXPECT_TRUE(active("Canvas/TextHint"));
  EXPECT_EQ(text("Canvas/TextHint/TextHint/boxtext"), c.text);
  EXPECT_FLOAT_EQ(tw->at("Canvas/TextHint/TextHint/boxtext").localPosition().y, c.textY);
  // That far above the dialog's middle on the screen, not on top of a place laid out elsewhere.
  const glm::vec2 middle = engine::screenPosition(tw->at("Canvas/TextHint/TextHint"));
  const glm::vec2 at = engine::screenPosition(tw->at("Canvas/TextHint/TextHint/boxtext"));
  const float scale = engine::canvasScaleFactor(tw->at("Canvas/TextHint/TextHint"));
  // Dividing by the canvas scale turns screen pixels back into canvas units: 48 pixels at a scale
  // of 2 give 24. The absolute value makes the check independent of which way the screen's y axis
  // runs.
  EXPECT_NEAR(std::abs(at.y - middle.y) / scale, c.textY, 0.01f);
  EXPECT_NEAR(at.x, middle.x, 0.01f);
  // Exactly the row of this case may be on. A row left over from another notice would offer the
  // wrong buttons.
  for (const char* group : {"OKBtn", "BuyGold", "PlayVideo", "BuyStone"})
    EXPECT_EQ(tw->at(std::string("Canvas/TextHint/TextHint/") + group).activeSelf(), std::string(group) == c.group)
        << group;
  const std::string row = std::string("Canvas/TextHint/TextHint/") + c.group + "/";
  EXPECT_TRUE(active(row + c.button));
  // Every row offers the caption of the player's language only.
  const std::string other = std::string(c.button).ends_with("_e")
                                ? std::string(c.button).substr(0, strlen(c.button) - 2)
                                : std::string(c.button) + "_e";
  // The counterpart is found through the suffix: "OKBtn_e" gives "OKBtn", and "BuyGoldBtn" gives
  // "BuyGoldBtn_e".
  EXPECT_FALSE(active(row + other));
}

INSTANTIATE_TEST_SUITE_P(
    EachOpener, LackOfMoney,
    ::testing::Values(
        NoticeCase{"Chinese", &mp::WalletPart::GoldLess, "你的金币不足，是否购买？", "BuyGold", "BuyGoldBtn", 24},
        NoticeCase{"English", &mp::WalletPart::GoldLess, "Not enough coins.  Do you want  to buy?", "BuyGold",
                   "BuyGoldBtn_e", 24},
        NoticeCase{"Chinese", &mp::WalletPart::StoneLess, "你的钻石不足，是否购买？", "BuyStone", "BuyStoneBtn", 24},
        NoticeCase{"English", &mp::WalletPart::StoneLess, "Not enough stones.  Do you want  to buy?", "BuyStone",
                   "BuyStoneBtn_e", 24},
        NoticeCase{"Chinese", &mp::WalletPart::PlayVideoLess, "视频暂时无法观看。请稍候再试！", "PlayVideo", "OKBtn",
                   76},
        NoticeCase{"English", &mp::WalletPart::PlayVideoLess, "Reward Video is not available. Please wait a moment!",
                   "PlayVideo", "OKBtn_e", 76}),
    [](const ::testing::TestParamInfo<NoticeCase>& info) {
      // Builds names such as BuyGold_English. GoogleTest needs them unique within the suite, which
      // holds because each pair of row and language occurs once.
      return std::string(info.param.group) + "_" + info.param.language;
    });

TEST_F(Wallet, TheDialogIsMadeOnceAndItsButtonsCloseIt) {
  open();
  root().GoldLess();
  // Kept to prove below that the next opener uses this same object again.
  engine::Object* dialog = root().TextHintPerfab();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->path(), "Canvas/TextHint/TextHint");
  // glm takes w first, so this is the identity: the dialog stands unrotated.
  EXPECT_TRUE(engine::sameRotation(dialog->localRotation(), glm::quat(1, 0, 0, 0)));

  // Buying gold: the kitten is freed and the dialog goes.
  cat().CatStateAnima = 103;
  tw->click("Canvas/TextHint/TextHint/BuyGold/BuyGoldBtn");
  EXPECT_FALSE(active("Canvas/TextHint"));
  EXPECT_EQ(cat().CatStateAnima, 0);

  // Another kind of notice changes the existing dialog. The pointer is the same and the parent
  // still has one child.
  root().StoneLess();
  EXPECT_EQ(root().TextHintPerfab(), dialog);
  EXPECT_EQ(tw->at("Canvas/TextHint").childCount(), 1u);
  // Made busy again, so that the close button can be seen to leave the state as it is, unlike the
  // buy button above.
  cat().CatStateAnima = 103;
  tw->click("Canvas/TextHint/TextHint/BuyStone/Close");
  EXPECT_FALSE(active("Canvas/TextHint"));
  EXPECT_EQ(cat().CatStateAnima, 103) << "declining leaves the kitten alone";

  root().PlayVideoLess();
  tw->click("Canvas/TextHint/TextHint/PlayVideo/OKBtn");
  EXPECT_FALSE(active("Canvas/TextHint"));
  // Another layout with any text, as the photo notices use it.
  root().ShowTextHintNotice(mp::TextHintScript::kOk, "saved");
  EXPECT_EQ(text("Canvas/TextHint/TextHint/boxtext"), "saved");
  tw->click("Canvas/TextHint/TextHint/OKBtn/OKBtn");
  EXPECT_FALSE(active("Canvas/TextHint"));
}

// The dialog is kept by a handle: once it is destroyed the next opener makes a new one
// instead of reaching a dead object.
TEST_F(Wallet, ADestroyedDialogIsMadeAgain) {
  open();
  root().GoldLess();
  root().TextHintPerfab()->destroy();
  // Gives the destruction a frame to take effect before the handle is asked again.
  tw->frames(1);
  EXPECT_EQ(root().TextHintPerfab(), nullptr);
  root().StoneLess();
  ASSERT_NE(root().TextHintPerfab(), nullptr);
  EXPECT_EQ(tw->at("Canvas/TextHint").childCount(), 1u);
  EXPECT_TRUE(active("Canvas/TextHint/TextHint/BuyStone"));
  // The message is streamed only on failure, when the list has an entry, so front() is not called
  // on an empty list.
  EXPECT_TRUE(world().errors().empty()) << world().errors().front();
}

// The exchange, on a gold pack row like the shop's.
class Exchange : public House {
 protected:
  // Makes a row under the canvas and gives it the pack's id, which the payment call works from.
  // The world owns the object; the caller gets only a reference.
  mp::Shop_Gold& row(int pack) {
    engine::Object& o = world().createObject("gold_pack", &tw->at("Canvas"));
    auto& r = o.add<mp::Shop_Gold>();
    r.goldid = pack;
    return r;
  }
  mp::BuyItemHint& prompt() { return tw->at("Canvas/BuyItemHint").require<mp::BuyItemHint>(); }
};

TEST_F(Exchange, ExactlyTheNeededGemsBuyThePackAndLeaveNone) {
  open();
  const mp::ShopGoldInfo& pack = mp::Res::ShopGold(1);
  // Price and amount come from the shop table, so the test holds if the pack's numbers change. The
  // balance is set to the price exactly.
  prefs().setInt(mp::keys::kCoinMoney, pack.NeedStone);
  prefs().setInt(mp::keys::kCoinGolds, 7);
  row(1).GotGoldPay();
  ASSERT_TRUE(active("Canvas/BuyItemHint"));
  EXPECT_EQ(text("Canvas/BuyItemHint/Text"),
            "是否花费" + std::to_string(pack.NeedStone) + "钻石  购买" + std::to_string(pack.Gold) + "金币?");
  // The prompt remembers the pack between the question and the confirm button, which takes the
  // purchase from there.
  EXPECT_EQ(prompt().goldid, 1);
  // The house was opened without naming a language and shows the Chinese text, so the button
  // without the _e suffix is the one to press.
  EXPECT_TRUE(active("Canvas/BuyItemHint/btn"));
  EXPECT_FALSE(active("Canvas/BuyItemHint/btn_e"));
  tw->click("Canvas/BuyItemHint/btn");
  EXPECT_EQ(gems(), 0);
  EXPECT_EQ(gold(), 7 + pack.Gold);
  EXPECT_EQ(text("Canvas/MainUI/gold/Text"), std::to_string(7 + pack.Gold));
  EXPECT_EQ(text("Canvas/MainUI/money/Text"), "0");
  EXPECT_FALSE(active("Canvas/BuyItemHint"));
}

TEST_F(Exchange, OneGemShortOffersTheGemShopAndChangesNothing) {
  open("English");
  const mp::ShopGoldInfo& pack = mp::Res::ShopGold(2);
  prefs().setInt(mp::keys::kCoinMoney, pack.NeedStone - 1);
  row(2).GotGoldPay();
  EXPECT_EQ(text("Canvas/BuyItemHint/Text"), "Not enough gems. Do you want to buy more?");
  // With too few gems the prompt holds pack 0, so its button has nothing to buy: gems and gold
  // stay as they were.
  EXPECT_EQ(prompt().goldid, 0);
  EXPECT_TRUE(active("Canvas/BuyItemHint/btn_e"));
  EXPECT_FALSE(active("Canvas/BuyItemHint/btn"));
  tw->click("Canvas/BuyItemHint/btn_e");
  EXPECT_EQ(gems(), pack.NeedStone - 1);
  EXPECT_EQ(gold(), 0);
  EXPECT_FALSE(active("Canvas/BuyItemHint"));
}

TEST_F(Exchange, TheConfirmChecksTheGemsAgain) {
  open("English");
  const mp::ShopGoldInfo& pack = mp::Res::ShopGold(1);
  // Enough at the moment of asking, so the prompt really offers the purchase.
  prefs().setInt(mp::keys::kCoinMoney, pack.NeedStone);
  row(1).GotGoldPay();
  EXPECT_EQ(text("Canvas/BuyItemHint/Text"), "You still need " + std::to_string(pack.Gold) +
                                                 " coins  Do you want to use " + std::to_string(pack.NeedStone) +
                                                 " gems to buy?");
  // The gems went elsewhere while the prompt was open.
  prefs().setInt(mp::keys::kCoinMoney, pack.NeedStone - 1);
  tw->click("Canvas/BuyItemHint/btn_e");
  EXPECT_EQ(gems(), pack.NeedStone - 1);
  EXPECT_EQ(gold(), 0);
  EXPECT_FALSE(active("Canvas/BuyItemHint"));

  // The close button only closes.
  row(1).BuyGoldInShop(0);
  tw->click("Canvas/BuyItemHint/close");
  EXPECT_FALSE(active("Canvas/BuyItemHint"));
  EXPECT_EQ(gold(), 0);
}

}  // namespace
