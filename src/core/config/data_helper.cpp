// Reads the event-token resource: {"roots": [{"flag": ..., "eventType": ..., "tokenid": ...}]}.
#include "core/config/data_helper.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "core/config/config_error.h"
#include "core/config/config_reader.h"

namespace mp {
namespace {

using nlohmann::json;

// The row goes into the error 1-based, so a bad first entry is reported as row 1. [[noreturn]]
// lets member() use its iterator after the check.
[[noreturn]] void fail(const std::string& source, int row, const char* member, const std::string& problem) {
  throw ConfigError(source, "roots", row, 0, member, problem);
}

// The reference points into the parsed document and holds only while that document lives;
// ParseEventTable copies the values out of it.
const json& member(const json& entry, const std::string& source, int row, const char* name) {
  auto it = entry.find(name);
  if (it == entry.end()) fail(source, row, name, "the member is missing");
  return *it;
}

}  // namespace

Root DataHelper::ParseEventTable(std::string_view text, const std::string& source) {
  json doc;
  try {
    doc = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    // Syntax errors and numbers too large for a double ("1e999") both end up here.
    throw ConfigError(source, std::string("not JSON: ") + e.what());
  }
  // find() on a non-object just returns end(), so without this test a top-level list would pass
  // for a resource with no "roots".
  if (!doc.is_object()) throw ConfigError(source, "the top level must be an object with the member \"roots\"");

  Root root;
  auto roots = doc.find("roots");
  // A null "roots" counts as missing and leaves the optional empty, while an empty array gives a
  // table with no rows.
  if (roots == doc.end() || roots->is_null()) return root;
  if (!roots->is_array()) throw ConfigError(source, "the member \"roots\" must be an array");

  std::vector<EventInfo> table;
  table.reserve(roots->size());
  std::set<std::string, std::less<>> flags;
  int row = 0;
  for (const json& entry : *roots) {
    ++row;
    if (!entry.is_object()) fail(source, row, "", "each entry must be an object");
    EventInfo info;
    const json& flag = member(entry, source, row, "flag");
    if (!flag.is_string()) fail(source, row, "flag", "must be a text");
    info.flag = flag.get<std::string>();
    const json& type = member(entry, source, row, "eventType");
    if (!type.is_number_integer()) fail(source, row, "eventType", "must be a whole number");
    // The parser keeps non-negative integers as unsigned and negative ones as signed, so each is
    // compared in its own type. This must come before get<int>(), which narrows without a check:
    // 4294967297 would become 1.
    if (type.is_number_unsigned() ? type.get<std::uint64_t>() > std::numeric_limits<int>::max()
                                  : (type.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                     type.get<std::int64_t>() > std::numeric_limits<int>::max()))
      fail(source, row, "eventType", "is out of range for a 32-bit integer");
    info.eventType = type.get<int>();
    const json& token = member(entry, source, row, "tokenid");
    if (!token.is_string()) fail(source, row, "tokenid", "must be a text");
    info.tokenid = token.get<std::string>();
    // Two tokens for one flag would make the event's token depend on the order of the file.
    if (!flags.insert(info.flag).second) fail(source, row, "flag", "\"" + info.flag + "\" is listed twice");
    table.push_back(std::move(info));
  }
  // Set only after the last entry has passed, so an error in any row yields no partial table.
  root.roots = std::move(table);
  return root;
}

std::optional<std::vector<EventInfo>> DataHelper::ReadEventTable(const std::filesystem::path& contentDir) {
  std::filesystem::path file = contentDir / kEventTokensFile;
  return ParseEventTable(ReadAssetText(file), file.string()).roots;
}

// A linear search by exact, case-sensitive match. The pointer refers into the caller's table and
// dangles once that vector is destroyed or reallocated.
const EventInfo* DataHelper::FindEvent(const std::vector<EventInfo>& table, std::string_view flag) {
  for (const EventInfo& e : table)
    if (e.flag == flag) return &e;
  return nullptr;
}

}  // namespace mp
