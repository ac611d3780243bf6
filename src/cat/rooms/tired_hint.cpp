// The "she is tired" hint of the play-room door and the bed, named after the chosen kitten.
#include "cat/animation_controller.h"
#include "cat/rooms/rooms_internal.h"
#include "core/saved_state/saved_keys.h"
#include "core/start/app_cache.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/text.h"

namespace mp::rooms {

namespace {
// The Chinese wording is the same at the door and in bed, so only English has a second column.
struct TiredNames {
  const char* chinese;
  const char* english;
  const char* englishInBed;
};
constexpr TiredNames kTired[3] = {
    {"多丽丝累了", "Doris is tired", "Doris is tired"},
    {"索菲娅累了", "Sofia is tired", "Sofia  is tired"},
    {"黛茜累了", "Daisy is tired", "Daisy  is tired"},
};
}  // namespace

// Tests the pointer on each call and hands out a reference, so callers need no null check; caller
// opens the error text to show who asked.
AnimationController& kittenAnimation(const std::string& caller) {
  if (!AnimationController::inst)
    throw engine::EngineError(caller + ": the house has no AnimationController on \"GameData\" for the kitten");
  return *AnimationController::inst;
}

void showTiredHint(engine::World& world, engine::Object& canvas, bool inBed) {
  const int catId = world.prefs().getInt(keys::kPlayerCatId);
  // Id 0 takes the first row, 1 the second and any other number, say 7 or -1, the third, so the
  // index stays inside the table.
  const TiredNames& n = kTired[catId == 0 ? 0 : catId == 1 ? 1 : 2];
  const bool c = AppCache::isChinese(world);
  canvas.at(kHint).setActive(true);
  // The language is decided first; inBed matters only when the text is not Chinese.
  canvas.at("Hint/wantplay/Text").require<engine::Text>().setText(c ? n.chinese : inBed ? n.englishInBed : n.english);
  canvas.at("Hint/wantplay/Text2")
      .require<engine::Text>()
      .setText(c ? "来一瓶能量药水吧！" : "Get her a bottle of Energy Potion.");
}

}  // namespace mp::rooms
