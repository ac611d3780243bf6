// Opening the jigsaw, handing out pieces, judging drops and paying the reward.
#include "minigames/jigsaw/jigsaw_manager.h"

#include <cmath>
#include <limits>

#include "core/game_root.h"
#include "core/start/app_cache.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"
#include "media/audio/audio_controller.h"
#include "media/audio/sound_ids.h"
#include "media/game_pay.h"

namespace mp {

// Runs one jigsaw opening from the first piece to the reward. ShowJigsaw clears the board,
// NewPicture picks the picture and shuffles the piece numbers, and create_piece puts out one loose
// piece. UGUIDrag switches the piece's collider off during a drag and on again at release; that
// makes a JigsawItem pass the piece to PathDistance, which snaps it and asks for the next one, or
// sends it back. The ninth placed piece raises JigsawCount, which decides whether another picture
// is offered and what FinishGotReward pays.
JigsawManager* JigsawManager::inst = nullptr;

namespace {
constexpr const char* kPictures[3] = {"dog", "cat", "fish"};
constexpr int kPieces = 9;
constexpr int kMostPictures = 3;
constexpr float kSnapReach = 100.0f;
constexpr int kJigsawPanel = 2;
constexpr int kPuzzleTask = 2;
// Indexed by piece number, three to a row from the top left, in jigsaw_manager's local units,
// because PathDistance writes an entry straight into the piece's localPosition.
constexpr const glm::vec2 kSlots[kPieces] = {{-96, 272}, {267, 234},  {629, 272},  {-132.5f, -16}, {267, -16},
                                             {669, -16}, {-93, -302}, {268, -264}, {629, -302}};

std::string picture(int no) { return std::string("Jigsaw/") + kPictures[no]; }

// Where an interface object is, in its canvas's units.
glm::vec2 canvasPoint(const engine::Object& o) { return engine::screenPosition(o) / engine::canvasScaleFactor(o); }
}  // namespace

JigsawManager::JigsawManager() {
  bind("ShowJigsaw", [this] { ShowJigsaw(); });
  bind("GotOneFinish", [this] { GotOneFinish(); });
  bind("FinishGotReward", [this] { FinishGotReward(); });
  bind("CloseJigsaw", [this] { CloseJigsaw(); });
}

// Clears inst just when it still points here, so destroying an old manager leaves a newer one
// registered.
JigsawManager::~JigsawManager() {
  if (inst == this) inst = nullptr;
}

void JigsawManager::onDestroy() {
  if (inst == this) inst = nullptr;
}

glm::vec2 JigsawManager::slotPosition(int piece) { return kSlots[piece]; }

// The amounts are totals for the opening, not added up per picture: two pictures pay 45 gold and
// 20 mood in all. Zero pictures fall to the default, and FinishGotReward then shows no box.
JigsawManager::Reward JigsawManager::rewardFor(int pictures) {
  switch (pictures) {
    case 1:
      return {20, 10};
    case 2:
      return {45, 20};
    case 3:
      return {70, 30};
    default:
      return {0, 0};
  }
}

void JigsawManager::start() {
  inst = this;
  bindParts();
  Jigswa_No = 2;
  cur_jigsaw.clear();
  got_jigsaws.clear();
}

// Both start and ShowJigsaw call this, and bound_ makes later calls return at once. The slots must
// go in by piece number, since PathDistance compares the list index with TagPictureId; "white"
// gets index 9, which matches no piece.
void JigsawManager::bindParts() {
  if (bound_) return;
  engine::World& w = world();
  Jigsaws.clear();
  for (int i = 0; i < kPieces; ++i) Jigsaws.push_back(&w.at("Canvas/Jigsaw/Jigsaw/jigsaw_" + std::to_string(i)));
  Jigsaws.push_back(&w.at("Canvas/Jigsaw/Jigsaw/white"));
  jigsaw_manager = &w.at("Canvas/Jigsaw");
  TagJigsaw = &w.at("Canvas/Jigsaw/Jigsaw/ImageTag").require<engine::Image>();
  ShowJigsawBg = &w.at("Canvas/Jigsaw/Jigsaw/JsBg/Js").require<engine::Image>();
  Finish_btn = &w.at("Canvas/Jigsaw/Jigsaw/ToNext/Finish");
  Next_btn = &w.at("Canvas/Jigsaw/Jigsaw/ToNext/Next");
  bound_ = true;
}

void JigsawManager::sound(int id) { playGameSound(world(), id, sound::kStay, false); }

void JigsawManager::ShowJigsaw() {
  bindParts();
  if (GameRoot::inst) GameRoot::inst->ManagerUI(kJigsawPanel);
  sound(sound::kPanelOpen);
  finish_count = 0;
  removePieces();
  if (engine::Object* piece = TagPicture.get()) piece->destroy();
  TagPicture.reset();
  NewPicture();
  create_piece();
  Finish_btn->parent()->setActive(true);
  Finish_btn->setActive(false);
  Next_btn->setActive(false);
  JigsawCount = 0;
}

void JigsawManager::NewPicture() {
  // Jigswa_No is not reset by an opening, so pictures go on from the last one; starting from 2
  // makes the first picture 0.
  Jigswa_No = Jigswa_No == 2 ? 0 : Jigswa_No + 1;
  TagJigsaw->setSprite(picture(Jigswa_No));
  ShowJigsawBg->setSprite(picture(Jigswa_No) + "_bg");
  cur_jigsaw.clear();
  std::vector<int> left;
  for (int i = 0; i < kPieces; ++i) left.push_back(i);
  // Draws without repeats: n equals the size of left on each pass, so the index fits and every
  // piece number lands in cur_jigsaw once.
  for (int n = kPieces; n >= 1; --n) {
    const int at = world().random().range(0, n);
    cur_jigsaw.push_back(left[static_cast<size_t>(at)]);
    left.erase(left.begin() + at);
  }
}

void JigsawManager::removePieces() {
  for (auto& placed : got_jigsaws)
    if (engine::Object* piece = placed.get()) piece->destroy();
  got_jigsaws.clear();
}

void JigsawManager::create_piece() {
  if (cur_jigsaw.empty()) return;
  TagPictureId = cur_jigsaw.front();
  cur_jigsaw.erase(cur_jigsaw.begin());
  engine::Object& piece = world().resources().instantiate("piece_", jigsaw_manager);
  piece.localScale() = glm::vec3(1.0f);
  piece.localRotation() = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  piece.localPosition() = glm::vec3(kStartSpot, 0.0f);
  // The name ties the piece to its picture: PathDistance neither places nor returns a piece whose
  // name differs from the current Jigswa_No.
  piece.setName(std::to_string(Jigswa_No));
  auto& image = piece.at("picture").require<engine::Image>();
  image.setSprite(picture(Jigswa_No) + "_" + std::to_string(TagPictureId));
  image.setNativeSize();
  piece.rect().sizeDelta = image.object().rect().sizeDelta;
  // The shadow falls under the picture's cell, not under the clear rest of its frame.
  const Cell cell = cellOf(TagPictureId);
  engine::Object& shadow = piece.at("shadow");
  shadow.rect().sizeDelta = cell.size;
  shadow.rect().anchoredPosition += cell.centre - kSlots[TagPictureId];
  TagPicture = &piece;
}

// Divides the board's on-screen rectangle into a 3 by 3 grid around its middle, with y pointing
// up. Piece 5 gives step (1, 0), the right cell of the middle row; piece 0 gives (-1, 1), the top
// left.
JigsawManager::Cell JigsawManager::cellOf(int piece) const {
  const engine::Object& board = ShowJigsawBg->object();
  const float scale = engine::canvasScaleFactor(board);
  const glm::vec2 size = engine::screenRect(board).size() / scale / 3.0f;
  const glm::vec2 middle = canvasPoint(board) - canvasPoint(*jigsaw_manager);
  const glm::vec2 step(static_cast<float>(piece % 3 - 1), static_cast<float>(1 - piece / 3));
  return {middle + step * size, size};
}

void JigsawManager::PathDistance(engine::Object& cur_collider) {
  ColliderName = cur_collider.name();
  const glm::vec2 at = canvasPoint(cur_collider);
  float nearest = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < Jigsaws.size(); ++i) {
    const float d = glm::distance(at, canvasPoint(*Jigsaws[i]));
    if (d < kSnapReach && d < nearest) {
      nearest = d;
      CurPictureId = static_cast<int>(i);
    }
  }
  cur_collider.at("shadow").setActive(false);
  if (ColliderName != std::to_string(Jigswa_No)) return;
  if (CurPictureId == TagPictureId) {
    cur_collider.localPosition() = glm::vec3(kSlots[TagPictureId], 0.0f);
    // A placed piece must neither be dragged nor set off another drop, so both its drag and its
    // collider go off.
    if (auto* drag = cur_collider.get<UGUIDrag>()) drag->setEnabled(false);
    if (auto* c = cur_collider.get<engine::Collider2D>()) c->setEnabled(false);
    got_jigsaws.push_back(&cur_collider);
    // The piece now belongs to got_jigsaws; an emptied TagPicture keeps ShowJigsaw from treating
    // it as the loose one.
    if (TagPicture == &cur_collider) TagPicture.reset();
    ++finish_count;
    if (finish_count == kPieces) {
      // Reset here because GotOneFinish starts the next picture without touching the count.
      finish_count = 0;
      if (GameRoot::inst) GameRoot::inst->reportTasks(kPuzzleTask);
      sound(sound::kJigsawDone);
      ++JigsawCount;
      ShowNextButten();
    } else {
      create_piece();
    }
    sound(sound::kJigsawPiece);
  } else {
    cur_collider.localPosition() = glm::vec3(kStartSpot, 0.0f);
    cur_collider.at("shadow").setActive(true);
    sound(sound::kPanelClose);
  }
}

void JigsawManager::ShowNextButten() {
  Finish_btn->setActive(true);
  // JigsawCount is already raised: after pictures 1 and 2 Next is offered, after 3 just Finish.
  Next_btn->setActive(JigsawCount <= kMostPictures - 1);
  sound(sound::kLevelUp);
}

void JigsawManager::GotOneFinish() {
  // A fourth picture is never started, whoever asks.
  if (JigsawCount >= kMostPictures) return;
  NewPicture();
  removePieces();
  create_piece();
  Finish_btn->setActive(false);
  Next_btn->setActive(false);
  sound(sound::kButton);
}

void JigsawManager::FinishGotReward() {
  const Reward r = rewardFor(JigsawCount);
  if (r.gold > 0 && GameRoot::inst) GameRoot::inst->ShowGotGoldBox(r.gold, r.mood);
  sound(sound::kButton);
}

void JigsawManager::CloseJigsaw() {
  if (!GameRoot::inst) return;
  GameRoot::inst->CloseSignReward();
  GameRoot::inst->showBanner();
}

void JigsawItem::onTriggerEnter2D(engine::Collider2D& other) {
  if (!other.object().get<UGUIDrag>() || !JigsawManager::inst) return;
  JigsawManager::inst->PathDistance(other.object());
}

void UGUIDrag::onBeginDrag(const engine::PointerEvent& e) {
  isDrag = false;
  if (auto* c = object().get<engine::Collider2D>()) c->setEnabled(false);
  const glm::vec2 pointer = engine::screenToCanvas(object(), e.position);
  offset = glm::vec3(canvasPoint(object()) - pointer, 0.0f);
}

// Moves by a difference in canvas units rather than setting a position, since localPosition is
// relative to the parent. A piece standing at x 100 and grabbed at 90 has offset 10; with the
// pointer at 150 it moves by 60.
void UGUIDrag::follow(const engine::PointerEvent& e) {
  const glm::vec2 pointer = engine::screenToCanvas(object(), e.position);
  const glm::vec2 delta = pointer + glm::vec2(offset) - canvasPoint(object());
  object().localPosition() += glm::vec3(delta, 0.0f);
}

void UGUIDrag::onDrag(const engine::PointerEvent& e) {
  isDrag = true;
  follow(e);
}

void UGUIDrag::onEndDrag(const engine::PointerEvent& e) {
  if (auto* c = object().get<engine::Collider2D>()) c->setEnabled(true);
  object().localPosition().z = 0;
  follow(e);
}

}  // namespace mp

using mp::JigsawItem;
using mp::JigsawManager;
using mp::UGUIDrag;
MP_REGISTER_COMPONENT(JigsawManager)
MP_REGISTER_COMPONENT(JigsawItem)
MP_REGISTER_COMPONENT(UGUIDrag)
