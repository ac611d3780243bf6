// The item bar slides up into view and down below the screen's edge; the button that
// brings it back is the one that shows.
#include "economy/shops/toolbar_move.h"

#include "economy/economy_links.h"
#include "economy/shops/shops_ops.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "media/audio/sound_ids.h"

namespace mp {

namespace {
constexpr glm::vec3 kCreatedAt{1374.0f, -307.0f, 0.0f};
constexpr glm::vec3 kUpAt{1374.0f, -350.0f, 0.0f};
constexpr float kDownY = -1270.0f;
constexpr double kSlideSeconds = 0.6;
}  // namespace

MP_REGISTER_COMPONENT(toolbarmove)

toolbarmove::toolbarmove() {
  bind(ops::kMoveUp, [this] { MoveUp(); });
  bind(ops::kMoveDown, [this] { MoveDown(); });
  bind("SetSpriteState", [this] { SetSpriteState(); });
  bind("SetToolbarUp", [this] { SetToolbarUp(); });
}

void toolbarmove::awake() {
  bindParts();
  object().localPosition() = kCreatedAt;
  SetSpriteState();
}

// The bar may be slid by the guide before it was ever shown.
void toolbarmove::bindParts() {
  if (bound_) return;
  UpBtn = &object().at("UpBtn");
  DownBtn = &object().at("DownBtn");
  UpBtn->require<engine::Button>().onClick.add([this] { MoveUp(); });
  DownBtn->require<engine::Button>().onClick.add([this] { MoveDown(); });
  bound_ = true;
}

void toolbarmove::slideTo(float y, bool upShown) {
  bindParts();
  playEconomySound(world(), sound::kButton);
  mTween.kill();
  mTween = world().tweens().localMoveY(object(), y, kSlideSeconds).onComplete([this, upShown] {
    UpBtn->setActive(upShown);
    DownBtn->setActive(!upShown);
  });
}

void toolbarmove::MoveUp() { slideTo(kUpAt.y, false); }

void toolbarmove::MoveDown() { slideTo(kDownY, true); }

void toolbarmove::SetSpriteState() {
  bindParts();
  UpBtn->setActive(false);
  DownBtn->setActive(true);
}

void toolbarmove::SetToolbarUp() {
  bindParts();
  mTween.kill();
  object().localPosition() = kUpAt;
  SetSpriteState();
}

}  // namespace mp
