// Letter spacing on the glyph quads of a text.
#include "widgets/text_spacing.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"

namespace mp {

void TextSpacing::configure(const engine::Fields& f) { _textSpacing = f.get("_textSpacing", _textSpacing); }

void TextSpacing::awake() {
  text_ = object().get<engine::Text>();
  if (!text_)
    throw engine::EngineError(describe() + ": letter spacing needs a Text on the same object; add one or drop it");
  text_->addModifier(*this);
}

void TextSpacing::onDestroy() {
  if (text_) text_->removeModifier(*this);
  text_ = nullptr;
}

void TextSpacing::ModifyMesh(std::vector<engine::GlyphQuad>& vh) {
  if (!isActiveAndEnabled() || vh.empty()) return;
  // Character k (its quad's four corners) moves right by k * spacing; the first stays.
  for (size_t k = 1; k < vh.size(); ++k) {
    const float dx = _textSpacing * static_cast<float>(k);
    vh[k].min.x += dx;
    vh[k].max.x += dx;
  }
}

}  // namespace mp

using mp::TextSpacing;
MP_REGISTER_COMPONENT(TextSpacing)
