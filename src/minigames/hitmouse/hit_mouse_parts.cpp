// Lanes, kitten, count-down, burst, sounds and the advert answer of whack-a-mouse.
#include "minigames/hitmouse/hit_mouse_parts.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/fields.h"
#include "engine/core/world.h"
#include "engine/host/host_activity.h"
#include "engine/physics/collider.h"
#include "engine/ui/graphic.h"
#include "media/host_protocol.h"
#include "minigames/hitmouse/hit_mouse_main.h"
#include "minigames/hitmouse/mouse.h"
#include "minigames/hitmouse/mouse_tooltip.h"

namespace mp {

namespace {
// Turns scene events into calls on HitMouseMain and plays the feedback it asks for. CatTrigger and
// Road each carry a lane number and reach the controller through HitMouseMain::Instance, doing
// nothing while that is null. In the other direction the controller calls the kitten, the sparks,
// the sounds and the count-down, and the count-down returns control through the action handed to
// StartAni. CallBackHitMouse passes the host's advert answer on to the pause and end pages.
constexpr const char* kBackToIdle = "BackToIdle";
constexpr float kPictureStartScale = 4.0f;
constexpr double kSparkSeconds = 0.45;
constexpr float kSparkReach = 120.0f;

// A missing RoadIndex counts as lane 0. The range matches the four entries of
// HitMouseMain::Points, which HitMouse indexes with this number.
int readLane(const engine::Fields& f) {
  int lane = f.get("RoadIndex", 0);
  if (lane < 0 || lane > 3) f.fail("RoadIndex", "must be a lane from 0 to 3");
  return lane;
}
}  // namespace

void CatTrigger::configure(const engine::Fields& f) { RoadIndex = readLane(f); }

void CatTrigger::onTriggerEnter2D(engine::Collider2D& other) {
  // Colliders without a Mouse component also arrive here and are ignored.
  Mouse* mouse = other.object().get<Mouse>();
  if (!mouse || !HitMouseMain::Instance) return;
  HitMouseMain::Instance->MouseEntered(*mouse, RoadIndex);
}

void Road::configure(const engine::Fields& f) { RoadIndex = readLane(f); }

void Road::onPointerDown(const engine::PointerEvent&) {
  if (HitMouseMain::Instance) HitMouseMain::Instance->HitMouse(RoadIndex);
}

PlayerCat::PlayerCat() {
  bind(kBackToIdle, [this] { BackToIdle(); });
}

void PlayerCat::configure(const engine::Fields& f) {
  mSprites = f.getStrings("mSprites");
  if (mSprites.size() != 2) f.fail("mSprites", "must name the idle and the strike pictures");
  delayTime = f.get("delayTime", delayTime);
}

void PlayerCat::awake() {
  mRectTransform = &object();
  mImage = &object().require<engine::Image>();
}

void PlayerCat::JumpTo(float y) {
  object().localPosition().y = y;
  mImage->setSprite(mSprites[1]);
  // Restarts the wait on each strike. With a delay of 0.25, strikes at 0 and 0.2 seconds bring the
  // idle picture back at 0.45; without the cancel the first strike's timer would end the second
  // one's picture early.
  cancelInvoke(kBackToIdle);
  invoke(kBackToIdle, delayTime);
}

void PlayerCat::BackToIdle() { mImage->setSprite(mSprites[0]); }

void GameStartTimeDown::configure(const engine::Fields& f) {
  imagePaths_ = f.getStrings("mImages");
  if (imagePaths_.size() != 4) f.fail("mImages", "must name the four count-down pictures");
  scaleParams = f.get("scaleParams", scaleParams);
  time = f.get("time", time);
}

void GameStartTimeDown::awake() {
  for (auto& p : imagePaths_) mImages.push_back(&object().at(p));
}

void GameStartTimeDown::StartAni(std::function<void()> action) {
  mAction = std::move(action);
  // Stops a count that is still running, so a restart does not leave two chains showing pictures.
  // The object is switched on again because the end of a count switches it off.
  mTween.kill();
  object().setActive(true);
  for (auto* image : mImages) {
    image->localScale() = glm::vec3(kPictureStartScale);
    image->setActive(false);
  }
  showPicture(0);
}

void GameStartTimeDown::showPicture(size_t i) {
  if (auto* sound = HitMouseMain::Instance ? HitMouseMain::Instance->mMouseSound : nullptr)
    sound->PlaySound(AudioType::TimeDown, false);
  if (i > 0) mImages[i - 1]->setActive(false);
  mImages[i]->setActive(true);
  // Each picture shrinks from scale 4 to scaleParams and its completion shows the next. With the
  // default time of 0.6, four pictures take 2.4 seconds before the action runs.
  mTween = world().tweens().scale(*mImages[i], glm::vec3(scaleParams), time).onComplete([this, i] {
    if (i + 1 < mImages.size()) {
      showPicture(i + 1);
      return;
    }
    mImages[i]->setActive(false);
    // The copy keeps the callable alive even if mAction is assigned while it runs. An empty action
    // is skipped.
    auto action = mAction;
    if (action) action();
    object().setActive(false);
  });
}

void Explode::awake() {
  for (auto& c : object().children()) mParticle.push_back(c.get());
  for (auto* p : mParticle) p->setActive(false);
}

void Explode::Play(glm::vec3 localPosition) {
  object().localPosition() = localPosition;
  const size_t n = mParticle.size();
  for (size_t i = 0; i < n; ++i) {
    engine::Object& spark = *mParticle[i];
    // The same sparks serve every burst, so tweens left from an earlier strike must stop before
    // position and scale are set again.
    world().tweens().killAll(spark);
    spark.setActive(true);
    spark.localPosition() = glm::vec3(0.0f);
    spark.localScale() = glm::vec3(1.0f);
    // Spreads the sparks evenly over a full circle: of 8 sparks, number 2 gets a quarter turn and
    // flies to about (0, 120). With no sparks the loop never runs, so nothing is divided by zero.
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
    const glm::vec3 to(std::cos(a) * kSparkReach, std::sin(a) * kSparkReach, 0.0f);
    world().tweens().localMove(spark, to, kSparkSeconds).setEase(engine::Ease::OutCubic);
    world().tweens().scale(spark, glm::vec3(0.2f), kSparkSeconds).onComplete([&spark] { spark.setActive(false); });
  }
}

void MouseSound::configure(const engine::Fields& f) {
  mAudioClips = engine::AudioClipList::read(f, "mAudioClips");
  // AudioType values 0 to 6 are used directly as clip indexes.
  if (mAudioClips.size() != 7) f.fail("mAudioClips", "must hold one clip for each of the seven sounds");
}

void MouseSound::awake() {
  mAudioList.clear();
  object().getAllInChildren(mAudioList, true);
  mAudioSource = mAudioList.empty() ? nullptr : mAudioList.front();
}

// Takes the first source that is not playing and adds one when all are busy, so sounds overlap
// instead of cutting each other off; one strike alone starts three. The list grows to the largest
// number heard at once and is then reused.
void MouseSound::PlaySound(AudioType audioType, bool isLoop) {
  engine::AudioSource* free = nullptr;
  for (auto* s : mAudioList)
    if (!s->isPlaying()) {
      free = s;
      break;
    }
  if (!free) {
    engine::Object& holder = world().createObject("Sound " + std::to_string(mAudioList.size()), &object());
    free = &holder.add<engine::AudioSource>();
    free->playOnAwake = false;
    mAudioList.push_back(free);
  }
  free->setClip(mAudioClips.at(static_cast<int>(audioType)));
  // Set on every play because sources are shared: an effect could otherwise inherit the loop of
  // the music that used the source before.
  free->setLoop(isLoop);
  free->play();
}

void MouseSound::StopPlay() {
  for (auto* s : mAudioList)
    if (s->isPlaying()) s->stop();
}

CallBackHitMouse::CallBackHitMouse() {
  bindWithArgument(host::answer::IsNativeCallBack, [this](const std::string& s) { IsNativeCallBack(s); });
  bind("ShowNativeAD", [this] { ShowNativeAD(); });
}

void CallBackHitMouse::IsNativeCallBack(const std::string& str) {
  MouseTooltip* tip = HitMouseMain::Instance ? HitMouseMain::Instance->mMouseTooltip : nullptr;
  if (!tip) return;
  // Only the exact text "true" makes room and asks for the advert; any other answer moves the page
  // back.
  if (str == "true") {
    tip->MakeRoomForAdvert(true);
    ShowNativeAD();
  } else {
    tip->MakeRoomForAdvert(false);
  }
}

void CallBackHitMouse::ShowNativeAD() { world().host().call(host::method::showNativeAd, {}); }

}  // namespace mp

using mp::CallBackHitMouse;
using mp::CatTrigger;
using mp::Explode;
using mp::GameStartTimeDown;
using mp::MouseController;
using mp::MouseSound;
using mp::PlayerCat;
using mp::Road;
MP_REGISTER_COMPONENT(CatTrigger)
MP_REGISTER_COMPONENT(Road)
MP_REGISTER_COMPONENT(PlayerCat)
MP_REGISTER_COMPONENT(GameStartTimeDown)
MP_REGISTER_COMPONENT(Explode)
MP_REGISTER_COMPONENT(MouseController)
MP_REGISTER_COMPONENT(MouseSound)
MP_REGISTER_COMPONENT(CallBackHitMouse)
