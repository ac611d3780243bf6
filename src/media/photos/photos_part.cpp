// Sharing, the photo panel's close and badge, the saved-photo message and the rate prompt.
#include "media/photos/photos_part.h"

#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "core/start/app_cache.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "media/audio/audio_controller.h"
#include "media/audio/sound_ids.h"
#include "media/game_pay.h"
#include "media/photos/photo_share.h"
#include "media/photos/photo_words.h"
#include "media/photos/photos_ops.h"

namespace mp {

namespace {

// Handles the photo panel's sharing, closing and badge, and a rate prompt that falls due once.
// Other objects can reach these methods through the names bound on GameRoot. The countdown raises
// FinishRateShow_ when it runs out, and ShowRate lowers it only after opening the prompt, so a
// blocked attempt can be repeated.
constexpr const char* kRatePanel = "Rate";
constexpr const char* kPhotoPanel = "Photo";
constexpr const char* kShareBadge = "Photo/reward";
constexpr const char* kReturnPanel = "ReturnTT";

const char* say(engine::World& world, const photo_words::Words& w) {
  return AppCache::isChinese(world) ? w.chinese : w.english;
}

}  // namespace

void PhotosPart::bindPhotosOperations() {
  GameRoot& r = root();
  r.bind(ops::kShare, [this] { Share(); });
  r.bind(ops::kRate, [this] { Rate(); });
  r.bind(ops::kFaceBook, [this] { FaceBook(); });
  r.bind(ops::kFaceBookNo, [this] { FaceBookNo(); });
  r.bind(ops::kCloseRate, [this] { CloseRate(); });
  r.bind(ops::kClosePhoto, [this] { ClosePhoto(); });
  // A call by name carries no path, so the message leaves out the place.
  r.bind(ops::kSavedPhotoHint, [this] { SavedPhotoHint(); });
}

void PhotosPart::rateCountdown(float dt) {
  if (ratetime_ <= 0) return;
  ratetime_ -= dt;
  // With 0.01 left and a dt of 0.016 the time falls to -0.006 and the flag goes up; later frames
  // stop at the first test.
  if (ratetime_ <= 0) FinishRateShow_ = 1;
}

// The saved number moves on only after a photo file is written, so after a failed save this shares
// the photo before it.
void PhotosPart::Share() {
  engine::World& world = root().world();
  // Before any photo this names photo 0, which is no file: the host finds nothing to share.
  GamePay::GetInstance(world).Share(PhotoShare::photoFile(world, world.prefs().getInt(keys::kPhotoId)));
  playGameSound(world, sound::kButton);
}

void PhotosPart::Rate() {
  GamePay::GetInstance(root().world()).RateGame();
  playGameSound(root().world(), sound::kButton);
}

void PhotosPart::FaceBook() { playGameSound(root().world(), sound::kButton); }

void PhotosPart::FaceBookNo() { root().ShowTextHintNotice(0, say(root().world(), photo_words::kNoSocialData)); }

void PhotosPart::ShowRate() {
  GameRoot& r = root();
  // The return panel asks first; the prompt stays due until it has gone.
  if (engine::Object* back = r.canvas().find(kReturnPanel); back && back->activeInHierarchy()) {
    // The panel holds a child of the same name: if that child is inactive the prompt may open
    // although the outer object is active, while a missing child counts as showing.
    engine::Object* inner = back->find(kReturnPanel);
    if (!inner || inner->activeSelf()) return;
  }
  r.canvasAt(kRatePanel).setActive(true);
  ShareOrRateReward();
  r.hideBanner();
  FinishRateShow_ = 0;
}

void PhotosPart::CloseRate() {
  GameRoot& r = root();
  r.canvasAt(kRatePanel).setActive(false);
  r.showBanner();
  playGameSound(r.world(), sound::kPanelClose);
}

void PhotosPart::ClosePhoto() {
  root().canvasAt(kPhotoPanel).setActive(false);
  playGameSound(root().world(), sound::kPanelClose);
}

void PhotosPart::SavedPhotoHint(const std::string& where) {
  engine::World& world = root().world();
  std::string text = say(world, photo_words::kSaved);
  if (!where.empty()) text += say(world, photo_words::kSavedWhere) + where;
  root().ShowTextHintNotice(0, text);
}

void PhotosPart::ShareOrRateReward() {
  // The key's presence decides, not its value. PhotoShare calls this after each capture and again
  // from its ShareRewarded hook.
  root().canvasAt(kShareBadge).setActive(!root().world().prefs().hasKey(keys::kShareReward));
}

}  // namespace mp
