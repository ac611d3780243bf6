// Opening and closing the reward popup, and the end of the tutorial that closing the
// tutorial's gift brings.
#include "economy/show_effect.h"

#include "cat/house_paths.h"
#include "core/config/res.h"
#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "core/start/app_cache.h"
#include "economy/economy_links.h"
#include "economy/economy_ops.h"
#include "economy/wallet_store.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "media/audio/sound_ids.h"
#include "media/game_pay.h"
#include "media/host_protocol.h"

namespace mp {

// Shows one popup at a time and holds its reward in curitemid, curcount and MoodCount until
// CloseEffect pays it. ShowEffects stores those values, numbers the popup in shown_ and fills
// either the item page or the level page; CloseEffect reads the same fields back, so the credit
// comes at closing and not at opening. The popup's objects are looked up on first use, which lets
// ShowEffects run before awake. Closing while the guide stands at step 13 also ends the tutorial
// and schedules the sign-in panel by name.
MP_REGISTER_COMPONENT(ShowEffect)

namespace {
constexpr int kGuideGiftStep = 13;
constexpr int kGuideOver = 50;
// A cat animation state, while kSignRewardPanel below is a panel number for ManagerUI. The two
// share the value 11 but are unrelated, so changing one must not change the other.
constexpr int kGiftBoxOpen = 11;
constexpr int kSignRewardPanel = 11;
constexpr double kAutoCloseSeconds = 4.0;
constexpr double kSignInDelaySeconds = 10.0;

// Sets an explicit size, because the same image serves the gold picture and the prop pictures,
// which differ in size. The rect is made first when the object has none, since the size is written
// into it.
void showSprite(engine::Image& image, const std::string& sprite, glm::vec2 size) {
  image.object().setActive(true);
  image.setSprite(sprite);
  if (!image.object().hasRect()) image.object().makeRect();
  image.object().rect().sizeDelta = size;
}

std::string propSprite(int id) { return "Props/prop_" + std::to_string(id); }

// An unlocked prop keeps the size its slot was laid out with.
void showProp(engine::Image& image, int id) {
  image.object().setActive(true);
  image.setSprite(propSprite(id));
}

}  // namespace

// Both operations are bound by name because invoke starts them later by that name: the automatic
// close of a level page and the delayed sign-in panel.
ShowEffect::ShowEffect() {
  // With an argument, the close applies to that popup alone. If popup 3 scheduled its close and
  // the player has since closed it and opened popup 4, the late call brings "3", shown_ is 4, and
  // nothing happens. An empty argument skips the check and closes whatever is showing.
  bindWithArgument(ops::kCloseEffect, [this](const std::string& shown) {
    // The level page's automatic close names the popup it was scheduled for.
    if (!shown.empty() && intArgument(*this, "CloseEffect", shown) != shown_) return;
    CloseEffect();
  });
  bind(ops::kWaitSignShow, [this] { WaitSignShow(); });
}

void ShowEffect::awake() {
  // Binding here attaches the close button even if no popup has been opened yet. The hook below
  // captures nothing and finds the house through GameRoot::inst at call time, so it holds no
  // pointer to this component.
  bindParts();
  // The host's rewards (a watched video, the offer wall, a share) come as gold popups.
  GamePay::GetInstance(world()).hooks.ShowGotGoldBox = [](int count, int playcount) {
    if (!GameRoot::inst) throw engine::EngineError("a gold reward arrived while no house is open");
    GameRoot::inst->ShowGotGoldBox(count, playcount);
  };
}

// Clears the hook set in awake, so a reward arriving after this component is gone does not reach
// it. Both lookups are checked because the bridge object or its GamePay may already be missing
// during teardown.
void ShowEffect::onDestroy() {
  if (auto* bridge = world().findRoot(host::kCallbackObject))
    if (auto* pay = bridge->get<GamePay>()) pay->hooks.ShowGotGoldBox = nullptr;
}

// Runs its lookups once. The guard also keeps the close button at one handler; a second pass would
// add another and run CloseEffect twice for each press.
void ShowEffect::bindParts() {
  if (bound_) return;
  engine::Object& popup = canvasRoot(world()).at("LevelUp");
  EffectsGameObject = &popup;
  effect_levelup = &popup.at("level_bg");
  ellect_gotitem = &popup.at("gotitem_bg");
  gotitem = &popup.at("gotitem_bg/gotitem").require<engine::Image>();
  GoldEffect = &popup.at("GoldEffect");
  ItemEffect = &popup.at("ItemEffect");
  engine::Object** decorations[] = {&effect1, &effect2, &effect3, &effect4, &effect5, &effect6, &effect7, &effect8};
  for (int i = 0; i < 8; ++i) *decorations[i] = &popup.at("effects/effect" + std::to_string(i + 1));
  catlevel = &popup.at("level_bg/catlevel").require<engine::Text>();
  gold_count = &popup.at("level_bg/gold_count").require<engine::Text>();
  rewardcount = &popup.at("gotitem_bg/rewardcount").require<engine::Text>();
  moodtext = &popup.at("gotitem_bg/moodtext").require<engine::Text>();
  prop_one = &popup.at("level_bg/prop_one").require<engine::Image>();
  prop_team1 = &popup.at("level_bg/prop_team1").require<engine::Image>();
  prop_team2 = &popup.at("level_bg/prop_team2").require<engine::Image>();
  UnLock_Btn = &popup.at("level_bg/cn/UnLock_Btn");
  UnLock_Btn_e = &popup.at("level_bg/en/UnLock_Btn_e");
  popup.at("close").require<engine::Button>().onClick.add([this] { CloseEffect(); });
  bound_ = true;
}

// False before bindParts has run, because the popup pointer is still null then.
bool ShowEffect::isShowing() const { return EffectsGameObject && EffectsGameObject->activeSelf(); }

// Replaces the pending reward with the new one. The fields are stored before the page is drawn,
// since showLevelPage reads curcount for its gold text. A type other than kItem or kLevelUp opens
// the popup without refreshing either page.
void ShowEffect::ShowEffects(int type, int itemid, int count, int moodcount) {
  bindParts();
  GameRoot& root = requireGameRoot(world());
  EffectsGameObject->setActive(true);
  // A new number for each opening makes any close scheduled for an earlier popup out of date.
  ++shown_;
  root.hideBanner();
  curitemid = itemid;
  curcount = count;
  effect_type = type;
  MoodCount = moodcount;
  // The bathroom and the living room are seen from further away.
  seteffectscale(root.roomid() == 0 || root.roomid() == 3 ? 1.0f : 1.5f);
  if (type == kItem)
    showItemPage(itemid, count, moodcount);
  else if (type == kLevelUp)
    showLevelPage();
}

// Switches between the gold and the prop look. Both titles are hidden for gold, and the level page
// is turned off because the two pages share one popup object.
void ShowEffect::showItemPage(int itemid, int count, int moodcount) {
  engine::Object& popup = *EffectsGameObject;
  const bool gold = itemid == kGoldItem;
  GoldEffect->setActive(gold);
  ItemEffect->setActive(!gold);
  if (gold)
    showSprite(*gotitem, "shop/goods/gold_2", {250.0f, 200.0f});
  else
    showSprite(*gotitem, propSprite(itemid), {350.0f, 350.0f});
  popup.at("gotitem_bg/cn/tittle").setActive(!gold);
  popup.at("gotitem_bg/en/tittle_en").setActive(!gold);
  effect_levelup->setActive(false);
  ellect_gotitem->setActive(true);
  playEconomySound(world(), sound::kReward);
  rewardcount->setText("x" + std::to_string(count));
  if (moodcount > 0) {
    const std::string n = std::to_string(moodcount);
    moodtext->setText(AppCache::isChinese(world()) ? "心情值增加 " + n + "  点"
                                                   : "Mood Index increased " + n + " points.");
  } else {
    // Clears the sentence a previous popup may have left in the same text.
    moodtext->setText("");
  }
}

// Takes the level from the saved keys and not from an argument, so the new level must be saved
// before the page is opened. The gold amount comes from curcount.
void ShowEffect::showLevelPage() {
  unlockitems.clear();
  GoldEffect->setActive(false);
  ItemEffect->setActive(true);
  // An earlier level page may have left props visible or the unlock buttons hidden, so both are
  // reset before this level's props are chosen.
  for (engine::Image* prop : {prop_one, prop_team1, prop_team2}) prop->object().setActive(false);
  UnLock_Btn->setActive(true);
  UnLock_Btn_e->setActive(true);
  effect_levelup->setActive(true);
  ellect_gotitem->setActive(false);
  const int level = world().prefs().getInt(keys::kPropertyLevel);
  catlevel->setText(std::to_string(level));
  gold_count->setText("+" + std::to_string(curcount));
  playEconomySound(world(), sound::kReward);
  // Collects the props whose unlock level equals the current one exactly. At level 5 a prop
  // unlocked at 4 is not announced again. One match fills the single slot, two matches fill the
  // pair.
  for (const auto& [id, prop] : Res::UnLockedPropInfos)
    if (id >= 1 && prop.UnLocked == level) unlockitems.push_back(prop.PropId);
  if (unlockitems.size() == 1) {
    showProp(*prop_one, unlockitems[0]);
  } else if (unlockitems.size() == 2) {
    showProp(*prop_team1, unlockitems[0]);
    showProp(*prop_team2, unlockitems[1]);
  } else {
    // Nothing to announce: the page thanks the player for a moment and goes by itself.
    UnLock_Btn->setActive(false);
    UnLock_Btn_e->setActive(false);
    // Passes the popup's own number, so the close four seconds later cannot end a different popup
    // opened in the meantime.
    invoke(ops::kCloseEffect, kAutoCloseSeconds, std::to_string(shown_));
  }
}

// Assigns the scale instead of multiplying it, so repeated openings do not make the decorations
// grow: 1.5 stays 1.5.
void ShowEffect::seteffectscale(float curscale) {
  bindParts();
  for (engine::Object* e : {effect1, effect2, effect3, effect4, effect5, effect6, effect7, effect8})
    e->localScale() = glm::vec3(curscale);
}

// Pays the stored reward. The order matters: the visibility check comes first, then the popup is
// hidden, then the payment is made.
void ShowEffect::CloseEffect() {
  bindParts();
  if (!isShowing()) return;
  GameRoot& root = requireGameRoot(world());
  playEconomySound(world(), sound::kButton);
  // Hidden before anything is paid, so a further close that arrives during the payment stops at
  // the check above.
  EffectsGameObject->setActive(false);
  const bool rateShowing = canvasRoot(world()).at("Rate").activeInHierarchy();
  // The banner comes back only if the rating window is not up, the room is not 4 and isLockAction
  // reports true.
  if (!rateShowing && root.roomid() != 4 && root.isLockAction()) root.showBanner();
  // On a level page this pays with the itemid the caller gave to ShowEffects, although the page
  // itself shows just the amount.
  root.GotProps(curitemid, curcount);
  if (MoodCount > 0) {
    // Passes the old and the new play value: with a value of 40 and a MoodCount of 5 the call gets
    // 40 and 45.
    root.value_change(root.Cat_Play_Value(), root.Cat_Play_Value() + MoodCount, 1);
    closeJigsaw(world());
  }
  if (effect_type == kItem) root.SyncFoodItems();
  root.SyncCoins();
  if (catStateAnima(root) == kGiftBoxOpen) closeTimeEffect(root);
  // The step moves from 13 to 50 inside this block, so a later popup's close does not enter it
  // again. The block removes the guide and the gift box, sets the five care values to 50 and turns
  // on the effects on the main screen and the game machines.
  if (root.getGuideStep() == kGuideGiftStep) {
    setCatStateAnima(root, 0);
    // Scheduled by name through the binding made in the constructor; the panel opens ten seconds
    // after the gift is closed.
    invoke(ops::kWaitSignShow, kSignInDelaySeconds);
    root.updateGuideStep(kGuideOver);
    root.specialtime(180);
    engine::Object& canvas = canvasRoot(world());
    engine::Object& game = mainGameRoot(world());
    canvas.at("Guides").setActive(false);
    game.at(paths::kGiftBoxModel).setActive(false);
    game.at(paths::kGiftBoxEffect).setActive(false);
    root.Cat_Play_Value(50);
    root.Cat_Eat_Value(50);
    root.Cat_Bathe_Value(50);
    root.Cat_Shit_Value(50);
    root.Cat_Sleep_Value(50);
    canvas.at("MainUI/cointool/setting/effect").setActive(true);
    game.at(paths::kGameMachinesEffect).setActive(true);
    root.SyncTaskPoint();
    root.SyncMagicPoint();
    root.DiscountOn();
  }
}

void ShowEffect::WaitSignShow() { requireGameRoot(world()).ManagerUI(kSignRewardPanel); }

}  // namespace mp
