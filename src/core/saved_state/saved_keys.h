// Every key of the saved state with its kind, declared once: the game's parts, the tests
// and the tools name a saved quantity only through these. Keys built from a number are
// functions ("cat1_items_" + 10 is itemKey(10)).
#pragma once
#include <string>

namespace mp::keys {

// What a key holds. A stamp is a whole number of seconds since 1970-01-01 00:00 UTC,
// written as a decimal text; a flag is the integer 0 or 1; a presence flag only counts by
// being there.
enum class KeyKind { Integer, String, Float, Stamp, Flag, PresenceFlag };

struct SavedKey {
  const char* name;
  KeyKind kind;
  // The store reads and writes by name.
  operator std::string() const { return name; }
  constexpr operator const char*() const { return name; }
};

// Slot and progress.
inline constexpr SavedKey kPlayerCat1{"player_cat1", KeyKind::String};
inline constexpr SavedKey kPlayerCatId{"player_cat1_catid", KeyKind::Integer};
inline constexpr SavedKey kNewPlayStep{"cat1_newplay_step", KeyKind::Integer};
inline constexpr SavedKey kStatePlay{"cat1_state_play", KeyKind::Integer};
inline constexpr SavedKey kStateEat{"cat1_state_eat", KeyKind::Integer};
inline constexpr SavedKey kStateSleep{"cat1_state_sleep", KeyKind::Integer};
inline constexpr SavedKey kStateBathe{"cat1_state_bathe", KeyKind::Integer};
inline constexpr SavedKey kStateShit{"cat1_state_shit", KeyKind::Integer};
inline constexpr SavedKey kPropertyLevel{"cat1_property_level", KeyKind::Integer};
inline constexpr SavedKey kPropertyExp{"cat1_property_exp", KeyKind::Integer};
inline constexpr SavedKey kPropertyCid{"cat1_property_cid", KeyKind::Integer};
inline constexpr SavedKey kPropFood{"cat1_prop_food", KeyKind::Integer};
inline constexpr SavedKey kPropLitter{"cat1_prop_litter", KeyKind::Integer};
inline constexpr SavedKey kPropFlowerBath{"cat1_prop_flowerbath", KeyKind::Integer};

// Wallet and inventory.
inline constexpr SavedKey kCoinGolds{"cat1_coin_golds", KeyKind::Integer};
inline constexpr SavedKey kCoinMoney{"cat1_coin_money", KeyKind::Integer};
inline constexpr SavedKey kCoinMagic{"cat1_coin_magic", KeyKind::Integer};
// The stock of an item (integer); items 1 and 2 count gold and gems received as grants.
inline std::string itemKey(int itemid) { return "cat1_items_" + std::to_string(itemid); }

// Daily systems and timers.
inline constexpr SavedKey kOfflineTime{"cat1_offline_time", KeyKind::Stamp};
inline constexpr SavedKey kRewardsTime{"cat1_rewards_time", KeyKind::Stamp};
inline constexpr SavedKey kTaskTime{"cat1_task_time", KeyKind::Stamp};
// Slot i (0 to 5) of the daily tasks (integers).
inline std::string taskIdKey(int i) { return "cat1_task_id" + std::to_string(i); }
inline std::string taskIdCountKey(int i) { return "cat1_task_id" + std::to_string(i) + "_count"; }
inline std::string taskRewardKey(int i) { return "cat1_task_reward" + std::to_string(i) + "_No"; }
// Slot n (1 to 6) of the daily tasks: progress, and 0 open, 1 finished, 2 collected.
inline std::string taskTypeCountKey(int n) { return "cat1_task_type" + std::to_string(n) + "_count"; }
inline std::string taskFinishCountKey(int n) { return "cat1_task_finish" + std::to_string(n) + "_count"; }
// The sign-in reward of day d (1 to 7).
inline std::string signRewardDayKey(int d) { return "cat1_signreward_day" + std::to_string(d); }
inline constexpr SavedKey kSignRewardGot{"cat1_signreward_got", KeyKind::Integer};
inline constexpr SavedKey kSignRewardGotTime{"cat1_signreward_gottime", KeyKind::Stamp};
inline constexpr SavedKey kMagicCount{"cat1_magic_count", KeyKind::Integer};
inline constexpr SavedKey kMagicTime{"cat1_magic_time", KeyKind::Stamp};
// Lottery card k (0 to 2): its reward record and its amount (integers).
inline std::string magicRewardKey(int k) { return "cat1_magic_reward" + std::to_string(k); }
inline std::string magicRewardCountKey(int k) { return "cat1_magic_reward" + std::to_string(k) + "_count"; }
inline constexpr SavedKey kFishTime{"cat1_fish_time", KeyKind::Stamp};
inline constexpr SavedKey kFlowerTime{"cat1_flower_time", KeyKind::Stamp};
inline constexpr SavedKey kSofaTime{"cat1_sofa_time", KeyKind::Stamp};
inline constexpr SavedKey kIceboxTime{"cat1_icebox_time", KeyKind::Stamp};
inline constexpr SavedKey kBatheTime{"cat1_bathe_time", KeyKind::Stamp};
inline constexpr SavedKey kDiscountOne{"cat1_discount_one", KeyKind::Integer};
inline constexpr SavedKey kDiscountTwo{"cat1_discount_two", KeyKind::Integer};
inline constexpr SavedKey kDiscountOnePay{"cat1_discount_onepay", KeyKind::Flag};
inline constexpr SavedKey kDiscountTwoPay{"cat1_discount_twopay", KeyKind::Flag};
inline constexpr SavedKey kDiscountTime{"cat1_discount_time", KeyKind::Stamp};
inline constexpr SavedKey kSpecialGift{"cat1_special_gift", KeyKind::PresenceFlag};

// Wardrobe, media, settings.
// A piece of clothing owned (integer 1), and the clothing worn in slot type (1 to 5).
inline std::string clothKey(int type, int itemid) {
  return "cat1_colth_" + std::to_string(type) + "_" + std::to_string(itemid);
}
inline std::string clothOnKey(int type) { return "cat1_clothon_" + std::to_string(type); }
inline constexpr SavedKey kWardrobeHint{"cat1_yigui_tt", KeyKind::PresenceFlag};
inline constexpr SavedKey kChristmasCloth{"cat1_christmas_cloth", KeyKind::Flag};
inline constexpr SavedKey kPhotoId{"cat1_photo_id", KeyKind::Integer};
inline constexpr SavedKey kShareReward{"cat1_share_reward", KeyKind::PresenceFlag};
inline constexpr SavedKey kRateReward{"cat1_rate_reward", KeyKind::PresenceFlag};
inline constexpr SavedKey kSettingMusic{"cat1_setting_music", KeyKind::Integer};
inline constexpr SavedKey kSettingSound{"cat1_setting_sound", KeyKind::Integer};
inline constexpr SavedKey kGameLanguage{"GameLanguage", KeyKind::Integer};

// Host and analytics.
inline constexpr SavedKey kMoreIconAD{"MoreIconAD", KeyKind::Flag};
inline constexpr SavedKey kLoginTimes{"login_times", KeyKind::Integer};
inline constexpr SavedKey kLastLoginTime{"last_login_time", KeyKind::String};

}  // namespace mp::keys
