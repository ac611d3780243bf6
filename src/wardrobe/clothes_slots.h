// The five clothing slots (skirt, hat, necklace, glasses, shoes): what each is called in
// the saved keys, the list's icons and the kitten's textures, and the clothes of the
// configuration sorted into them.
#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

namespace mp {

struct ClothesInfo;

namespace wardrobe {

inline constexpr int kSlots = 5;
// The dressing operations' "nothing worn"; a worn key of -1 means the same.
inline constexpr int kNone = 20;
inline constexpr int kNotWorn = -1;
// Skirts, necklaces and shoes have textures for cat-side indices 0 to 15 only.
inline constexpr int kMaxTextured = 15;

struct Slot {
  int type;             // ClothesInfo Type, 1 to 5
  const char* name;     // the model's list or mesh ("Hats") and the list object ("hat")
  const char* list;     // the scrolling list below the sliding holder
  const char* icon;     // list icon prefix, + cid
  const char* texture;  // kitten texture prefix, + cid - 1
  const char* chinese;  // the tab's word
  const char* english;
};

// By type - 1.
const std::array<Slot, kSlots>& slots();
// The slot of a type; an EngineError for a type outside 1 to 5.
const Slot& slot(int type);

// The clothes of the table by slot, each slot in the table's key order (keys 1 to the
// table's size; a row of another type is left out).
std::array<std::vector<const ClothesInfo*>, kSlots> sortClothes(const std::map<int, ClothesInfo>& table);

// The list icon of entry cid, and the kitten's texture of cat-side index id.
std::string iconName(int type, int cid);
std::string textureName(int type, int id);

}  // namespace wardrobe
}  // namespace mp
