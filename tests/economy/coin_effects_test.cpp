// The coin flight to the gold counter, the floating labels and the refusal tooltip.
#include <vector>

#include "core/saved_state/saved_keys.h"
#include "economy/floating_labels.h"
#include "economy/gotgold.h"
#include "economy/house_fixture.h"

namespace {

using economy_test::House;

// Plays the coin flight, the floating labels and the tooltip in game time and reads their fields
// and the scene after each wait. Each test calls open() first, because tw is null until the house
// exists and the helpers look their objects up through it. Coins leave on a tap or on their own,
// the two labels of mp::GameEffect rise and fade separately, and the tooltip is reached through
// its static instance. Several waits stop just short of a change and then step just past it, which
// pins its moment from both sides.
class Coins : public House {
 protected:
  // Coins as the furniture rewards make them: under the living room's coin parent,
  // each rising a little from where it appears.
  std::vector<mp::gotgold*> spawn(int count) {
    engine::Object& parent = tw->at("MainGame/AllGameObject/living_room/showgold");
    std::vector<mp::gotgold*> coins;
    for (int i = 0; i < count; ++i) {
      engine::Object& coin = world().resources().instantiate("jinbi", &parent);
      coin.setName("jinbi");
      auto& g = coin.require<mp::gotgold>();
      // Coin i stands at x = -2 + i, so five coins span -2 to 2 without overlapping positions; the
      // hover point lies at y = 1.5.
      glm::vec3 at(-2.0f + i * 1.0f, 1.0f, 0.0f);
      g.ShowGold(at, at + glm::vec3(0.0f, 0.5f, 0.0f));
      coins.push_back(&g);
    }
    return coins;
  }
  // Counts the children of the parent spawn() uses, so zero means the coin objects are gone, not
  // merely hidden.
  size_t coinsLeft() { return tw->at("MainGame/AllGameObject/living_room/showgold").childCount(); }
};

TEST_F(Coins, OneTapSendsEveryWaitingCoinToTheCounter) {
  open();
  prefs().setInt(mp::keys::kCoinGolds, 40);  // paid by the furniture before the coins start
  auto coins = spawn(5);
  tw->frames(30);
  for (auto* c : coins) EXPECT_FALSE(c->istouched);
  // All five coins carry this name and only one tap is made, so the flags below show the
  // collection spreading to the rest.
  tw->tap("jinbi");
  tw->frames(1);
  for (auto* c : coins) {
    EXPECT_TRUE(c->istouched);
    EXPECT_TRUE(c->isgotgoldmid);
    // This flag is true while a coin waits and false once it is collected; the next test reads it
    // in the waiting state.
    EXPECT_FALSE(c->isgotgold);
  }
  EXPECT_TRUE(active("Canvas/MainUI/gold/effect"));
  EXPECT_EQ(tw->at("Canvas/MainUI/gold/Image").require<engine::Animator>().currentStateName(), "scaleturn");
  EXPECT_EQ(text("Canvas/MainUI/gold/Text"), "0") << "the label waits for a coin to land";
  tw->wait(0.7);
  EXPECT_EQ(played("fx_coin"), 0);
  tw->wait(0.2);
  EXPECT_EQ(played("fx_coin"), 5) << "each coin jingles 0.8 s after it is collected";
  tw->wait(3.1);
  EXPECT_EQ(coinsLeft(), 0u);
  EXPECT_EQ(text("Canvas/MainUI/gold/Text"), "40");
  EXPECT_FALSE(active("Canvas/MainUI/gold/effect"));
  EXPECT_EQ(gold(), 40) << "the flight pays nothing itself";
}

TEST_F(Coins, UntouchedCoinsGoByThemselvesAfterThreeSeconds) {
  open();
  auto coins = spawn(3);
  tw->wait(2.9);
  for (auto* c : coins) {
    EXPECT_FALSE(c->istouched);
    EXPECT_TRUE(c->isgotgold);
  }
  tw->wait(0.2);
  for (auto* c : coins) {
    EXPECT_TRUE(c->istouched);
    EXPECT_TRUE(c->isgotgoldmid);
  }
  tw->wait(4.0);
  EXPECT_EQ(coinsLeft(), 0u);
}

TEST_F(Coins, AWaitingCoinHoversUpToItsPointAndSpins) {
  open();
  auto coins = spawn(1);
  engine::Object& coin = coins[0]->object();
  const glm::quat before = coin.localRotation();
  tw->frames(3);
  EXPECT_NEAR(coin.position().y, 1.0f + 3 * 0.06f, 1e-4f);
  EXPECT_FALSE(engine::sameRotation(coin.localRotation(), before));
  tw->frames(20);
  // Nine steps of 0.06 would reach 1.54, so the tight tolerance shows that the rise is cut off at
  // the hover point.
  EXPECT_NEAR(coin.position().y, 1.5f, 1e-5f);
  EXPECT_FALSE(coin.at("tuowei").activeSelf()) << "the trail goes out once the coin hovers";
}

class Labels : public House {
 protected:
  // The returned component belongs to the world, so the reference must not outlive the house.
  mp::GameEffect& effect() {
    engine::Object& o = world().resources().instantiate("Economy/GameEffect", &tw->at("Canvas"));
    tw->frames(1);
    return o.require<mp::GameEffect>();
  }
};

TEST_F(Labels, ATimePenaltyFloatsUpAsMinusOneMore) {
  open();
  auto& fx = effect();
  EXPECT_FLOAT_EQ(fx.TextCanvasGroup->alpha, 0.0f);
  // The label adds one to the penalty: 2 is shown as -3 and 1.5 as -2.5.
  fx.ReduceTime(2);
  EXPECT_EQ(fx.TimeText->text(), "-3");
  EXPECT_FLOAT_EQ(fx.TextCanvasGroup->alpha, 1.0f);
  tw->wait(0.5);
  float y = fx.TextRect->rect().anchoredPosition.y;
  EXPECT_GT(y, fx.PosY);
  EXPECT_LT(y, fx.PosY + 65);
  tw->wait(0.6);
  EXPECT_FLOAT_EQ(fx.TextRect->rect().anchoredPosition.y, fx.PosY + 65);
  EXPECT_FLOAT_EQ(fx.TextCanvasGroup->alpha, 0.0f) << "both labels vanish once the fade ends";

  // A new penalty starts again from the rest height.
  fx.ReduceTime(1.5f);
  EXPECT_EQ(fx.TimeText->text(), "-2.5");
  EXPECT_FLOAT_EQ(fx.TextRect->rect().anchoredPosition.y, fx.PosY);
}

TEST_F(Labels, ACoinGainFloatsItsOwnLabel) {
  open();
  auto& fx = effect();
  fx.AddCoin(5);
  EXPECT_EQ(fx.CoinText->text(), "+5");
  EXPECT_FLOAT_EQ(fx.CoinCanvasGroup->alpha, 1.0f);
  EXPECT_FLOAT_EQ(fx.TextCanvasGroup->alpha, 0.0f);
  tw->wait(0.5);
  fx.AddCoin(10);  // takes over from the one still floating
  EXPECT_EQ(fx.CoinText->text(), "+10");
  EXPECT_FLOAT_EQ(fx.CoinRect->rect().anchoredPosition.y, fx.PosY);
  // Timed from the second gain: the restarted label needs its whole second again.
  tw->wait(1.1);
  EXPECT_FLOAT_EQ(fx.CoinCanvasGroup->alpha, 0.0f);
}

struct TipCase {
  const char* language;
  mp::RefuseType type;
  const char* text;
};

// House already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Tooltip : public House, public ::testing::WithParamInterface<TipCase> {};

TEST_P(Tooltip, SaysWhyAndFadesAfterASecond) {
  const TipCase& c = GetParam();
  open(c.language);
  ASSERT_NE(mp::ToolTip::instance, nullptr);
  mp::ToolTip& tip = *mp::ToolTip::instance;
  EXPECT_FLOAT_EQ(tip.mCanvasGroup->alpha, 0.0f);
  tip.ShowToolTip(c.type);
  EXPECT_EQ(tip.mText->text(), c.text);
  tw->wait(0.9);
  EXPECT_FLOAT_EQ(tip.mCanvasGroup->alpha, 1.0f);
  tw->wait(1.0);
  EXPECT_GT(tip.mCanvasGroup->alpha, 0.0f);
  EXPECT_LT(tip.mCanvasGroup->alpha, 1.0f);
  tw->wait(0.7);
  EXPECT_FLOAT_EQ(tip.mCanvasGroup->alpha, 0.0f);
  // An unknown reason shows the tip again with the old words.
  tip.ShowToolTip(static_cast<mp::RefuseType>(42));
  EXPECT_EQ(tip.mText->text(), c.text);
  EXPECT_FLOAT_EQ(tip.mCanvasGroup->alpha, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Tooltip,
                         ::testing::Values(TipCase{"Chinese", mp::RefuseType::NoEatFullToPlay,
                                                   "饥饿值低于20%，不能去游乐场玩耍，带小猫去吃饭吧"},
                                           TipCase{"English", mp::RefuseType::NoSleepFullToMiniGame,
                                                   "Kitten is too sleepy to play mini games. Take it to go to bed."}),
                         [](const ::testing::TestParamInfo<TipCase>& info) {
                           // The language becomes the test's name suffix, which must be unique and
                           // alphanumeric; a second case in one language needs another name.
                           return std::string(info.param.language);
                         });

}  // namespace
