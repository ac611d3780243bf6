// The window's own words, in the game's two languages, in terms a child's parent
// understands: file names, flags and error codes go to the log, never here.
#pragma once
#include <string>

namespace desktop {

enum class Words {
  NoSound,
  SaveKeptAside,  // a save that could not be read, nothing of it recovered
  SecondCopyTitle,
  SecondCopyBody,
  SaveFailTitle,
  SaveFailFull,
  SaveFailReadOnly,
  SaveFailOther,
  TryAgain,
  KeepPlaying,
  SavedAgain,
  Paused,
  StartTitle,
  StartGameFiles,  // the configuration or the scenes are damaged
  StartDataFolder,
  StartStore,
  StartFont,
  Close,
  SomethingWrong,
  SettingsBroken,
  PurchasesNotAvailable,
  Bought,
  PurchaseCancelled,
  TestStoreTitle,
  TestStoreBody,
  Buy,
  Cancel,
  // The test store's stand-in for a rewarded video.
  VideoTitle,
  VideoBody,
  FinishVideo,
};

const char* words(Words id, bool chinese);

}  // namespace desktop
