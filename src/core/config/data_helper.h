// The event-token table: which analytics flags the host knows, the token it expects for
// each, and whether the flag is sent only once per installation.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mp {

struct EventInfo {
  std::string flag;     // the event's name as the game raises it ("rank_2")
  int eventType = 0;    // 1: sent once per installation
  std::string tokenid;  // what the host receives instead of the flag
};

struct Root {
  // Absent when the resource has no "roots" member; then no event is ever sent.
  std::optional<std::vector<EventInfo>> roots;
};

class DataHelper {
 public:
  // The resource's file name inside the content folder.
  static constexpr const char* kEventTokensFile = "eventtokens.json";

  // Reads contentDir/eventtokens.json and returns its "roots" list (nullopt when the
  // member is missing). A file that cannot be read, is not JSON or holds an entry of the
  // wrong shape throws ConfigError naming the file, the entry and the member.
  static std::optional<std::vector<EventInfo>> ReadEventTable(const std::filesystem::path& contentDir);

  // The same from text already in memory; `source` names it in errors.
  static Root ParseEventTable(std::string_view json, const std::string& source);

  // The entry for flag, or nullptr when the table does not list it.
  static const EventInfo* FindEvent(const std::vector<EventInfo>& table, std::string_view flag);
};

}  // namespace mp
