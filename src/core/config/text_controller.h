// A scene component that reads the item names, state rates and level thresholds of its
// own configuration asset into the shared tables when it is created.
#pragma once
#include <string>
#include <utility>

#include "engine/core/component.h"

namespace mp {

class TextController : public engine::Component {
  MP_COMPONENT(TextController)

 public:
  TextController() = default;
  explicit TextController(std::string asset) : ConfigAsset(std::move(asset)) {}

  // The asset's file name inside the content folder, set in the scene.
  std::string ConfigAsset;

  void configure(const engine::Fields& f) override;
  void awake() override;

  // Adds the asset's items, states and propertys to Res. Rows whose key is already in a
  // table (for instance after the game controller's load) stop it with a ConfigError and
  // leave the tables unchanged.
  void ReadItem();
};

}  // namespace mp
