// The sign-in panel: each day's icon and amount, the overlays of the claimed days, the
// highlight of the next one, and the claim buttons or the already-claimed look.
#include "economy/sign_in/sign_reward.h"

#include <string>

#include "core/config/res.h"
#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "core/start/app_cache.h"
#include "economy/economy_links.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace mp {

// Draws the sign-in panel entirely from the saved keys and the reward table, with IsBtn_ as the
// one piece of state that decides whether a claim is offered. StartSignReward finds the objects
// and attaches the buttons; SyncSign stores the flag and redraws. A press goes to GameRoot's
// GetSignBtn, which does the paying and calls SyncSign again, so this component changes no saved
// value itself.
MP_REGISTER_COMPONENT(SignReward)

SignReward::SignReward() = default;

// Guarded by started_, because a second run would add another handler to each claim button. The
// index i is zero-based while the object names count from 1, so rewards[0] belongs to "Day1".
void SignReward::StartSignReward() {
  if (started_) return;
  UI_Root = &canvasRoot(world());
  SignRewardUI = &UI_Root->at("SignReward");
  for (int i = 0; i < kDays; ++i) {
    const std::string day = "Day" + std::to_string(i + 1);
    engine::Object& icon = SignRewardUI->at(day);
    rewards[i] = &icon.require<engine::Image>();
    shades[i] = &icon.at("Got");
    effects[i] = &icon.at("sevenday");
    texts[i] = &icon.at("Text").require<engine::Text>();
    labels[i] = &SignRewardUI->at("tile" + std::to_string(i + 1) + "/cn");
    labels_e[i] = &SignRewardUI->at("tile" + std::to_string(i + 1) + "/en");
  }
  GotBtn = &SignRewardUI->at("cn/GotBtn");
  GotBtn_e = &SignRewardUI->at("en/GotBtn_e");
  GotBtned = &SignRewardUI->at("cn/GotBtned");
  GotBtned_e = &SignRewardUI->at("en/GotBtned_e");
  for (engine::Object* claim : {GotBtn, GotBtn_e})
    claim->require<engine::Button>().onClick.add([this] { GotReward(); });
  started_ = true;
}

// Keeps the flag, so a later direct call to ShowSignReward draws the same claim state.
void SignReward::SyncSign(bool gotbtn) {
  IsBtn_ = gotbtn;
  ShowSignReward();
}

// Can be called before StartSignReward, which it then runs itself. A day whose key is absent or
// whose id is not in the table is reported and loses its amount text, while its icon keeps the
// earlier sprite.
void SignReward::ShowSignReward() {
  if (!started_) StartSignReward();
  engine::PrefsStore& prefs = world().prefs();
  for (int i = 0; i < kDays; ++i) {
    const std::string key = keys::signRewardDayKey(i + 1);
    const int pid = prefs.getInt(key, -1);
    if (prefs.hasKey(key) && Res::SignRewardInfos.count(pid)) {
      const SignRewardInfo& record = Res::SignReward(pid);
      rewards[i]->setSprite("Props/prop_" + std::to_string(record.ItemId));
      texts[i]->setText("X" + std::to_string(record.Number));
    } else {
      world().reportError("the sign-in day " + std::to_string(i + 1) + " has no reward record (\"" + key + "\")");
      texts[i]->setText("");
    }
    // Overlays and highlights are cleared first, since a new cycle starts at 0 and must not keep
    // the marks of the old one.
    shades[i]->setActive(false);
    effects[i]->setActive(false);
  }
  const int got = prefs.hasKey(keys::kSignRewardGot) ? prefs.getInt(keys::kSignRewardGot) : 0;
  // With three days claimed, shades 0 to 2 cover days 1 to 3, and the highlight below falls on
  // index 3, day 4. The bounds keep both within the array when the count is 7 or more.
  for (int i = 0; i < kDays && i < got; ++i) shades[i]->setActive(true);
  // The claim buttons and the already-claimed look are opposites. Both languages are set here, and
  // the parent objects "cn" and "en" decide which one is seen.
  GotBtn->setActive(IsBtn_);
  GotBtn_e->setActive(IsBtn_);
  GotBtned->setActive(!IsBtn_);
  GotBtned_e->setActive(!IsBtn_);
  if (IsBtn_ && got >= 0 && got < kDays) effects[got]->setActive(true);
  const bool chinese = AppCache::isChinese(world());
  SignRewardUI->at("cn").setActive(chinese);
  SignRewardUI->at("en").setActive(!chinese);
  for (int i = 0; i < kDays; ++i) {
    labels[i]->setActive(chinese);
    labels_e[i]->setActive(!chinese);
  }
}

void SignReward::GotReward() { requireGameRoot(world()).GetSignBtn(); }

}  // namespace mp
