// The fitting room's panel and stage: the entries are made on the first opening and
// refreshed on every later one; the camera looks at the stage while the room is open.
#include "wardrobe/fitting_room.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "cat/cat_controller.h"
#include "cat/house_paths.h"
#include "core/config/res.h"
#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "economy/economy_links.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/physics/camera.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/scroll_rect.h"
#include "media/audio/sound_ids.h"
#include "wardrobe/cat_clothes.h"
#include "wardrobe/cloth_item.h"
#include "wardrobe/clothes_slots.h"
#include "wardrobe/fit_item.h"
#include "wardrobe/wardrobe_ops.h"

namespace mp {

namespace {

constexpr const char* kEntryTemplate = "FitRoom/Cloth";
constexpr const char* kModel = "cat_model";
constexpr int kFittingRoomPanel = 9;
// The stage camera's field of view, the height of the kitten's middle above its feet, and
// where across the window (a share of its width from the left) the kitten stands.
constexpr float kStageFieldOfView = 29.0f;
constexpr float kKittenMiddle = 0.95f;
constexpr float kKittenAcross = 0.21f;
// The list drops in from this height at this speed, so it lands in about a second.
constexpr float kSlideFrom = 2000.0f;
constexpr float kSlideSpeed = 2000.0f;
// The entries' grid on a list, in canvas units from the list's centre.
constexpr int kColumns = 3;
constexpr float kCellWidth = 270.0f, kCellHeight = 300.0f, kFirstRowY = 150.0f;

// The copy wears the chosen kitten's coat, eyes and tuft as the house's kitten does now.
void copyLooks(const engine::Object& from, engine::Object& to) {
  for (const auto& child : from.children()) {
    engine::Object* twin = to.child(child->name());
    if (!twin) continue;
    twin->setActive(child->activeSelf());
    const auto* a = child->get<engine::MeshRenderer>();
    if (auto* b = twin->get<engine::MeshRenderer>(); a && b) b->setTexture(a->texture);
    copyLooks(*child, *twin);
  }
}

}  // namespace

MP_REGISTER_COMPONENT(FittingRoom)

FittingRoom::FittingRoom() {
  bind(ops::kShowFittingRoom, [this] { ShowFittingRoom(); });
  bind(ops::kCloseFittingRoom, [this] { CloseFittingRoom(); });
  bind(ops::kSyncCloth, [this] { SyncCloth(); });
  bindWithArgument(ops::kSelectType,
                   [this](const std::string& a) { SelectType(intArgument(*this, ops::kSelectType, a)); });
}

void FittingRoom::start() { bindScene(); }

void FittingRoom::bindScene() {
  if (bound_) return;
  engine::Object& panel = object();
  ClothMove = &panel.at("card/Lists/ClothMove");
  for (const wardrobe::Slot& s : wardrobe::slots())
    Clothes[static_cast<size_t>(s.type - 1)] = &ClothMove->at(s.list).require<engine::ScrollRect>();
  std::vector<FitItem*> tabs;
  panel.getAllInChildren(tabs, true);
  for (FitItem* tab : tabs) {
    FitItem*& place = FitItems[static_cast<size_t>(tab->type - 1)];
    if (place) throw engine::EngineError(describe() + ": two tabs for clothing slot " + std::to_string(tab->type));
    place = tab;
    tab->fitroom = this;
  }
  for (size_t i = 0; i < FitItems.size(); ++i)
    if (!FitItems[i]) throw engine::EngineError(describe() + ": no tab for clothing slot " + std::to_string(i + 1));
  MainGame = &mainGameRoot(world());
  Fit = &MainGame->at(paths::kFitStage);
  FitCat = &MainGame->at(paths::kFitCat);
  FitView = &MainGame->at(paths::kFitView);
  FitCat->require<CatClothes>();
  bound_ = true;
}

std::vector<const ClothesInfo*>& FittingRoom::clothesOf(int type) {
  switch (type) {
    case 1:
      return cat_shirt;
    case 2:
      return cat_hat;
    case 3:
      return cat_necklace;
    case 4:
      return cat_glass;
    default:
      return cat_shoe;
  }
}

std::vector<ClothItem*>& FittingRoom::entriesOf(int type) {
  switch (type) {
    case 1:
      return all_shirt;
    case 2:
      return all_hat;
    case 3:
      return all_necklace;
    case 4:
      return all_glass;
    default:
      return all_shoe;
  }
}

void FittingRoom::GotClothes() {
  auto sorted = wardrobe::sortClothes(Res::ClothesInfos);
  for (const wardrobe::Slot& s : wardrobe::slots()) clothesOf(s.type) = sorted[static_cast<size_t>(s.type - 1)];
}

void FittingRoom::ShowClothes() {
  for (const wardrobe::Slot& s : wardrobe::slots()) {
    engine::Object& content = ClothMove->at(std::string(s.list) + "/Viewport/Content");
    const auto& clothes = clothesOf(s.type);
    for (size_t i = 0; i < clothes.size(); ++i) {
      engine::Object& row = world().resources().instantiate(kEntryTemplate, &content);
      row.setName("cloth" + std::to_string(i + 1));  // a path for each entry
      row.localScale() = glm::vec3(1.0f);
      row.localRotation() = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
      const int col = static_cast<int>(i) % kColumns, line = static_cast<int>(i) / kColumns;
      row.localPosition() = glm::vec3((static_cast<float>(col) - 1.0f) * kCellWidth,
                                      kFirstRowY - static_cast<float>(line) * kCellHeight, 0.0f);
      ClothItem& item = row.require<ClothItem>();
      item.Cat_Fit = FitCat;
      item.fitroom = this;
      item.ShowItem(*clothes[i], static_cast<int>(i) + 1);
      entriesOf(s.type).push_back(&item);
    }
  }
}

void FittingRoom::SyncCloth() {
  for (const wardrobe::Slot& s : wardrobe::slots())
    for (ClothItem* item : entriesOf(s.type))
      if (item->cur_cloth) item->ShowItem(*item->cur_cloth, item->id);
}

void FittingRoom::ShowFittingRoom() {
  bindScene();
  GameRoot& root = requireGameRoot(world());
  // A kitten in the middle of something (asleep, in the tub, in another panel) stays
  // there, and the tooltip says why: the room would otherwise take it over with no way
  // back to what it did.
  if (open_) return;
  if (root.refusedWhileBusy()) return;
  if (cat_glass.empty()) {
    GotClothes();
    ShowClothes();
  } else {
    SyncCloth();
  }
  engine::PrefsStore& prefs = world().prefs();
  if (!prefs.hasKey(keys::kWardrobeHint)) {
    MainGame->at(paths::kWardrobeHint).setActive(false);
    prefs.setInt(keys::kWardrobeHint, 1);
  }
  root.ManagerUI(kFittingRoomPanel);
  root.isLockAction(false);
  Fit->setActive(true);
  cameraToStage();
  dressCopy();
  SelectType(1);
  FitItemId = 1;
  root.cat().CatStateAnima = 103;
  open_ = true;
}

void FittingRoom::CloseFittingRoom() {
  if (!open_) return;
  GameRoot& root = requireGameRoot(world());
  root.ManagerUI(0);
  root.isLockAction(true);
  Fit->setActive(false);
  cameraBack();
  root.cat().CatStateAnima = 0;
  root.showBanner();
  // The house's kitten comes back wearing what was chosen.
  MainGame->at(paths::kCat).require<CatClothes>().OnLoadCloth();
  playEconomySound(world(), sound::kPanelClose);
  open_ = false;
}

void FittingRoom::dressCopy() {
  const engine::Object& houseModel = MainGame->at(paths::kCatModel);
  copyLooks(houseModel, FitCat->at(kModel));
  FitCat->require<CatClothes>().OnLoadCloth();
}

void FittingRoom::SelectType(int typeid_) {
  if (typeid_ == 0) return;
  wardrobe::slot(typeid_);  // names the slot, or says there is none
  bindScene();
  for (size_t i = 0; i < FitItems.size(); ++i) {
    FitItems[i]->SelectNo();
    Clothes[i]->object().setActive(false);
  }
  const size_t chosen = static_cast<size_t>(typeid_ - 1);
  FitItems[chosen]->SelectYes();
  Clothes[chosen]->object().setActive(true);
  Clothes[chosen]->setVerticalNormalizedPosition(1.0f);
  ClothMove->localPosition().y = kSlideFrom;
}

void FittingRoom::update() {
  if (!ClothMove || ClothMove->localPosition().y <= 0) return;
  // A slow frame would carry the list past its place; it stops there.
  float& y = ClothMove->localPosition().y;
  y = std::max(0.0f, y - kSlideSpeed * static_cast<float>(world().time().deltaTime));
}

// A window resized while the room is open keeps the kitten in the part the panel leaves.
void FittingRoom::onScreenSizeChanged() {
  if (open_) placeStageCamera();
}

void FittingRoom::cameraToStage() {
  engine::Object& cam = requireGameRoot(world()).mainCamera();
  engine::Camera& camera = cam.require<engine::Camera>();
  cameraPosition_ = cam.position();
  cameraRotation_ = cam.rotation();
  cameraFieldOfView_ = camera.fieldOfView;
  cameraFitAspect_ = camera.fitAspect;
  camera.fieldOfView = kStageFieldOfView;
  // The stage is framed for the window's own shape: the rooms' kept width would shrink
  // the kitten on a narrow window and push it off the middle of the free part.
  camera.fitAspect = 0.0f;
  placeStageCamera();
}

void FittingRoom::placeStageCamera() {
  engine::Object& cam = requireGameRoot(world()).mainCamera();
  cam.setRotation(FitView->rotation());
  // The panel covers the window from a little left of its middle: the camera slides along
  // its right until the kitten stands in the middle of the part left free, whatever the
  // window's shape, from its place in front of the kitten.
  const glm::vec2 screen = glm::vec2(world().screenSize());
  const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
  const glm::vec3 right = FitView->rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  const glm::vec3 forward = FitView->rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 kitten = FitCat->position() + glm::vec3(0.0f, kKittenMiddle, 0.0f);
  const glm::vec3 toKitten = kitten - FitView->position();
  const float halfWidth = glm::dot(toKitten, forward) * std::tan(glm::radians(kStageFieldOfView) / 2.0f) * aspect;
  const float across = glm::dot(toKitten, right) - (2.0f * kKittenAcross - 1.0f) * halfWidth;
  cam.setPosition(FitView->position() + right * across);
}

void FittingRoom::cameraBack() {
  engine::Object& cam = requireGameRoot(world()).mainCamera();
  cam.setPosition(cameraPosition_);
  cam.setRotation(cameraRotation_);
  engine::Camera& camera = cam.require<engine::Camera>();
  camera.fieldOfView = cameraFieldOfView_;
  camera.fitAspect = cameraFitAspect_;
}

}  // namespace mp
