// The pause and end pages of whack-a-mouse.
#include "minigames/hitmouse/mouse_tooltip.h"

#include "core/start/app_cache.h"
#include "engine/core/fields.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace mp {

// Switches one panel between a pause page and an end page. configure reads the picture names for
// both languages, awake looks up the children, and start hides the panel and fills in the
// language. After that HitMouseMain picks the page with ShowPause, ShowWin and Hide, while
// CallBackHitMouse shifts the whole background through MakeRoomForAdvert. The show methods rely on
// the pointers from awake.
void MouseTooltip::configure(const engine::Fields& f) {
  auto sprite = [&](const char* key) { return f.require(key).get<std::string>(); };
  ChContinueSprite = sprite("ChContinueSprite");
  ChQuitSprite = sprite("ChQuitSprite");
  ChExpSprite = sprite("ChExpSprite");
  ChGameOverSprite = sprite("ChGameOverSprite");
  EnContinueSprite = sprite("EnContinueSprite");
  EnQuitSprite = sprite("EnQuitSprite");
  EnExpSprite = sprite("EnExpSprite");
  EnGameOverSprite = sprite("EnGameOverSprite");
}

void MouseTooltip::awake() {
  engine::Object& o = object();
  BgRectTransform = &o.at("Bg");
  PauseBg = &o.at("Bg/PauseBg");
  WinBg = &o.at("Bg/WinBg");
  // Both pages have their own Continue and Exist pictures; the members ending in 1 belong to the
  // end page.
  ContentText = &o.at("Bg/PauseBg/Content").require<engine::Text>();
  ContinueImage = &o.at("Bg/PauseBg/Continue").require<engine::Image>();
  ExistImage = &o.at("Bg/PauseBg/Exist").require<engine::Image>();
  GameOverImage = &o.at("Bg/WinBg/GameOver").require<engine::Image>();
  GoldCount = &o.at("Bg/WinBg/Gold/Count").require<engine::Text>();
  ExpImage = &o.at("Bg/WinBg/Exp").require<engine::Image>();
  ExpCount = &o.at("Bg/WinBg/Exp/Count").require<engine::Text>();
  ContinueImage1 = &o.at("Bg/WinBg/Continue").require<engine::Image>();
  ExistImage1 = &o.at("Bg/WinBg/Exist").require<engine::Image>();
}

void MouseTooltip::start() {
  // Hidden until the game pauses or ends.
  object().setActive(false);
  ChangeLanguage();
}

void MouseTooltip::ChangeLanguage() {
  // Sets both pages in one go, so the show methods need not look at the language. A later change
  // of language shows only after another call.
  const bool c = AppCache::isChinese(world());
  ExpImage->setSprite(c ? ChExpSprite : EnExpSprite);
  ContinueImage->setSprite(c ? ChContinueSprite : EnContinueSprite);
  ContinueImage1->setSprite(c ? ChContinueSprite : EnContinueSprite);
  ExistImage->setSprite(c ? ChQuitSprite : EnQuitSprite);
  ExistImage1->setSprite(c ? ChQuitSprite : EnQuitSprite);
  GameOverImage->setSprite(c ? ChGameOverSprite : EnGameOverSprite);
  ContentText->setText(c ? "是否确认暂停？" : "Is or not pause?");
}

void MouseTooltip::ShowPause() {
  object().setActive(true);
  PauseBg->setActive(true);
  WinBg->setActive(false);
}

void MouseTooltip::ShowWin(int gold) {
  object().setActive(true);
  PauseBg->setActive(false);
  WinBg->setActive(true);
  GoldCount->setText(std::to_string(gold));
  // Experience equals the coins: 14 coins show 14 in both places.
  ExpCount->setText(std::to_string(gold));
}

void MouseTooltip::Hide() { object().setActive(false); }

void MouseTooltip::MakeRoomForAdvert(bool room) {
  // Sets an absolute position, so repeated answers do not add up: a background 300 high goes to y
  // 300 each time, and without an advert it returns to the origin.
  BgRectTransform->localPosition() =
      room ? glm::vec3(0.0f, BgRectTransform->rect().sizeDelta.y, 0.0f) : glm::vec3(0.0f);
}

}  // namespace mp

using mp::MouseTooltip;
MP_REGISTER_COMPONENT(MouseTooltip)
