// DES for the few saved texts kept enciphered. The key and the initialisation vector are
// settings of the installation, never part of the program: the environment variables
// MEADOWPURRS_DES_KEY and MEADOWPURRS_DES_IV, or "des_key" and "des_iv" in
// <data folder>/settings.json. Each is exactly 8 characters.
#pragma once
#include <filesystem>
#include <string>

namespace mp {

struct DesSettings {
  std::string key;  // 8 bytes
  std::string iv;   // 8 bytes
};

inline constexpr const char* kDesKeyVariable = "MEADOWPURRS_DES_KEY";
inline constexpr const char* kDesIvVariable = "MEADOWPURRS_DES_IV";

// Each value from its environment variable, else from the settings file. A value found
// nowhere, a settings file that is not JSON, or a value of the wrong length throws
// EngineError naming the setting (never its value).
DesSettings readDesSettings(const std::filesystem::path& dataFolder);

class StringEncryption {
 public:
  // Throws EngineError when the key or IV is not 8 bytes, or when this OpenSSL cannot
  // give DES (it lives in OpenSSL 3's legacy provider).
  explicit StringEncryption(DesSettings settings);
  static StringEncryption fromSettings(const std::filesystem::path& dataFolder) {
    return StringEncryption(readDesSettings(dataFolder));
  }

  // DES-CBC with PKCS#7 padding, as base64 text.
  std::string EncryptDES(const std::string& text) const;
  // The reverse; throws EngineError when the text is not base64 or does not decipher
  // with this key (wrong key, or a damaged value).
  std::string DecryptDES(const std::string& text) const;

 private:
  DesSettings settings_;
};

}  // namespace mp
