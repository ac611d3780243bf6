/*
 * Takes an asset name from the scene's fields and, on waking, reads that asset's items, states and
 * propertys straight into the shared Res tables.
 */
#include "core/config/text_controller.h"

#include "core/config/config_reader.h"
#include "core/config/res.h"
#include "engine/core/fields.h"
#include "engine/core/world.h"

namespace mp {

MP_REGISTER_COMPONENT(TextController)

void TextController::configure(const engine::Fields& f) {
  const nlohmann::json& asset = f.require("ConfigAsset");
  if (!asset.is_string() || asset.get<std::string>().empty())
    f.fail("ConfigAsset", "must name the configuration asset in the content folder, e.g. \"config.xml\"");
  ConfigAsset = asset.get<std::string>();
}

void TextController::awake() { ReadItem(); }

void TextController::ReadItem() {
  // The constructor can set the name without configure, so emptiness is tested here too.
  if (ConfigAsset.empty()) throw ConfigError(describe(), "no ConfigAsset is set; name the asset in the scene file");
  std::filesystem::path file = world().contentDir() / ConfigAsset;
  // Res::loaded() is not changed by this, so LoadOnce still reads its own asset afterwards.
  ReadItemTexts(ReadAssetText(file), file.string(), Res::ItemInfos, Res::StateInfos, Res::PropertyInfos);
}

}  // namespace mp
