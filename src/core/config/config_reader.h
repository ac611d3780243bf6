// The XML reader behind Res and TextController: fills record tables from the lists of a
// configuration text and throws ConfigError at the first bad row.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "core/config/records.h"

namespace mp {

// The whole text of an asset file; ConfigError naming the file when it cannot be read.
std::string ReadAssetText(const std::filesystem::path& file);

// TextController's reader: items (id, name), states (rates as whole numbers) and
// propertys (level, exp) added to the given tables. A key already in a table is an
// error. The tables are changed only when the whole text reads cleanly.
void ReadItemTexts(std::string_view xml, const std::string& source, std::map<int, ItemInfo>& items,
                   std::map<int, StateInfo>& states, std::map<int, PropertyInfo>& properties);

}  // namespace mp
