// The configuration tables of the game, loaded once per process from content/config.xml
// and read everywhere by key. A bad asset stops the load with a ConfigError and leaves
// the tables as they were: nothing half-loaded is ever kept.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "core/config/config_error.h"
#include "core/config/records.h"

namespace mp {

// One full set of tables, as the reader builds it before it is installed.
struct ConfigTables {
  std::map<int, TaskInfo> TaskInfos;
  std::map<int, ItemInfo> ItemInfos;
  std::map<int, StateInfo> StateInfos;
  std::map<int, PropertyInfo> PropertyInfos;
  std::map<int, RewardInfo> RewardInfos;
  std::map<int, FoodInfo> FoodInfos;
  std::map<int, ToyInfo> ToyInfos;
  std::map<int, ClothesInfo> ClothesInfos;
  std::map<int, FurnitureInfo> FurnitureInfos;
  std::map<int, SignRewardInfo> SignRewardInfos;
  std::map<int, ShopGoldInfo> ShopGoldInfos;
  std::map<int, ShopMoneyInfo> ShopMoneyInfos;
  std::map<int, PromotionInfo> PromotionInfos;
  std::map<int, UnLockedPropInfo> UnLockedPropInfos;
};

// Reads the whole configuration text: fourteen lists below the root element. `source`
// names the text in errors (usually the file's path). Throws ConfigError.
ConfigTables ReadConfigText(std::string_view xml, const std::string& source);

// Reads a configuration file into fresh tables. Throws ConfigError.
ConfigTables ReadConfigFile(const std::filesystem::path& file);

class Res {
 public:
  static constexpr const char* kConfigFile = "config.xml";

  inline static std::map<int, TaskInfo> TaskInfos;
  inline static std::map<int, ItemInfo> ItemInfos;
  inline static std::map<int, StateInfo> StateInfos;
  inline static std::map<int, PropertyInfo> PropertyInfos;
  inline static std::map<int, RewardInfo> RewardInfos;
  inline static std::map<int, FoodInfo> FoodInfos;
  inline static std::map<int, ToyInfo> ToyInfos;
  inline static std::map<int, ClothesInfo> ClothesInfos;
  inline static std::map<int, FurnitureInfo> FurnitureInfos;
  inline static std::map<int, SignRewardInfo> SignRewardInfos;
  inline static std::map<int, ShopGoldInfo> ShopGoldInfos;
  inline static std::map<int, ShopMoneyInfo> ShopMoneyInfos;
  inline static std::map<int, PromotionInfo> PromotionInfos;
  inline static std::map<int, UnLockedPropInfo> UnLockedPropInfos;

  // The once-per-process load behind GameRoot::ReadItem: reads contentDir/asset unless a
  // load already succeeded in this process. Returns true when it loaded now. Rows another
  // reader (TextController) added before stay; a key of the asset that one of them holds
  // is an error. A failed load throws ConfigError, keeps nothing and is tried again by the
  // next call.
  static bool LoadOnce(const std::filesystem::path& contentDir, std::string_view asset = kConfigFile);
  static bool loaded() { return loaded_; }

  // Replaces every table with the given set (used after a successful read).
  static void Install(ConfigTables tables);

  // Empties every table and forgets the load, so a test can load again.
  static void resetForTests();

  // Lookups by key. A key the table does not hold throws ConfigError naming the table and
  // the key: the reading code relies on the key ranges the content promises.
  static const TaskInfo& Task(int id);
  static const ItemInfo& Item(int id);
  static const StateInfo& State(int type);
  static const PropertyInfo& Property(int level);
  static const RewardInfo& Reward(int rid);
  static const FoodInfo& Food(int id);
  static const ToyInfo& Toy(int id);
  static const ClothesInfo& Clothes(int id);
  static const FurnitureInfo& Furniture(int id);
  static const SignRewardInfo& SignReward(int pid);
  static const ShopGoldInfo& ShopGold(int id);
  static const ShopMoneyInfo& ShopMoney(int id);
  static const PromotionInfo& Promotion(int id);
  static const UnLockedPropInfo& UnLockedProp(int id);

  // The item's name or description in the player's language; the Chinese text when the
  // English one is missing. Throws like Item() for an unknown id.
  static const std::string& ItemName(int id, bool chinese);
  static const std::string& ItemText(int id, bool chinese);

 private:
  inline static bool loaded_ = false;
};

}  // namespace mp
