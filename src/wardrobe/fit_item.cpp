// A slot tab: two looks and a press.
#include "wardrobe/fit_item.h"

#include "economy/economy_links.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "media/audio/sound_ids.h"
#include "wardrobe/fitting_room.h"
#include "wardrobe/wardrobe_ops.h"

namespace mp {

// Turns a press on a tab into a change of list in its fitting room. The press goes to the room's
// SelectType, which calls SelectNo on the tabs and then SelectYes on the chosen one. The room sets
// fitroom when it binds its tabs, which must come before a press.
MP_REGISTER_COMPONENT(FitItem)

FitItem::FitItem() {
  bind(ops::kShowFitItem, [this] { ShowFitItem(); });
}

void FitItem::configure(const engine::Fields& f) {
  type = f.get("slot", type);
  if (type < 1 || type > 5) f.fail("slot", "must be a clothing slot from 1 to 5");
}

void FitItem::awake() { bindParts(); }

void FitItem::bindParts() {
  // SelectY doubles as the mark of a finished binding; a second pass would add a second click
  // handler.
  if (SelectY) return;
  SelectY = &object().at("SelectY");
  SelectN = &object().at("SelectN");
  object().require<engine::Button>().onClick.add([this] { ShowFitItem(); });
}

void FitItem::ShowFitItem() {
  if (!fitroom) throw engine::EngineError(describe() + ": the tab belongs to no fitting room");
  if (fitroom->FitItemId == type) return;
  fitroom->SelectType(type);
  // SelectType leaves FitItemId alone, so it is set here for the check above.
  fitroom->FitItemId = type;
  playEconomySound(world(), sound::kButton);
}

void FitItem::SelectYes() {
  bindParts();
  SelectY->setActive(true);
  SelectN->setActive(false);
}

void FitItem::SelectNo() {
  bindParts();
  SelectY->setActive(false);
  SelectN->setActive(true);
}

}  // namespace mp
