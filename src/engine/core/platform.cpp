/*
 * Fixes the language once at construction, reads the routing table afresh on each reachability
 * query, and picks a per-user data folder from the environment.
 */
#include "engine/core/platform.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

// Matching ignores case and looks at the start of the code, so "zh_CN.UTF-8" gives "Chinese"; an
// unmatched "fr_FR" comes back with its case intact.
std::string languageNameFromCode(const std::string& code) {
  std::string c;
  // The cast matters because tolower is undefined for negative char values.
  for (char ch : code) c += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (c.rfind("zh", 0) == 0 || c.rfind("chinese", 0) == 0) return "Chinese";
  if (c.empty() || c == "c" || c == "posix" || c.rfind("en", 0) == 0) return "English";
  return code;
}

DesktopPlatform::DesktopPlatform(std::filesystem::path dataFolder, std::string languageOverride)
    : dataFolder_(std::move(dataFolder)) {
  if (!languageOverride.empty()) {
    language_ = languageNameFromCode(languageOverride);
    return;
  }
  // Order decides: the first variable that is set and not empty wins, with LC_ALL ahead of the
  // rest as in POSIX.
  const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  for (const char* v : vars) {
    const char* value = std::getenv(v);
    if (value && *value) {
      language_ = languageNameFromCode(value);
      return;
    }
  }
  language_ = "English";
}

std::string DesktopPlatform::systemLanguage() const { return language_; }

bool DesktopPlatform::internetReachable() const { return hasDefaultRoute(); }

bool hasDefaultRoute(const std::filesystem::path& routeTable) {
  std::ifstream in(routeTable);
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string iface, destination;
    if (fields >> iface >> destination && destination == "00000000" && iface != "lo") return true;
  }
  return false;
}

std::filesystem::path defaultDataFolder(const std::string& folderName) {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / folderName;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local/share" / folderName;
  return std::filesystem::current_path() / (folderName + "-data");
}

}  // namespace engine
