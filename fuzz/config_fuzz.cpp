// Feeds arbitrary text to the configuration reader: it must either build tables or throw
// ConfigError, never crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/config/config_reader.h"
#include "core/config/res.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    mp::ConfigTables tables = mp::ReadConfigText(text, "fuzz.xml");
    (void)tables;
  } catch (const mp::ConfigError&) {
    // A rejected asset is the expected outcome for most inputs.
  }
  // TextController's reader on the same text, into tables of its own.
  std::map<int, mp::ItemInfo> items;
  std::map<int, mp::StateInfo> states;
  std::map<int, mp::PropertyInfo> properties;
  try {
    mp::ReadItemTexts(text, "fuzz.xml", items, states, properties);
  } catch (const mp::ConfigError&) {
  }
  return 0;
}
