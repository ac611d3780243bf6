// The process-wide configuration tables and their lookups.
#include "core/config/res.h"

#include "core/config/config_reader.h"

namespace mp {
namespace {

// Finds the row without inserting one, as operator[] would for an unknown key. The reference stays
// good while the row is in its map; Install and resetForTests end that. tableName serves only the
// error text.
template <class R>
const R& lookup(const std::map<int, R>& table, int key, const char* tableName) {
  auto it = table.find(key);
  if (it == table.end())
    throw ConfigError(
        std::string("configuration table ") + tableName,
        "no row with key " + std::to_string(key) + " (the table holds " + std::to_string(table.size()) + " rows)");
  return it->second;
}

// Rows another reader (a TextController) put in a table before the main load: a key the
// asset repeats is an error, as within one list, and nothing of the asset is installed.
template <class R>
void checkNoCollision(const std::map<int, R>& held, const std::map<int, R>& read, const std::string& file,
                      const char* list, const char* keyAttr) {
  // Keys are visited in ascending order, so the smallest shared one is reported: held {2, 5, 9}
  // against read {5, 9} names key 5.
  for (const auto& row : held)
    if (read.count(row.first))
      throw ConfigError(file, list, 0, 0, keyAttr,
                        "key " + std::to_string(row.first) +
                            " is already in the table, put there earlier by another reader of the configuration");
}

// Run checkNoCollision on the same pair first: std::map::merge leaves a row behind in read when
// held already has its key, so the asset's row would be lost without an error. With held {1, 2}
// and read {3} the table becomes {1, 2, 3}.
template <class R>
void mergeInto(std::map<int, R>& held, std::map<int, R>& read) {
  if (held.empty())
    held = std::move(read);
  else
    held.merge(read);
}

}  // namespace

bool Res::LoadOnce(const std::filesystem::path& contentDir, std::string_view asset) {
  // The game scene is entered again after every mini-game; the tables stay as loaded.
  if (loaded_) return false;
  const std::filesystem::path file = contentDir / asset;
  // The asset is read into a local set, so a read error leaves the shared tables untouched.
  ConfigTables t = ReadConfigFile(file);
  const std::string name = file.string();
  // Every check runs before the first merge. If each table were checked and merged in turn, a
  // collision in foods would leave the tasks already installed, and the next attempt would then
  // fail on those rows as duplicates.
  checkNoCollision(TaskInfos, t.TaskInfos, name, "tasks", "id");
  checkNoCollision(ItemInfos, t.ItemInfos, name, "items", "id");
  checkNoCollision(StateInfos, t.StateInfos, name, "states", "type");
  checkNoCollision(PropertyInfos, t.PropertyInfos, name, "propertys", "level");
  checkNoCollision(RewardInfos, t.RewardInfos, name, "rewards", "rid");
  checkNoCollision(FoodInfos, t.FoodInfos, name, "foods", "id");
  checkNoCollision(ToyInfos, t.ToyInfos, name, "toys", "id");
  checkNoCollision(ClothesInfos, t.ClothesInfos, name, "clothes", "id");
  checkNoCollision(FurnitureInfos, t.FurnitureInfos, name, "furnitures", "id");
  checkNoCollision(SignRewardInfos, t.SignRewardInfos, name, "signrewards", "pid");
  checkNoCollision(ShopGoldInfos, t.ShopGoldInfos, name, "goodsgolds", "id");
  checkNoCollision(ShopMoneyInfos, t.ShopMoneyInfos, name, "goodsmoneys", "id");
  checkNoCollision(PromotionInfos, t.PromotionInfos, name, "promotions", "id");
  checkNoCollision(UnLockedPropInfos, t.UnLockedPropInfos, name, "unlockprops", "id");
  // From here on no bad row can stop the load; rows that were in the tables before keep their
  // place beside the asset's.
  mergeInto(TaskInfos, t.TaskInfos);
  mergeInto(ItemInfos, t.ItemInfos);
  mergeInto(StateInfos, t.StateInfos);
  mergeInto(PropertyInfos, t.PropertyInfos);
  mergeInto(RewardInfos, t.RewardInfos);
  mergeInto(FoodInfos, t.FoodInfos);
  mergeInto(ToyInfos, t.ToyInfos);
  mergeInto(ClothesInfos, t.ClothesInfos);
  mergeInto(FurnitureInfos, t.FurnitureInfos);
  mergeInto(SignRewardInfos, t.SignRewardInfos);
  mergeInto(ShopGoldInfos, t.ShopGoldInfos);
  mergeInto(ShopMoneyInfos, t.ShopMoneyInfos);
  mergeInto(PromotionInfos, t.PromotionInfos);
  mergeInto(UnLockedPropInfos, t.UnLockedPropInfos);
  // Set last, so that a load ended by an exception leaves the flag false and the next call reads
  // the asset again.
  loaded_ = true;
  return true;
}

// Unlike LoadOnce this drops rows that were there before, including those a TextController added,
// and ends references handed out by earlier lookups. It also marks the tables as loaded, so a
// later LoadOnce returns false without reading its asset.
void Res::Install(ConfigTables t) {
  TaskInfos = std::move(t.TaskInfos);
  ItemInfos = std::move(t.ItemInfos);
  StateInfos = std::move(t.StateInfos);
  PropertyInfos = std::move(t.PropertyInfos);
  RewardInfos = std::move(t.RewardInfos);
  FoodInfos = std::move(t.FoodInfos);
  ToyInfos = std::move(t.ToyInfos);
  ClothesInfos = std::move(t.ClothesInfos);
  FurnitureInfos = std::move(t.FurnitureInfos);
  SignRewardInfos = std::move(t.SignRewardInfos);
  ShopGoldInfos = std::move(t.ShopGoldInfos);
  ShopMoneyInfos = std::move(t.ShopMoneyInfos);
  PromotionInfos = std::move(t.PromotionInfos);
  UnLockedPropInfos = std::move(t.UnLockedPropInfos);
  loaded_ = true;
}

void Res::resetForTests() {
  Install(ConfigTables{});
  // Must follow Install, which sets the flag to true.
  loaded_ = false;
}

// These lookups differ only in the table they search and the name they give it in an error.
const TaskInfo& Res::Task(int id) { return lookup(TaskInfos, id, "TaskInfos"); }
const ItemInfo& Res::Item(int id) { return lookup(ItemInfos, id, "ItemInfos"); }
const StateInfo& Res::State(int type) { return lookup(StateInfos, type, "StateInfos"); }
const PropertyInfo& Res::Property(int level) { return lookup(PropertyInfos, level, "PropertyInfos"); }
const RewardInfo& Res::Reward(int rid) { return lookup(RewardInfos, rid, "RewardInfos"); }
const FoodInfo& Res::Food(int id) { return lookup(FoodInfos, id, "FoodInfos"); }
const ToyInfo& Res::Toy(int id) { return lookup(ToyInfos, id, "ToyInfos"); }
const ClothesInfo& Res::Clothes(int id) { return lookup(ClothesInfos, id, "ClothesInfos"); }
const FurnitureInfo& Res::Furniture(int id) { return lookup(FurnitureInfos, id, "FurnitureInfos"); }
const SignRewardInfo& Res::SignReward(int pid) { return lookup(SignRewardInfos, pid, "SignRewardInfos"); }
const ShopGoldInfo& Res::ShopGold(int id) { return lookup(ShopGoldInfos, id, "ShopGoldInfos"); }
const ShopMoneyInfo& Res::ShopMoney(int id) { return lookup(ShopMoneyInfos, id, "ShopMoneyInfos"); }
const PromotionInfo& Res::Promotion(int id) { return lookup(PromotionInfos, id, "PromotionInfos"); }
const UnLockedPropInfo& Res::UnLockedProp(int id) { return lookup(UnLockedPropInfos, id, "UnLockedPropInfos"); }

// Only English falls back: with chinese false and an empty Name_e the result is Name, but with
// chinese true an empty Name is returned as it is. The reference points into the item's row.
const std::string& Res::ItemName(int id, bool chinese) {
  const ItemInfo& item = Item(id);
  return chinese || item.Name_e.empty() ? item.Name : item.Name_e;
}

// Text and Text_e follow the same rule as the names in ItemName, each judged by itself: an item
// with an English name but no English description gives the two in different languages.
const std::string& Res::ItemText(int id, bool chinese) {
  const ItemInfo& item = Item(id);
  return chinese || item.Text_e.empty() ? item.Text : item.Text_e;
}

}  // namespace mp
