// The names of the photo's and the rate prompt's operations that the panels' buttons and
// the delayed capture call, declared once so a typo fails to compile.
#pragma once

namespace mp::ops {

// PhotoShare on "GameData".
inline constexpr const char* kPhoto3 = "Photo3";
inline constexpr const char* kSavePhoto = "SavePhoto";
inline constexpr const char* kCaptureByCamera = "CaptureByCamera";
// Both PhotoShare and GameRoot close the photo panel under this name.
inline constexpr const char* kClosePhoto = "ClosePhoto";
// GameRoot.
inline constexpr const char* kShare = "Share";
inline constexpr const char* kRate = "Rate";
inline constexpr const char* kFaceBook = "FaceBook";
inline constexpr const char* kFaceBookNo = "FaceBookNo";
inline constexpr const char* kCloseRate = "CloseRate";
inline constexpr const char* kSavedPhotoHint = "SavedPhotoHint";

}  // namespace mp::ops
