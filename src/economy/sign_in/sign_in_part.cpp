// The seven-day sign-in: which day waits at start, the first and the new cycles' rewards,
// the claim and the panel's close.
#include "economy/sign_in/sign_in_part.h"

#include <map>
#include <string>
#include <vector>

#include "core/config/res.h"
#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "economy/economy_ops.h"
#include "economy/sign_in/sign_reward.h"
#include "economy/wallet_store.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "media/analytics_events.h"
#include "media/audio/sound_ids.h"

namespace mp {

namespace {
// Decides at start whether a reward waits, keeps that answer in IsGetSign_, and pays it once when
// the claim button is pressed. The saved keys hold the cycle: a record id for each day, the count
// of claimed days and the time of the last claim. SyncSignRewards must run before a claim can
// succeed, since IsGetSign_ starts false and is set there. The panel component keeps no reward
// data and is told to redraw through SyncSign after each change.
constexpr int kPlayRoom = 4;
constexpr int kSignInPanel = 11;
constexpr double kCloseAfterClaimSeconds = 2.0;

}  // namespace

// GetSignBtn schedules the close by this name, so the binding must exist before the first claim.
void SignInPart::bindSignInOperations() {
  root().bind(ops::kCloseSignReward, [this] { CloseSignReward(); });
  root().bind(ops::kShowSignReward, [this] { ShowSignReward(); });
}

mp::SignReward& SignInPart::signRewardPanel() { return root().object().require<mp::SignReward>(); }

void SignInPart::StartSignIn() { signRewardPanel().StartSignReward(); }

// Fills a missing first cycle, then compares the last claim with today's midnight. A claim at
// 23:50 yesterday lies before that midnight, so a reward waits; one at 00:10 today lies after it,
// so none does. A stamp in the future, as after the clock is set back, gives no claim either.
void SignInPart::SyncSignRewards() {
  GameRoot& r = root();
  engine::PrefsStore& prefs = r.world().prefs();
  // A save that lost its days (or never had them) gets the first cycle's.
  SignReward();
  if (prefs.hasKey(keys::kSignRewardGotTime)) {
    const double last = r.stampAt(keys::kSignRewardGotTime);
    if (GameRoot::LocalMidnight(r.now()) - last > 0) {
      // The count stays at 7 for the rest of the day of the seventh claim, so the panel can still
      // show seven claimed days. The redraw happens here, on a later day, and the count returns to
      // 0 for day 1.
      if (prefs.getInt(keys::kSignRewardGot) >= mp::SignReward::kDays) {
        RestSignRewards();
        prefs.setInt(keys::kSignRewardGot, 0);
      }
      IsGetSign_ = true;
    }
  } else {
    IsGetSign_ = true;
  }
  signRewardPanel().SyncSign(IsGetSign_);
}

// Day 1's key stands for the whole cycle: if it exists, nothing is written. The single pass looks
// for day 1, then day 2 and so on, so records for days 1, 1, 2 give the first and the third. A day
// placed ahead of its predecessor in the table is passed over and reported.
void SignInPart::SignReward() {
  engine::PrefsStore& prefs = root().world().prefs();
  if (prefs.hasKey(keys::signRewardDayKey(1))) return;
  int day = 1;
  for (const auto& [pid, record] : Res::SignRewardInfos) {
    if (record.Day != day) continue;
    prefs.setInt(keys::signRewardDayKey(day), pid);
    if (++day > mp::SignReward::kDays) break;
  }
  if (day <= mp::SignReward::kDays)
    root().world().reportError("the sign-in table has no record for day " + std::to_string(day) +
                               " after the records of the days before it");
}

// Groups the records by day, ignoring days outside 1 to 7, and then overwrites each day's key with
// one pick.
void SignInPart::RestSignRewards() {
  GameRoot& r = root();
  std::map<int, std::vector<int>> byDay;
  for (const auto& [pid, record] : Res::SignRewardInfos)
    if (record.Day >= 1 && record.Day <= mp::SignReward::kDays) byDay[record.Day].push_back(pid);
  for (int day = 1; day <= mp::SignReward::kDays; ++day) {
    const std::vector<int>& group = byDay[day];
    if (group.empty()) {
      // The day keeps the reward of the cycle before rather than none.
      r.world().reportError("the sign-in table has no record for day " + std::to_string(day));
      continue;
    }
    // A group of three asks for range(0, 3); the upper bound has to be exclusive for the index to
    // stay inside the group.
    const int pick = group[static_cast<size_t>(r.world().random().range(0, static_cast<int>(group.size())))];
    r.world().prefs().setInt(keys::signRewardDayKey(day), pick);
  }
}

// The day to pay is the saved count plus one: after three claims it is day 4. It must lie within
// the cycle and have a saved id that the table still knows; otherwise the claim stays open and
// nothing is saved.
void SignInPart::GetSignBtn() {
  if (!IsGetSign_) return;
  GameRoot& r = root();
  engine::PrefsStore& prefs = r.world().prefs();
  const int day = addClamped(prefs.getInt(keys::kSignRewardGot), 1);
  const int pid = prefs.getInt(keys::signRewardDayKey(day), -1);
  if (day > mp::SignReward::kDays || !prefs.hasKey(keys::signRewardDayKey(day)) || !Res::SignRewardInfos.count(pid)) {
    // A day that pays nothing is not counted as taken.
    r.world().reportError(
        "the sign-in day " + std::to_string(day) + " has no reward record (\"" + keys::signRewardDayKey(day) +
        "\" is " + (prefs.hasKey(keys::signRewardDayKey(day)) ? std::to_string(pid) : std::string("absent")) + ")");
    return;
  }
  // The flag, the time and the count are written before the payment, so a second press finds the
  // claim already taken.
  IsGetSign_ = false;
  prefs.setString(keys::kSignRewardGotTime, std::to_string(GameRoot::DateTimeToStamp(r.now())));
  prefs.setInt(keys::kSignRewardGot, day);
  r.trackEvent(events::signIn(day));
  const SignRewardInfo& record = Res::SignReward(pid);
  r.GotProps(record.ItemId, record.Number);
  // Drawn after the new count is saved, so the day just claimed gets its overlay.
  signRewardPanel().SyncSign(false);
  r.SyncCoins();
  r.playSound(sound::kSignIn);
  r.GotItFinish();
  r.invoke(ops::kCloseSignReward, kCloseAfterClaimSeconds);
}

void SignInPart::ShowSignReward() {
  GameRoot& r = root();
  if (r.refusedWhileBusy()) return;
  r.ManagerUI(kSignInPanel);
  r.playSound(sound::kPanelOpen);
}

// In the play room only the task panel is hidden; elsewhere ManagerUI(0) switches the panels. The
// banner and the action lock are restored on both paths.
void SignInPart::CloseSignReward() {
  GameRoot& r = root();
  if (r.roomid() == kPlayRoom)
    r.canvasAt("Task").setActive(false);
  else
    r.ManagerUI(0);
  r.showBanner();
  r.isLockAction(true);
  r.playSound(sound::kPanelClose);
  r.DelMagicRewards();
}

}  // namespace mp
