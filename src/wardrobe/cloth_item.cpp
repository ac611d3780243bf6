// A fitting-room entry. Buying reads the balance and spends only when it covers the
// price; a shortfall opens the lack-of-money dialog and changes nothing.
#include "wardrobe/cloth_item.h"

#include <string>

#include "core/config/records.h"
#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "economy/economy_links.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "media/audio/sound_ids.h"
#include "wardrobe/cat_clothes.h"
#include "wardrobe/clothes_slots.h"
#include "wardrobe/fitting_room.h"
#include "wardrobe/wardrobe_ops.h"

namespace mp {

// Shows one piece of clothing and acts on a press according to the state it was last shown in.
// ShowItem works that state out from the saved keys and has to run first; GetCloth then asks to
// unlock, buys, puts on or takes off. Buying writes the keys and shows the entry again, while
// wearing dresses the kitten, saves the choice and tells the fitting room. Entry ids are one
// higher than the cat-side indexes that CatClothes and the worn key use.
MP_REGISTER_COMPONENT(ClothItem)

ClothItem::ClothItem() {
  bind(ops::kGetCloth, [this] { GetCloth(); });
}

void ClothItem::awake() { bindParts(); }

// The entry may be shown before it wakes (its list hidden).
void ClothItem::bindParts() {
  // Icon doubles as the mark that this has run. Without the check a second call would add another
  // click handler, and one press would act twice.
  if (Icon) return;
  engine::Object& self = object();
  Icon = &self.at("Icon").require<engine::Image>();
  State_Select = &self.at("State_Select");
  State_Locked = &self.at("State_Locked");
  State_Gold = &self.at("State_Gold");
  State_Stone = &self.at("State_Stone");
  Locked_Text = &self.at("State_Locked/Locked_Text").require<engine::Text>();
  Gold_Text = &self.at("State_Gold/Gold_Text").require<engine::Text>();
  Stone_Text = &self.at("State_Stone/Stone_Text").require<engine::Text>();
  self.require<engine::Button>().onClick.add([this] { GetCloth(); });
}

void ClothItem::ShowItem(const ClothesInfo& cloth_clone, int cid) {
  bindParts();
  // Keeps the address, not a copy, so the record has to outlive the entry's use of it.
  cur_cloth = &cloth_clone;
  id = cid;
  type = cloth_clone.Type;
  for (engine::Object* mark : {State_Select, State_Locked, State_Gold, State_Stone}) mark->setActive(false);
  engine::PrefsStore& prefs = world().prefs();
  const std::string owned = keys::clothKey(type, id);
  if (!prefs.hasKey(owned)) prefs.setInt(owned, 0);
  // The order decides: an owned piece stays usable whatever the level, and a price shows only once
  // the level is reached. A level equal to UnLocked is enough.
  if (prefs.getInt(owned) != 0) {
    state = Owned;
  } else if (prefs.getInt(keys::kPropertyLevel) < cloth_clone.UnLocked) {
    State_Locked->setActive(true);
    Locked_Text->setText("LV." + std::to_string(cloth_clone.UnLocked));
    state = Locked;
  } else if (cloth_clone.BuyType == 2) {
    State_Stone->setActive(true);
    Stone_Text->setText(std::to_string(cloth_clone.Coin));
    state = ForSale;
  } else if (cloth_clone.BuyType == 1) {
    State_Gold->setActive(true);
    Gold_Text->setText(std::to_string(cloth_clone.Gold));
    state = ForSale;
  } else {
    // A free piece the kitten's level has reached is the player's the first time it shows.
    prefs.setInt(owned, 1);
    state = Owned;
  }
  Icon->setSprite(wardrobe::iconName(type, id));
  const std::string wornKey = keys::clothOnKey(type);
  const int worn = prefs.hasKey(wornKey) ? prefs.getInt(wornKey) : wardrobe::kNotWorn;
  // The saved index is one below the entry's id, so a worn index of 4 marks entry 5; with nothing
  // worn, -1 gives 0. This comes last because it overrides the state found above, making the next
  // press take the piece off.
  if (id == worn + 1) {
    State_Select->setActive(true);
    state = Worn;
  }
}

void ClothItem::GetCloth() {
  if (!cur_cloth) return;  // an entry not shown yet sells nothing
  playEconomySound(world(), sound::kButton);
  switch (state) {
    case Locked: {
      const int level = world().prefs().getInt(keys::kPropertyLevel);
      const int base = cur_cloth->BuyType == 1 ? cur_cloth->Gold / 10 : cur_cloth->Coin;
      // Half the missing levels, rounded up, are added to the base. A piece of 500 gold unlocked
      // at level 8 gives a player at level 5 a base of 50 plus (8 + 1 - 5) / 2 = 2, so 52.
      requireGameRoot(world()).BuyUnLockGoods(base + (cur_cloth->UnLocked + 1 - level) / 2, id, type);
      return;
    }
    case ForSale:
      return buy();
    case Owned:
      return wear(id - 1);
    case Worn:
      return wear(wardrobe::kNotWorn);
    default:
      return;
  }
}

void ClothItem::buy() {
  // Only BuyType 1 and 2 ever reach ForSale, so anything but 2 means gold here.
  const bool inGold = cur_cloth->BuyType != 2;
  const char* key = inGold ? keys::kCoinGolds.name : keys::kCoinMoney.name;
  const int price = inGold ? cur_cloth->Gold : cur_cloth->Coin;
  engine::PrefsStore& prefs = world().prefs();
  GameRoot& root = requireGameRoot(world());
  const int balance = prefs.getInt(key);
  // A balance equal to the price is enough and leaves 0.
  if (balance < price) {
    if (inGold)
      root.GoldLess();
    else
      root.StoneLess();
    return;
  }
  prefs.setInt(key, balance - price);
  prefs.setInt(keys::clothKey(type, id), 1);
  root.SyncCoins();
  // Reads the ownership key just written, so the price mark goes and the next press puts the piece
  // on.
  ShowItem(*cur_cloth, id);
}

// Puts the piece at cat-side index catSide on the fitting room's kitten (none: takes the
// slot's piece off) and remembers it.
void ClothItem::wear(int catSide) {
  if (!Cat_Fit) throw engine::EngineError(describe() + ": the entry has no fitting-room kitten to dress");
  // Dressing comes before saving: a slot type outside 1 to 5 makes dress throw, and the worn key
  // then keeps its old value.
  Cat_Fit->require<CatClothes>().dress(type, catSide == wardrobe::kNotWorn ? wardrobe::kNone : catSide);
  world().prefs().setInt(keys::clothOnKey(type), catSide);
  // Called after the key is saved. This method leaves the entry's own state and marks alone;
  // ShowItem derives them again from that key.
  if (fitroom) fitroom->SyncCloth();
}

}  // namespace mp
