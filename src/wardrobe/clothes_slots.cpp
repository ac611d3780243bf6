// The clothing slots' names and the sorting of the clothes table into them.
#include "wardrobe/clothes_slots.h"

#include "core/config/records.h"
#include "engine/core/log.h"

namespace mp::wardrobe {

namespace {

// Keeps the five slots' names in one constant table and answers lookups from it. Rows stand in
// type order, so slot() checks the range and takes row type - 1, and both name builders go through
// it. sortClothes fills its lists by the same type - 1 index.
constexpr std::array<Slot, kSlots> kTable = {{
    {1, "Shirts", "shirt", "FitRoom/UI/Skirt/Skirt_", "FitRoom/png/Skirt_", "裙子", "Skirts"},
    {2, "Hats", "hat", "FitRoom/UI/Hat/Hat_", "FitRoom/png/Hat_", "帽子", "Hats"},
    {3, "Necklaces", "neck", "FitRoom/UI/Necklace/Necklace_", "FitRoom/png/Necklace_", "项链", "Necklaces"},
    {4, "Glasses", "glass", "FitRoom/UI/Glasses/Glasses_", "FitRoom/png/Glasses_", "眼镜", "Glasses"},
    {5, "Shoes", "shoe", "FitRoom/UI/Shoes/Shoes_", "FitRoom/png/Shoes_", "鞋子", "Shoes"},
}};

}  // namespace

const std::array<Slot, kSlots>& slots() { return kTable; }

const Slot& slot(int type) {
  if (type < 1 || type > kSlots)
    throw engine::EngineError("the wardrobe has slots 1 to 5, not " + std::to_string(type));
  return kTable[static_cast<size_t>(type - 1)];
}

std::array<std::vector<const ClothesInfo*>, kSlots> sortClothes(const std::map<int, ClothesInfo>& table) {
  std::array<std::vector<const ClothesInfo*>, kSlots> out;
  const int count = static_cast<int>(table.size());
  // Keys are looked up one by one, so a gap is skipped without widening the range.
  for (int key = 1; key <= count; ++key) {
    auto it = table.find(key);
    if (it == table.end()) continue;
    const ClothesInfo& c = it->second;
    // The lists point into the caller's map and stay good only while its rows live.
    if (c.Type >= 1 && c.Type <= kSlots) out[static_cast<size_t>(c.Type - 1)].push_back(&c);
  }
  return out;
}

// For example, type 2 and cid 3 give "FitRoom/UI/Hat/Hat_3".
std::string iconName(int type, int cid) { return slot(type).icon + std::to_string(cid); }
std::string textureName(int type, int id) { return slot(type).texture + std::to_string(id); }

}  // namespace mp::wardrobe
