/*
 * Shows a one-time offer in one of two languages, passes a tap on its buy button to the store and
 * removes the panel after closing. Showing, opening and closing each bind the parts first, so none
 * depends on another having run. Buying leaves the panel open; the close button or the store's
 * hook closes it.
 */
#include "economy/offers/special_offer.h"

#include <string>

#include "core/game_root.h"
#include "economy/economy_links.h"
#include "economy/offers/offers_ops.h"
#include "engine/ui/button.h"
#include "media/audio/sound_ids.h"
#include "media/game_pay.h"
#include "media/host_protocol.h"

namespace mp {

namespace {
constexpr const char* kContainer = "SpecialOffer";
constexpr int kSpecialGiftProduct = 8;
constexpr double kDestroyAfter = 2.0;
}  // namespace

MP_REGISTER_COMPONENT(SpecialOfferScript)

SpecialOfferScript::SpecialOfferScript() {
  bind(ops::kDesSpecialOff, [this] { DesSpecialOff(); });
}

void SpecialOfferScript::bindParts() {
  // Listeners are added, not replaced: without this guard one tap would ask the store several
  // times.
  if (bound_) return;
  CN = &object().at("CN");
  EN = &object().at("EN");
  UIRoot = &canvasRoot(world());
  _gameroot = &requireGameRoot(world());
  for (engine::Object* language : {CN, EN})
    language->at("btn").require<engine::Button>().onClick.add([this] { SpecialBuy(); });
  object().at("close").require<engine::Button>().onClick.add([this] { CloseSpecialOff(); });
  bound_ = true;
}

void SpecialOfferScript::ShowSpecialOff(bool isChinese) {
  bindParts();
  CN->setActive(isChinese);
  EN->setActive(!isChinese);
}

void SpecialOfferScript::OpenSpecialOff() {
  bindParts();
  object().setActive(true);
  _gameroot->hideBanner();
}

void SpecialOfferScript::CloseSpecialOff() {
  bindParts();
  UIRoot->at(kContainer).setActive(false);
  object().setActive(false);
  playEconomySound(world(), sound::kPanelClose);
  _gameroot->showBanner();
  // The panel is hidden at once and destroyed two seconds later, through the name bound in the
  // constructor.
  invoke(ops::kDesSpecialOff, kDestroyAfter);
}

void SpecialOfferScript::SpecialBuy() {
  GamePay::GetInstance(world()).PayGoogle(std::string(host::kProductPrefix) + std::to_string(kSpecialGiftProduct));
  playEconomySound(world(), sound::kButton);
}

void SpecialOfferScript::DesSpecialOff() { object().destroy(); }

}  // namespace mp
