// The process-wide configuration tables and their lookups.
#include "core/config/res.h"

#include "core/config/config_reader.h"

namespace mp {
namespace {

template <class R>
const R& lookup(const std::map<int, R>& table, int key, const char* tableName) {
  auto it = table.find(key);
  if (it == table.end())
    throw ConfigError(
        std::string("configuration table ") + tableName,
        "no row with key " + std::to_string(key) + " (the table holds " + std::to_string(table.size()) + " rows)");
  return it->second;
}

}  // namespace

bool Res::LoadOnce(const std::filesystem::path& contentDir, std::string_view asset) {
  // The game scene is entered again after every mini-game; the tables stay as loaded.
  if (loaded_) return false;
  Install(ReadConfigFile(contentDir / asset));
  return true;
}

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
  loaded_ = false;
}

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

const std::string& Res::ItemName(int id, bool chinese) {
  const ItemInfo& item = Item(id);
  return chinese || item.Name_e.empty() ? item.Name : item.Name_e;
}

const std::string& Res::ItemText(int id, bool chinese) {
  const ItemInfo& item = Item(id);
  return chinese || item.Text_e.empty() ? item.Text : item.Text_e;
}

}  // namespace mp
