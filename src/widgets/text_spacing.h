// Wider letter spacing for an interface text: each character's quad moves right by its
// index times the spacing, so the first character stays where it was.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace mp {

class TextSpacing : public engine::Component, public engine::TextMeshModifier {
  MP_COMPONENT(TextSpacing)
 public:
  float _textSpacing = 1.0f;

  // The text's quads, as the text lays them out; called at every rebuild of its mesh.
  void ModifyMesh(std::vector<engine::GlyphQuad>& vh);
  void modifyGlyphs(std::vector<engine::GlyphQuad>& glyphs) override { ModifyMesh(glyphs); }

  void configure(const engine::Fields& f) override;
  void awake() override;
  void onDestroy() override;

 private:
  engine::Text* text_ = nullptr;
};

}  // namespace mp
