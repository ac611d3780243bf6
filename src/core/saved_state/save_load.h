// Saved values kept enciphered: the text (or the integer in decimal) goes through
// EncryptDES before it is stored and through DecryptDES when it is read back.
#pragma once
#include <string>

#include "core/saved_state/string_encryption.h"
#include "engine/prefs/prefs_store.h"

namespace mp {

class SaveLoad {
 public:
  SaveLoad(engine::PrefsStore& prefs, const StringEncryption& encryption) : prefs_(prefs), encryption_(encryption) {}

  void SaveString(const std::string& name, const std::string& content);
  void SaveInt(const std::string& name, int content);
  // The deciphered text; "" when the key is missing. A stored value that does not
  // decipher throws EngineError naming the key.
  std::string LoadString(const std::string& name) const;
  // The deciphered decimal integer; 0 when the key is missing. A value that does not
  // decipher or is not a whole number in range throws EngineError naming the key.
  int LoadInt(const std::string& name) const;

 private:
  engine::PrefsStore& prefs_;
  const StringEncryption& encryption_;
};

}  // namespace mp
