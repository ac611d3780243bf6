// The photo: drawn by the renderer from a second camera, shown, written as PNG, and handed
// to the host's album.
#include "media/photos/photo_share.h"

#include <filesystem>

#include "cat/house_paths.h"
#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "core/start/app_cache.h"
#include "economy/economy_links.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/world.h"
#include "engine/physics/camera.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/png_file.h"
#include "engine/render/render_backend.h"
#include "engine/ui/graphic.h"
#include "media/audio/audio_controller.h"
#include "media/audio/sound_ids.h"
#include "media/game_pay.h"
#include "media/host_protocol.h"
#include "media/photos/photo_words.h"
#include "media/photos/photos_ops.h"

namespace mp {

namespace {

constexpr const char* kPhotoPanel = "Photo";
constexpr const char* kPicture = "Photo/frame/showphoto";
constexpr const char* kAbovePhoto = "GotShow";

// The one PhotoShare of the house, for the bridge's hooks (the bridge outlives it).
PhotoShare* current = nullptr;

}  // namespace

MP_REGISTER_COMPONENT(PhotoShare)

PhotoShare::PhotoShare() {
  bind(ops::kPhoto3, [this] { Photo3(); });
  bind(ops::kSavePhoto, [this] { SavePhoto(); });
  bind(ops::kClosePhoto, [this] { ClosePhoto(); });
  bind(ops::kCaptureByCamera, [this] {
    if (!photocamera) return;
    const glm::ivec2 screen = world().screenSize();
    CaptureByCamera(*photocamera, screen.x, screen.y);
  });
}

PhotoShare::~PhotoShare() {
  if (current == this) current = nullptr;
}

void PhotoShare::configure(const engine::Fields& f) { photoCameraPath_ = f.get("photocamera", photoCameraPath_); }

void PhotoShare::start() {
  engine::Object& canvas = canvasRoot(world());
  PhotoUI = &canvas.at(kPhotoPanel);
  // The photo card lies over the rooms' buttons and the open panels (a photo of the
  // fitting room), under the banner, the dialogs and the reward popup.
  if (engine::Object* above = canvas.find(kAbovePhoto)) {
    int at = above->siblingIndex();
    if (PhotoUI->siblingIndex() < at) --at;
    PhotoUI->setSiblingIndex(at);
  }
  showphoto = &canvas.at(kPicture).require<engine::RawImage>();
  pictureBox_ = showphoto->object().rect().sizeDelta;
  frameBorder_ = showphoto->object().parent()->rect().sizeDelta - pictureBox_;
  maincamera = &world().at(paths::kMainCamera);
  photocamera = &world().at(photoCameraPath_);
  photocamera->require<engine::Camera>();
  photocamera->setActive(false);
  engine::PrefsStore& prefs = world().prefs();
  if (!prefs.hasKey(keys::kPhotoId)) prefs.setInt(keys::kPhotoId, 0);
  current = this;
  GamePayHooks& hooks = GamePay::GetInstance(world()).hooks;
  hooks.PicturePath = [](const std::string& path) {
    if (current) current->PicturePath = path;
  };
  hooks.SyncPhotoCallback = [](const std::string& where) {
    if (GameRoot::inst) GameRoot::inst->SavedPhotoHint(where);
  };
  hooks.ShareRewarded = [] {
    if (GameRoot::inst) GameRoot::inst->ShareOrRateReward();
  };
}

void PhotoShare::onDestroy() {
  if (current != this) return;
  current = nullptr;
  if (engine::Object* bridge = world().findRoot(host::kCallbackObject))
    if (auto* pay = bridge->get<GamePay>()) {
      pay->hooks.PicturePath = nullptr;
      pay->hooks.SyncPhotoCallback = nullptr;
      pay->hooks.ShareRewarded = nullptr;
    }
}

std::string PhotoShare::photoFolder(engine::World& world) {
  return world.platform().dataFolder().string() + "/Screenshots/";
}

std::string PhotoShare::photoFile(engine::World& world, int n) {
  return photoFolder(world) + "/CatPhoto" + std::to_string(n) + ".jpg";
}

void PhotoShare::Photo3() {
  if (!photocamera || !maincamera) throw engine::EngineError(describe() + ": the photo has no cameras yet");
  photocamera->setActive(true);
  photocamera->setPosition(maincamera->position());
  photocamera->setRotation(maincamera->rotation());
  // The photo sees what the window shows: the same view, and on a narrow window the same
  // kept width.
  engine::Camera& photo = photocamera->require<engine::Camera>();
  const engine::Camera& main = maincamera->require<engine::Camera>();
  photo.fieldOfView = main.fieldOfView;
  photo.fitAspect = main.fitAspect;
  // The picture is taken once this frame's work is done.
  invoke(ops::kCaptureByCamera, 0.0);
  playGameSound(world(), sound::kPhoto);
}

void PhotoShare::CaptureByCamera(engine::Object& mCamera, int width, int height) {
  engine::RenderBackend* renderer = world().renderer();
  if (!renderer) throw engine::EngineError(describe() + ": there is no renderer to take the photo with");
  Picturebyte = std::make_shared<engine::PixelImage>(renderer->renderCamera(mCamera, width, height));
  savedFile_.clear();
  PhotoUI->setActive(true);
  showphoto->setPixels(Picturebyte);
  fitPicture(Picturebyte->width, Picturebyte->height);
  photocamera->setActive(false);
  requireGameRoot(world()).ShareOrRateReward();
  SavePhoto();
}

void PhotoShare::fitPicture(int width, int height) {
  if (width <= 0 || height <= 0 || pictureBox_.x <= 0 || pictureBox_.y <= 0) return;
  // A 4:3 or 21:9 window's photo is shown whole and undistorted, not pressed into 16:9.
  const float shape = static_cast<float>(width) / static_cast<float>(height);
  const glm::vec2 fitted = shape >= pictureBox_.x / pictureBox_.y ? glm::vec2(pictureBox_.x, pictureBox_.x / shape)
                                                                  : glm::vec2(pictureBox_.y * shape, pictureBox_.y);
  showphoto->object().rect().sizeDelta = fitted;
  showphoto->object().parent()->rect().sizeDelta = fitted + frameBorder_;
}

void PhotoShare::SavePhoto() {
  if (!Picturebyte) return;  // nothing taken yet
  GamePay& pay = GamePay::GetInstance(world());
  if (!savedFile_.empty()) {
    // This picture is on the disk already: the album is asked again, no copy is made.
    pay.SyncPhoto(savedFile_);
    playGameSound(world(), sound::kButton);
    return;
  }
  GameRoot& root = requireGameRoot(world());
  const bool chinese = AppCache::isChinese(world());
  auto notSaved = [&](const std::string& why) {
    const auto& w = photo_words::kNotSaved;
    root.ShowTextHintNotice(0, std::string(chinese ? w.chinese : w.english) + why);
  };
  PicturePath = photoFolder(world());
  std::error_code ec;
  std::filesystem::create_directories(PicturePath, ec);
  if (ec) return notSaved("(" + PicturePath + ": " + ec.message() + ")");
  engine::PrefsStore& prefs = world().prefs();
  const int n = prefs.getInt(keys::kPhotoId) + 1;
  const std::string file = photoFile(world(), n);
  // The number is taken only once the file is there, so a failed photo overwrites nothing
  // and leaves no gap.
  try {
    engine::writePng(file, *Picturebyte);
  } catch (const engine::EngineError& e) {
    return notSaved(std::string("(") + e.what() + ")");
  }
  prefs.setInt(keys::kPhotoId, n);
  savedFile_ = file;
  pay.SyncPhoto(file);
  playGameSound(world(), sound::kButton);
}

void PhotoShare::ClosePhoto() {
  if (PhotoUI) PhotoUI->setActive(false);
}

}  // namespace mp
