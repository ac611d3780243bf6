/*
 * Stores texts and integers in the preferences in enciphered form and reads them back. Both kinds
 * share one path: an integer becomes decimal text and goes through SaveString, and LoadInt parses
 * what LoadString deciphers.
 */
#include "core/saved_state/save_load.h"

#include <charconv>

#include "engine/core/log.h"

namespace mp {

void SaveLoad::SaveString(const std::string& name, const std::string& content) {
  prefs_.setString(name, encryption_.EncryptDES(content));
}

void SaveLoad::SaveInt(const std::string& name, int content) { SaveString(name, std::to_string(content)); }

std::string SaveLoad::LoadString(const std::string& name) const {
  if (!prefs_.hasKey(name)) return "";
  try {
    return encryption_.DecryptDES(prefs_.getString(name));
  } catch (const engine::EngineError& e) {
    throw engine::EngineError("the saved value \"" + name + "\" cannot be read: " + e.what());
  }
}

int SaveLoad::LoadInt(const std::string& name) const {
  // Tested here because LoadString's "" for a missing key would fail the parse below.
  if (!prefs_.hasKey(name)) return 0;
  std::string text = LoadString(name);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end test is what rejects "12x".
  if (ec != std::errc() || end != text.data() + text.size() || text.empty())
    throw engine::EngineError("the saved value \"" + name + "\" is not a whole number");
  return value;
}

}  // namespace mp
