// Foam bubbles on the kitten: the sponge raises up to two a stroke, each drop of the
// shower's water washes one off, and every bubble raised or washed off is a point of the
// bathe need, until the fiftieth bubble of a bath turns the sponge into the bath's reward.
#include "cat/bathing/bathepaomo.h"

#include <string>

#include "cat/house_paths.h"
#include "cat/kitten_house.h"
#include "core/game_root.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/ui/text.h"
#include "media/audio/audio_controller.h"
#include "media/audio/sound_ids.h"

namespace mp {

namespace {

constexpr const char* kSponge = "zaojin";
constexpr const char* kWater = "Particle System";
constexpr const char* kCountText = "Canvas/batheroom/Text";
// Up to this many bubbles a bath's raised bubbles each give a bathe point; from the next
// one on, a raised bubble pays the bath's reward instead.
constexpr int kPointedBubbles = 49;
constexpr int kBubblesPerStroke = 2;

void scaleBy(engine::Object& bubble, float d) { bubble.localScale() += glm::vec3(d); }

GameRoot& houseOf(const engine::Component& group) {
  if (!GameRoot::inst)
    throw engine::EngineError(group.describe() + ": the bubbles have no GameRoot on \"GameData\" to count on");
  return *GameRoot::inst;
}

}  // namespace

void bathepaomo::awake() {
  _GameData = &world().at("GameData");
  _MainGame = &kitten::mainGame(*this);
  paopao = &_MainGame->at(paths::kTubFoam);
  paomos_.clear();
  for (const auto& child : object().children()) paomos_.push_back(child.get());
  DestroyPaoPao();
}

bool bathepaomo::isHead() const { return object().name() == kHeadGroup; }

int bathepaomo::visibleCount() const {
  int n = 0;
  for (engine::Object* b : paomos_) n += b->activeSelf() ? 1 : 0;
  return n;
}

void bathepaomo::DestroyPaoPao() {
  for (engine::Object* b : paomos_) b->setActive(false);
}

void bathepaomo::ClearPaoPao() {
  if (isHead()) isclear = true;
}

void bathepaomo::onTriggerEnter(engine::Collider& other) {
  isshow = true;
  isclose = false;
  if (other.object().name() == kSponge) sponged();
}

void bathepaomo::onParticleHit(engine::Object& emitter) {
  isclose = true;
  if (emitter.name() == kWater) washed();
}

void bathepaomo::sponged() {
  GameRoot& house = houseOf(*this);
  int raised = 0;
  for (engine::Object* b : paomos_) {
    if (b->activeSelf()) continue;
    b->setActive(true);
    playGameSound(world(), sound::kBathBubbles);
    b->localScale() = glm::vec3(kNewSize);
    house.PaoPaoCount(house.PaoPaoCount() + 1);
    if (isHead()) house.PaoPaoHead(house.PaoPaoHead() + 1);
    if (house.PaoPaoCount() <= kPointedBubbles)
      house.Cat_Bathe_Value(house.Cat_Bathe_Value() + 1);
    else
      house.GotBatheReward();
    if (++raised == kBubblesPerStroke) break;
    // The tub's water foams up with the first bubble of a stroke.
    if (!paopao->activeSelf()) paopao->setActive(true);
  }
  showCount();
}

void bathepaomo::washed() {
  GameRoot& house = houseOf(*this);
  paopao->setActive(false);
  for (engine::Object* b : paomos_) {
    if (!b->activeSelf()) continue;
    b->setActive(false);
    // A bath never counts below nothing, so a stray drop after the count is spent earns
    // no point.
    if (house.PaoPaoCount() > 0) {
      house.PaoPaoCount(house.PaoPaoCount() - 1);
      house.Cat_Bathe_Value(house.Cat_Bathe_Value() + 1);
      if (isHead()) house.PaoPaoHead(house.PaoPaoHead() - 1);
    }
    break;
  }
  showCount();
}

void bathepaomo::update() {
  const float step = kPulseRate * static_cast<float>(world().time().deltaTime);
  if (!isclose) pulse(step);
  if (isclear) shakeOff(step);
}

// A new bubble swells to 1.2 and settles back to 1.
void bathepaomo::pulse(float step) {
  if (isshow) {
    for (engine::Object* b : paomos_) {
      if (!b->activeSelf()) continue;
      if (b->localScale().x < kSwollen) {
        scaleBy(*b, step);
      } else {
        isshow = false;
      }
    }
    return;
  }
  for (engine::Object* b : paomos_)
    if (b->activeSelf() && b->localScale().x > kSettled) scaleBy(*b, -step);
}

void bathepaomo::shakeOff(float step) {
  GameRoot& house = houseOf(*this);
  bool shrank = false;
  for (engine::Object* b : paomos_) {
    if (!b->activeSelf()) continue;
    if (b->localScale().x > kNewSize) {
      scaleBy(*b, -step);
      shrank = true;
    } else {
      b->setActive(false);
      house.PaoPaoCount(house.PaoPaoCount() - 1);
      house.PaoPaoHead(house.PaoPaoHead() - 1);
    }
  }
  if (!shrank) isclear = false;
}

void bathepaomo::showCount() {
  const GameRoot& house = houseOf(*this);
  world()
      .at(kCountText)
      .require<engine::Text>()
      .setText(std::to_string(house.PaoPaoCount()) + "头部泡泡：" + std::to_string(house.PaoPaoHead()));
}

MP_REGISTER_COMPONENT(bathepaomo)

}  // namespace mp
