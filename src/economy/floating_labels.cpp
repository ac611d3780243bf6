// The floating labels and the refusal tooltip.
#include "economy/floating_labels.h"

#include <charconv>

#include "cat/rooms/refuse_type.h"
#include "core/start/app_cache.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace mp {

// Drives two kinds of short-lived text with tweens. GameEffect puts a label back at its starting
// height and raises it while it fades; ToolTip shows its text at full strength, holds it and then
// fades it out. Both find their parts in bindParts, which does its work once, from start or from
// an earlier show call. ToolTip also publishes itself through a static pointer between awake and
// onDestroy.
MP_REGISTER_COMPONENT(GameEffect)
MP_REGISTER_COMPONENT(ToolTip)

ToolTip* ToolTip::instance = nullptr;

namespace {

constexpr float kRise = 65.0f;
constexpr double kFloatSeconds = 1.0;
// The fade ends while the label is still faintly visible; OnMoveComplete then drops the alpha to 0
// at once.
constexpr float kFadeTo = 0.3f;
constexpr double kTipHold = 1.0;
constexpr double kTipFade = 1.5;

// The lambdas hold the group by reference, so the group has to outlive the tween.
engine::Tween fadeGroup(engine::World& world, engine::CanvasGroup& group, float to, double seconds) {
  return world.tweens().fade(
      group.object(), [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, to, seconds);
}

}  // namespace

std::string shortestNumber(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the string is built from the range up to end.
  return ec == std::errc{} ? std::string(buffer, end) : std::to_string(value);
}

void GameEffect::start() { bindParts(); }

void GameEffect::bindParts() {
  // Without this guard a start that comes after the first label would hide it and take its height
  // in mid-flight as PosY.
  if (bound_) return;
  engine::Object& time = object().at("Text - Time");
  engine::Object& coin = object().at("Text - Coin");
  TimeText = &time.require<engine::Text>();
  CoinText = &coin.require<engine::Text>();
  TextRect = &time;
  CoinRect = &coin;
  TextCanvasGroup = &time.require<engine::CanvasGroup>();
  CoinCanvasGroup = &coin.require<engine::CanvasGroup>();
  PosY = time.rect().anchoredPosition.y;
  TextCanvasGroup->alpha = 0;
  CoinCanvasGroup->alpha = 0;
  bound_ = true;
}

void GameEffect::floatLabel(engine::Text& text, engine::Object& rect, engine::CanvasGroup& group, engine::Tween& move,
                            engine::Tween& fade, const std::string& label) {
  // A new label takes over from the one still floating.
  move.kill();
  fade.kill();
  group.alpha = 1;
  const float x = rect.rect().anchoredPosition.x;
  // The killed move may have left the label part of the way up, so y returns to PosY while x
  // stays. With PosY 20 the label rises to 85.
  rect.rect().anchoredPosition = {x, PosY};
  text.setText(label);
  move = world().tweens().anchorMove(rect, {x, PosY + kRise}, kFloatSeconds).setEase(engine::Ease::InFlash);
  fade = fadeGroup(world(), group, kFadeTo, kFloatSeconds).onComplete([this] { OnMoveComplete(); });
}

void GameEffect::ReduceTime(float Time) {
  bindParts();
  floatLabel(*TimeText, *TextRect, *TextCanvasGroup, TextTween, TextGroupTween, "-" + shortestNumber(Time + 1));
}

void GameEffect::AddCoin(float coin) {
  bindParts();
  floatLabel(*CoinText, *CoinRect, *CoinCanvasGroup, CoinTween, CoinGroupTween, "+" + shortestNumber(coin));
}

void GameEffect::OnMoveComplete() {
  TextCanvasGroup->alpha = 0;
  CoinCanvasGroup->alpha = 0;
}

void ToolTip::awake() { instance = this; }

void ToolTip::onDestroy() {
  // Only the tooltip currently published clears the pointer, so an older one destroyed late does
  // not unhook a newer one.
  if (instance == this) instance = nullptr;
}

void ToolTip::start() { bindParts(); }

void ToolTip::bindParts() {
  if (bound_) return;
  mText = object().getInChildren<engine::Text>(true);
  if (!mText) throw engine::EngineError(object().path() + ": the tooltip needs a Text below it");
  mCanvasGroup = &object().require<engine::CanvasGroup>();
  mCanvasGroup->alpha = 0;
  bound_ = true;
}

void ToolTip::ShowToolTip(RefuseType mRefuseType) {
  bindParts();
  // A fade still running would keep pulling down the alpha set on the next line.
  mTween.kill();
  mCanvasGroup->alpha = 1;
  std::string_view text = refuseText(mRefuseType, AppCache::isChinese(world()));
  if (!text.empty()) mText->setText(std::string(text));
  // The delay comes before the fade: 1 second at full strength and 1.5 seconds fading, 2.5 in all.
  mTween = fadeGroup(world(), *mCanvasGroup, 0.0f, kTipFade).setDelay(kTipHold);
}

}  // namespace mp
