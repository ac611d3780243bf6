// The records of the configuration tables: plain data, one field per attribute of the
// configuration asset. A new record holds 0 and an empty text in every field.
#pragma once
#include <string>

namespace mp {

// tasks / task: one daily task the draw may pick.
struct TaskInfo {
  int Id = 0;        // key; the draw walks 0 .. count - 1
  int Type = 0;      // task kind 1 to 6
  int Minlevel = 0;  // lowest kitten level for the draw
  int Maxlevel = 0;  // highest kitten level for the draw
  int Count = 0;     // reports that finish the task
  int Rewardid = 0;
};

// items / item: names and texts of everything the player can own.
struct ItemInfo {
  int Id = 0;
  std::string Name;    // Chinese name
  std::string Name_e;  // English name
  std::string Text;    // Chinese description
  std::string Text_e;  // English description
};

// states / state: points per minute each need loses in a kitten state (negative: gained).
struct StateInfo {
  int Type = 0;  // key: 1 awake, 2 asleep, 4 away
  float Play = 0;
  float Eat = 0;
  float Bathe = 0;
  float Shit = 0;
  float Sleep = 0;
};

// propertys / property: one row per kitten level.
struct PropertyInfo {
  int Level = 0;
  int Exp = 0;  // experience needed to leave the level
  int ItemId = 0;
  std::string ItemName;
  int RewardCount = 0;  // gold of the level-up popup for reaching this level
};

// rewards / reward: ranges of the task, lottery, gift-box and furniture rewards.
struct RewardInfo {
  int Rid = 0;  // key, 1 .. count
  int RewardGroup = 0;
  int Itemid = 0;  // 1 gold, 2 gems, otherwise an item id
  int MiniReward = 0;
  int MaxReward = 0;
  int Probability = 0;
  int CD = 0;  // cool-down of a furniture reward
};

// foods / food
struct FoodInfo {
  int Id = 0;      // key, 1 .. count
  int ItemId = 0;  // stock key "cat1_items_" + ItemId and icon
  int Hunger = 0;  // eat points
  int Gold = 0;    // price
  int UnLocked = 0;
  std::string Name;
  std::string IapName;
  int MoneyType = 0;  // 1 gold, otherwise gems
};

// toys / toy; the attribute "mood" fills Hunger (the play points).
struct ToyInfo {
  int Id = 0;
  int ItemId = 0;
  int Hunger = 0;
  int Gold = 0;
  int UnLocked = 0;
  std::string Name;
  std::string IapName;
};

// clothes / clothe
struct ClothesInfo {
  int Id = 0;
  int Type = 0;     // slot 1 to 5
  int BuyType = 0;  // 0 free, 1 gold, 2 gems
  std::string Name;
  int Coin = 0;  // gem price
  int Gold = 0;  // gold price
  int UnLocked = 0;
};

// furnitures / furniture
struct FurnitureInfo {
  int Id = 0;
  std::string Name;
  int Level = 0;
  int Gold = 0;
  int UnLocked = 0;
};

// signrewards / signreward; the attribute "itemname" fills Name.
struct SignRewardInfo {
  int Pid = 0;  // key, 0 .. count - 1
  int Id = 0;
  std::string Name;
  int ItemId = 0;
  int Day = 0;  // cycle day 1 to 7
  int Number = 0;
};

// goodsgolds / goodsgold: gold bought with gems.
struct ShopGoldInfo {
  int Id = 0;
  int NeedStone = 0;
  int Gold = 0;
};

// goodsmoneys / goodsmoney: gem packs bought in the store.
struct ShopMoneyInfo {
  int Id = 0;  // also the number of the store product
  std::string Name;
  std::string IapName;
  int IsHot = 0;
  int Stone = 0;
  float Money = 0;
  float Price_HKD = 0;
  std::string UnlockKey;
};

// promotions / promotion; the attribute "hkdlriginal" fills HKDOriginal.
struct PromotionInfo {
  int Id = 0;
  int ItemId = 0;
  std::string Gift;
  std::string ItemName;
  int Number = 0;
  int USAType = 0;  // 1 paid with gems, otherwise a store purchase
  float USAMoney = 0;
  float USAOriginal = 0;
  int HKDType = 0;
  float HKDMoney = 0;
  float HKDOriginal = 0;
  int Time = 0;  // hours
};

// unlockprops / unlockprop: props announced at a level-up.
struct UnLockedPropInfo {
  int Id = 0;
  int PropId = 0;
  std::string Name;
  int UnLocked = 0;
};

}  // namespace mp
