// The wardrobe hint hides itself when the room has been opened before.
#include "wardrobe/wardrobe_hint.h"

#include "core/saved_state/saved_keys.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"

namespace mp {

MP_REGISTER_COMPONENT(WardrobeHint)

void WardrobeHint::start() {
  if (world().prefs().hasKey(keys::kWardrobeHint)) object().setActive(false);
}

}  // namespace mp
