// The photo and rating part of GameRoot: sharing the last photo, the photo panel's close,
// the share reward's badge, the saved-photo message and the rate prompt six minutes into a
// visit.
#pragma once
#include <string>

#include "engine/core/part.h"

namespace mp {

class GameRoot;

class PhotosPart : public engine::PartOf<GameRoot, PhotosPart> {
 public:
  // Asks the host to share the file of the last photo.
  void Share();
  // The rate prompt's buttons: the store's rating page, and the social one.
  void Rate();
  void FaceBook();
  void FaceBookNo();
  // Opens the rate prompt unless the return panel is up (it then stays due).
  void ShowRate();
  void CloseRate();
  void ClosePhoto();
  // The album has the photo: the message says so (and where, when the host told).
  void SavedPhotoHint(const std::string& where = {});
  // The share reward's badge on the photo panel shows until the reward is paid.
  void ShareOrRateReward();
  // The frame's countdown to the prompt.
  void rateCountdown(float dt);
  bool FinishRateShow() const { return FinishRateShow_ == 1; }
  float ratetime() const { return ratetime_; }

 protected:
  void bindPhotosOperations();

 private:
  float ratetime_ = 360;
  int FinishRateShow_ = 0;
};

}  // namespace mp
