// The magic lottery: the daily free draws, the deal of three different rewards of the
// kitten's level group, and taking the won reward once or twice.
#include "economy/lottery/lottery_part.h"

#include <algorithm>
#include <climits>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "cat/cat_controller.h"
#include "core/config/res.h"
#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "core/start/app_cache.h"
#include "economy/economy_ops.h"
#include "economy/lottery/magic_reward.h"
#include "economy/pending_rewards.h"
#include "economy/wallet_store.h"
#include "engine/core/clock.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/text.h"
#include "media/audio/audio_controller.h"
#include "media/audio/sound_ids.h"

namespace mp {

namespace {

constexpr int kLotteryPanel = 4;
constexpr const char* kCardTemplate = "prop_item_";
constexpr const char* kCardHolder = "MagicCat/rewards";
constexpr const char* kCountText = "MagicCat/CountText";
constexpr const char* kOpenEffect = "MagicCat/OpenEffect";
constexpr const char* kPoint = "MainUI/cointool/magic/point";
constexpr int kFreeDraws = 2;
constexpr double kDay = 24 * 3600;
constexpr double kShadeSeconds = 2.0;
constexpr float kDealSoundSeconds = 7.0f;

// The lottery group of a level: the little ones, the middle ones, the grown.
int lotteryGroup(int level) { return level <= 5 ? 1 : level <= 20 ? 2 : 3; }

}  // namespace

// Delayed calls find their method through these bindings: Open_Magic queues kWaitCloseMagicShade
// on GameRoot, so the binding has to exist before the panel first opens.
void LotteryPart::bindLotteryOperations() {
  GameRoot& r = root();
  r.bind(ops::kShow_Magic, [this] { Show_Magic(); });
  r.bind(ops::kWaitCloseMagicShade, [this] { WaitCloseMagicShade(); });
  r.bind(ops::kMagicOneReward, [this] { MagicOneReward(); });
  r.bind(ops::kMagicDoubleReward, [this] { MagicDoubleReward(); });
  r.bind(ops::kMagicCanPlayVideo, [this] { magicCanPlayVideo(); });
}

// Looks the three objects up once. Show_Magic, WaitCloseMagicShade and GotPropClose use the
// pointers without a null test, so this must run before them.
void LotteryPart::bindLotteryScene() {
  GameRoot& r = root();
  magic_shade_ = &r.canvasAt("MagicCat/Shade");
  got_magic_btn_ = &r.canvasAt("MagicCat/Btn");
  magic_close_ = &r.canvasAt("MagicCat/Close");
}

void LotteryPart::Start_Magic() {
  GameRoot& r = root();
  engine::PrefsStore& prefs = r.world().prefs();
  // A 0 stands for an empty card slot. A deal that is already saved is left alone, so a restart
  // does not reroll the cards.
  if (!prefs.hasKey(keys::magicRewardKey(0)))
    for (int k = 0; k < kCards; ++k) prefs.setInt(keys::magicRewardKey(k), 0);
  // The saved stamp is itself a local midnight, so for the rest of the refill day the difference
  // is 0, and an ordinary day later it is 86400, which reaches kDay.
  const double midnight = GameRoot::LocalMidnight(r.now());
  if (!prefs.hasKey(keys::kMagicTime) || midnight - r.stampAt(keys::kMagicTime) >= kDay) {
    prefs.setString(keys::kMagicTime, std::to_string(GameRoot::DateTimeToStamp(midnight)));
    // The count is set, not added to, so free draws left from earlier days do not pile up.
    prefs.setInt(keys::kMagicCount, kFreeDraws);
  }
  SyncMagicPoint();
}

void LotteryPart::SyncMagicPoint() {
  root().canvasAt(kPoint).setActive(root().world().prefs().getInt(keys::kMagicCount) > 0);
}

void LotteryPart::Show_Magic() {
  GameRoot& r = root();
  if (r.refusedWhileBusy()) return;
  r.ManagerUI(kLotteryPanel);
  r.playSound(sound::kPanelOpen);
  magic_shade_->setActive(true);
  got_magic_btn_->setActive(false);
  magic_close_->setActive(true);
  r.CloseMainAll();
  Open_Magic();
  r.hideBanner();
}

// Deals first, then reads the free draws left for the text. It serves both the opening of the
// panel and the new deal after a take.
void LotteryPart::Open_Magic() {
  GameRoot& r = root();
  draw_magic_reward();
  const int count = r.world().prefs().getInt(keys::kMagicCount);
  engine::Object& text = r.canvasAt(kCountText);
  text.setActive(true);
  text.require<engine::Text>().setText(AppCache::isChinese(r.world())
                                           ? "今天可以免费抽奖" + std::to_string(count) + "次"
                                           : "Free prize drawing " + std::to_string(count) + " times for today");
  magic_shade_->setActive(true);
  // Lifts the shade two seconds after the deal. A card's draw puts the shade up again, and it then
  // stays until the take comes back through here.
  r.invoke(ops::kWaitCloseMagicShade, kShadeSeconds);
}

void LotteryPart::WaitCloseMagicShade() { magic_shade_->setActive(false); }

// Gives a pointer into the reward table, which the caller does not own. Both an empty slot (0) and
// a saved id without a record give null.
const RewardInfo* LotteryPart::magicReward(int k) const {
  const int rid = root().world().prefs().getInt(keys::magicRewardKey(k));
  const auto it = Res::RewardInfos.find(rid);
  return rid != 0 && it != Res::RewardInfos.end() ? &it->second : nullptr;
}

int LotteryPart::magicRewardCount(int k) const { return root().world().prefs().getInt(keys::magicRewardCountKey(k)); }

// Counts from slot 0 and stops at the first gap: slots holding a valid id, 0 and another valid id
// count as 1.
int LotteryPart::magicDealt() const {
  int n = 0;
  while (n < kCards && magicReward(n)) ++n;
  return n;
}

// Replaces the card objects but rolls new rewards just when no saved card is valid. Closing and
// reopening the panel therefore shows the same deal until GotPropClose empties the slots.
void LotteryPart::draw_magic_reward() {
  GameRoot& r = root();
  engine::PrefsStore& prefs = r.world().prefs();
  playGameSound(r.world(), sound::kLotteryDraw, kDealSoundSeconds);
  r.canvasAt(kOpenEffect).setActive(false);
  DelMagicRewards();
  if (prefs.getInt(keys::magicRewardKey(0)) != 0 && magicDealt() == 0)
    // A saved deal whose cards name no reward is dealt anew rather than shown empty.
    r.world().reportError("the saved lottery deal names no reward record (\"" + keys::magicRewardKey(0) + "\" is " +
                          std::to_string(prefs.getInt(keys::magicRewardKey(0))) + "); a new deal is drawn");
  if (magicDealt() == 0) {
    // Level 5 still draws from group 1, level 20 from group 2 and level 21 from group 3.
    const int group = lotteryGroup(r.cat_level());
    std::vector<const RewardInfo*> candidates;
    for (const auto& [rid, record] : Res::RewardInfos)
      if (record.RewardGroup == group) candidates.push_back(&record);
    for (int k = 0; k < kCards; ++k) {
      if (candidates.empty()) {
        // The tables owe three rewards to every group; the deal holds what there is.
        r.world().reportError("the lottery group " + std::to_string(group) + " has " + std::to_string(k) +
                              " reward records; a deal needs three");
        prefs.setInt(keys::magicRewardKey(k), 0);
        prefs.setInt(keys::magicRewardCountKey(k), 0);
        continue;
      }
      const size_t pick = static_cast<size_t>(r.world().random().range(0, static_cast<int>(candidates.size())));
      const RewardInfo& record = *candidates[pick];
      // The table's two bounds may come in either order. With 5 and 3 the roll is range(3, 6),
      // which gives 3, 4 or 5, since the upper end is exclusive.
      const int lowest = std::min(record.MiniReward, record.MaxReward);
      const int highest = std::max(record.MiniReward, record.MaxReward);
      // Adding 1 to INT_MAX would overflow, so that bound is passed as it is.
      const int amount = highest == INT_MAX ? r.world().random().range(lowest, highest)
                                            : r.world().random().range(lowest, highest + 1);
      prefs.setInt(keys::magicRewardKey(k), record.Rid);
      prefs.setInt(keys::magicRewardCountKey(k), amount);
      // The picked record leaves the pool, so one deal cannot hold the same record twice.
      candidates.erase(candidates.begin() + static_cast<long>(pick));
    }
  }
  engine::Object& holder = r.canvasAt(kCardHolder);
  for (int k = 0; k < magicDealt(); ++k) {
    engine::Object& card = r.world().resources().instantiate(kCardTemplate, &holder);
    // Named by their deal order, so each card has a path of its own.
    card.setName(kCardTemplate + std::to_string(k));
    card.localScale() = glm::vec3(1.0f);
    card.localRotation() = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    card.localPosition() = magicreward::dealtAt(k);
    // The card keeps k as its turnoverid, which ShowEatherMagic later uses to tell the tapped card
    // from the others.
    card.require<magicreward>().ShowMagicReward(*magicReward(k), k);
    magic_rewards_.emplace_back(card);
  }
}

// Here selectid is the index of the won reward and id the tapped card. With selectid 2, id 0 and
// three dealt, card 1 shows (2+1)%3 = 0 and card 2 shows (2+2)%3 = 1, so the won reward is not
// shown again.
void LotteryPart::ShowEatherMagic(int selectid, int id) {
  // At least 1, because the value is the divisor of the remainder below.
  const int dealt = std::max(magicDealt(), 1);
  int other = 0;
  for (const auto& card : magic_rewards_) {
    magicreward* c = card ? card->get<magicreward>() : nullptr;
    if (!c || c->turnoverid == id) continue;
    ++other;
    c->ShowMagicRewardNoGet((selectid + other) % dealt, id);
  }
}

void LotteryPart::DelMagicRewards() {
  for (const auto& card : magic_rewards_)
    if (card) card->destroy();
  magic_rewards_.clear();
}

// Pays the entry that the card's open_magic_reward left in the pending buffer. For a double take
// the count is added once more, so 30 becomes 60. Emptying the buffer afterwards keeps a second
// call from paying the same prize again.
void LotteryPart::takeMagicReward(int times) {
  GameRoot& r = root();
  std::vector<std::string>& pending = r.Got_Prop_Buffer();
  if (pending.empty()) return;
  const PendingReward won = parsePendingEntry(pending.front());
  int amount = won.count;
  for (int i = 1; i < times; ++i) amount = addClamped(amount, won.count);
  r.GotProps(won.itemid, amount);
  pending.clear();
  r.SyncCoins();
  r.SyncFoodItems();
  r.SyncToyCount();
}

void LotteryPart::MagicOneReward() {
  GameRoot& r = root();
  // Read before the take, because takeMagicReward empties the buffer.
  const bool paid = !r.Got_Prop_Buffer().empty();
  takeMagicReward(1);
  if (paid) r.GotItFinish();
  GotPropClose();
}

// The video's callback can arrive after the prize was taken singly. The buffer is empty then, and
// nothing is paid or dealt.
void LotteryPart::MagicDoubleReward() {
  GameRoot& r = root();
  if (r.Got_Prop_Buffer().empty()) return;
  takeMagicReward(2);
  GotPropClose();
  r.GotItFinish();
}

void LotteryPart::GotPropClose() {
  GameRoot& r = root();
  DelMagicRewards();
  got_magic_btn_->setActive(false);
  magic_close_->setActive(true);
  // The slots must be emptied before Open_Magic, or draw_magic_reward would find the old deal
  // valid and show it again. The amounts may stay, as the next deal overwrites them.
  for (int k = 0; k < kCards; ++k) r.world().prefs().setInt(keys::magicRewardKey(k), 0);
  Open_Magic();
}

// Nothing is paid here. The prize waits in the pending buffer until the callback runs
// MagicDoubleReward.
void LotteryPart::magicCanPlayVideo() {
  GameRoot& r = root();
  // The bridge outlives the house, so the doubling reaches the house of the moment.
  r.offerRewardVideo([] {
    if (GameRoot::inst) GameRoot::inst->MagicDoubleReward();
  });
  r.playSound(sound::kButton);
}

void LotteryPart::magicPlayVideo() { root().PlayVideoBoxShow(1); }

}  // namespace mp
