// Feeds arbitrary text to the event-token reader: a table, no table, or ConfigError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/config/config_error.h"
#include "core/config/data_helper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    mp::Root root = mp::DataHelper::ParseEventTable(text, "fuzz.json");
    if (root.roots && !root.roots->empty()) mp::DataHelper::FindEvent(*root.roots, root.roots->back().flag);
  } catch (const mp::ConfigError&) {
    // A rejected resource is the expected outcome for most inputs.
  }
  return 0;
}
