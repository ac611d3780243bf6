// A lottery card. The draw's rules (the free draws, the 100 gold) live here because the
// card's own button is the draw; the deal itself is LotteryPart's.
#include "economy/lottery/magic_reward.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "core/config/records.h"
#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "core/start/app_cache.h"
#include "economy/economy_links.h"
#include "economy/economy_ops.h"
#include "economy/pending_rewards.h"
#include "economy/wallet_store.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "media/analytics_events.h"
#include "media/audio/sound_ids.h"

namespace mp {

MP_REGISTER_COMPONENT(magicreward)

namespace {

constexpr float kStep = 40.0f;        // units a frame toward the middle or a neighbour's place
constexpr float kTurnStep = 4.0f;     // degrees a frame of the turn
constexpr float kTurned = 90.0f;      // a quarter turn about the vertical axis
constexpr float kRowY = -25.0f;       // the row the cards stand in
constexpr float kPlaceStep = 540.0f;  // the distance between two places of the row
constexpr float kGlideShare = 0.4f;   // the share of the deal's clip the glide takes
constexpr double kShowOthersAfter = 2.0;
constexpr float kWonScale = 1.2f;

// Lands exactly on the target instead of stepping past it: from 100 away with a step of 40, the
// distance goes to 60, 20 and 0. The exact comparisons of x in update rely on this.
glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float step) {
  const glm::vec3 d = to - from;
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  return length <= step || length == 0.0f ? to : from + d / length * step;
}

}  // namespace

// Gives x = -255, 235 and 725 for cards 0 to 2.
glm::vec3 magicreward::dealtAt(int k) { return {-255.0f + 490.0f * static_cast<float>(k), 126.0f, 0.0f}; }

// Gives x = -540, 0 and 540, so the middle card rests at the very x the tapped card travels to.
glm::vec3 magicreward::placeOf(int k) { return {-kPlaceStep + kPlaceStep * static_cast<float>(k), kRowY, 0.0f}; }

magicreward::magicreward() {
  bind(ops::kGetIsShowReward, [this] { GetIsShowReward(); });
  bind(ops::kShowRewardBG, [this] { ShowRewardBG(); });
  bind(ops::kCloseIconTT, [this] { CloseIconTT(); });
}

void magicreward::awake() { bindParts(); }

// Runs from awake or from the first Show call, whichever comes first. Without the bound_ test the
// button would get a second listener, and one tap would draw twice.
void magicreward::bindParts() {
  if (bound_) return;
  engine::Object& o = object();
  Icon = &o.at("Icon").require<engine::Image>();
  OpenBg = &o.at("OpenBg");
  ItemIcon = &o.at("OpenBg/ItemIcon").require<engine::Image>();
  Reward_Count = &o.at("OpenBg/Reward_Count").require<engine::Text>();
  Effect = &o.at("Effect");
  IconTT = &o.at("IconTT");
  Anima = &o.require<engine::Animator>();
  o.require<engine::Button>().onClick.add([this] { Open_Magic(); });
  bound_ = true;
}

void magicreward::showReward(int index) {
  GameRoot& r = requireGameRoot(world());
  const RewardInfo* shown = r.magicReward(index);
  if (!shown) {
    world().reportError(describe() + ": the deal has no reward " + std::to_string(index));
    return;
  }
  ItemIcon->setSprite("Props/prop_" + std::to_string(shown->Itemid));
  ItemIcon->setNativeSize();
  Reward_Count->setText("X" + std::to_string(r.magicRewardCount(index)));
}

// The index animaid picks the saved amount and the animator clip, and is kept as the card's place
// in the row. The price tag shows once the free draws are used up, in the language of the game.
void magicreward::ShowMagicReward(const RewardInfo& cur_reward, int animaid) {
  bindParts();
  engine::PrefsStore& prefs = world().prefs();
  reward = &cur_reward;
  turnoverid = animaid;
  rewardcount = prefs.getInt(keys::magicRewardCountKey(animaid));
  Anima->play("CreateReward " + std::to_string(animaid));
  const bool priced = prefs.getInt(keys::kMagicCount) <= 0;
  const bool chinese = AppCache::isChinese(world());
  IconTT->at("TT").setActive(priced && chinese);
  IconTT->at("TT_e").setActive(priced && !chinese);
  ItemIcon->setSprite("Props/prop_" + std::to_string(cur_reward.Itemid));
  ItemIcon->setNativeSize();
  Reward_Count->setText("X" + std::to_string(rewardcount));
  OpenBg->setActive(true);
}

// A free draw is used before gold. With none left, 99 gold ends in GoldLess before anything has
// changed, while 100 gold pays and leaves 0.
void magicreward::Open_Magic() {
  GameRoot& r = requireGameRoot(world());
  engine::PrefsStore& prefs = world().prefs();
  const bool free = prefs.getInt(keys::kMagicCount) > 0;
  if (!free && prefs.getInt(keys::kCoinGolds) < GameRoot::kDrawPrice) {
    r.GoldLess();
    return;
  }
  r.canvasAt("MagicCat/CountText").setActive(false);
  // The won index is rolled at the tap and does not depend on which card was tapped. The lower
  // limit of 1 keeps the range from being empty.
  select_reward = world().random().range(0, std::max(r.magicDealt(), 1));
  isopenreward = true;
  // With the animator off, glideToPlace returns early and update alone moves the card.
  Anima->setEnabled(false);
  if (free)
    prefs.setInt(keys::kMagicCount, addClamped(prefs.getInt(keys::kMagicCount), -1));
  else
    prefs.setInt(keys::kCoinGolds, prefs.getInt(keys::kCoinGolds) - GameRoot::kDrawPrice);
  r.trackEvent(events::kCardOpen);
  r.SyncCoins();
  r.SyncMagicPoint();
  Show_Eather_Magic();
  if (r.magic_shade()) r.magic_shade()->setActive(true);
}

void magicreward::Show_Eather_Magic() { requireGameRoot(world()).ShowEatherMagic(select_reward, turnoverid); }

void magicreward::ShowMagicRewardNoGet(int otherid, int positionid) {
  bindParts();
  Anima->setEnabled(false);
  // Just the middle card makes way: it takes the place the tapped card left, 540 for card 2 or
  // -540 for card 0. A value of 0 means no move.
  if (turnoverid == 1) IsMoveReward = positionid == 2 ? kPlaceStep : positionid == 0 ? -kPlaceStep : 0.0f;
  showReward(otherid);
  invoke(ops::kGetIsShowReward, kShowOthersAfter);
}

void magicreward::GetIsShowReward() { isshowreward = true; }

bool magicreward::turnOver() { return turnToward(kTurned); }

// Turns at an even 4 degrees a call, since the slerp share is 4 divided by the degrees left. A
// quarter turn leaves 2 degrees after 22 calls, and the 23rd sets the target exactly and returns
// true.
bool magicreward::turnToward(float degrees) {
  const glm::quat target = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
  glm::quat& now = object().localRotation();
  const float left = glm::degrees(glm::angle(glm::inverse(now) * target));
  // A quaternion and its negative are the same rotation, but the angle between them can read near
  // 360. The absolute dot product ends the turn in that case too.
  if (left <= kTurnStep || std::abs(glm::dot(now, target)) > 0.999999f) {
    now = target;
    return true;
  }
  now = glm::slerp(now, target, kTurnStep / left);
  return false;
}

// Follows the clip's time with a smooth start and end. At 0.2 of the clip t is 0.5 and the card is
// halfway, so card 0 stands at x = -397.5. From 0.4 on it is held at its place.
void magicreward::glideToPlace() {
  if (!Anima->enabled() || isopenreward || isshowreward || IsMoveReward != 0.0f) return;
  const float t = std::min(1.0f, Anima->normalizedTime() / kGlideShare);
  const float eased = t * t * (3.0f - 2.0f * t);
  object().localPosition() = dealtAt(turnoverid) + (placeOf(turnoverid) - dealtAt(turnoverid)) * eased;
}

void magicreward::update() {
  // Tested before isgetreward, which is already set during this half; the other order would leave
  // the card edge-on.
  if (turningBack_) {
    // The second half of the turn: the face, shown edge-on, widens to the front.
    if (turnToward(0.0f)) turningBack_ = false;
    return;
  }
  if (isgetreward) return;
  glm::vec3& at = object().localPosition();
  if (isopenreward) {
    // A tapped middle card already resting at x = 0 skips the travel and starts to turn at once.
    if (at.x != 0.0f) {
      at = moveTowards(at, glm::vec3(0.0f, kRowY, 0.0f), kStep);
    } else if (turnOver()) {
      // Set at the edge-on moment, so the reward is opened a single time.
      isgetreward = true;
      open_magic_reward();
      return;
    }
  }
  if (isshowreward && turnOver()) {
    isgetreward = true;
    open_other_reward();
    return;
  }
  if (IsMoveReward != 0.0f) {
    // From 0 to 540 takes 14 steps of at most 40, and the frame after that clears the value to end
    // the move.
    if (at.x != IsMoveReward)
      at = moveTowards(at, glm::vec3(IsMoveReward, kRowY, 0.0f), kStep);
    else
      IsMoveReward = 0.0f;
  }
  glideToPlace();
}

void magicreward::open_magic_reward() {
  GameRoot& r = requireGameRoot(world());
  Anima->setEnabled(false);
  turningBack_ = true;
  object().localScale() = glm::vec3(kWonScale, kWonScale, 1.0f);
  OpenBg->setActive(true);
  // The buffer is left with this prize alone, because takeMagicReward pays the front entry and
  // drops the rest. Nothing is added to the player's goods yet.
  r.Got_Prop_Buffer().clear();
  if (r.magic_close()) r.magic_close()->setActive(false);
  playEconomySound(world(), sound::kReward);
  CloseIconTT();
  const RewardInfo* won = r.magicReward(select_reward);
  if (!won) {
    world().reportError(describe() + ": the deal has no reward " + std::to_string(select_reward) + " to pay");
    return;
  }
  // Read by the won index. The card's own rewardcount belongs to the reward it was dealt with, and
  // its icon and count are replaced below for the same reason.
  const int amount = r.magicRewardCount(select_reward);
  r.Got_Prop_Buffer().push_back(pendingEntry(won->Itemid, amount));
  Reward_Count->setText("X" + std::to_string(amount));
  if (r.magic_shade()) r.magic_shade()->setActive(true);
  if (r.got_magic_btn()) r.got_magic_btn()->setActive(true);
  ItemIcon->setSprite("Props/prop_" + std::to_string(won->Itemid));
  ItemIcon->setNativeSize();
  Effect->setActive(true);
  r.canvasAt("MagicCat/OpenEffect").setActive(true);
  playEconomySound(world(), sound::kLotteryReward);
}

// The face was already filled by ShowMagicRewardNoGet. It is switched on here, while the card is
// edge-on, and no prize is stored.
void magicreward::open_other_reward() {
  Anima->setEnabled(false);
  turningBack_ = true;
  OpenBg->setActive(true);
  CloseIconTT();
}

// Hides the face, despite the name; the two open methods show it again.
void magicreward::ShowRewardBG() { OpenBg->setActive(false); }

void magicreward::CloseIconTT() {
  IconTT->at("TT").setActive(false);
  IconTT->at("TT_e").setActive(false);
}

}  // namespace mp
