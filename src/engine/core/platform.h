// What the game asks of the device: language, network, screen and its data folder.
#pragma once
#include <filesystem>
#include <string>

namespace engine {

class Platform {
 public:
  virtual ~Platform() = default;
  // The system language's English name ("Chinese", "English", ...).
  virtual std::string systemLanguage() const = 0;
  // Whether any network route out of the machine exists.
  virtual bool internetReachable() const = 0;
  virtual std::filesystem::path dataFolder() const = 0;
};

// The desktop's answers: the language from --lang or the locale (LC_ALL, LC_MESSAGES,
// LANG), reachability from the kernel's routing table, the data folder as given.
class DesktopPlatform : public Platform {
 public:
  DesktopPlatform(std::filesystem::path dataFolder, std::string languageOverride /* "zh", "en" or "" */);
  std::string systemLanguage() const override;
  bool internetReachable() const override;
  std::filesystem::path dataFolder() const override { return dataFolder_; }

 private:
  std::filesystem::path dataFolder_;
  std::string language_;
};

// Fixed answers for tests and the headless script.
class FixedPlatform : public Platform {
 public:
  std::string systemLanguage() const override { return language; }
  bool internetReachable() const override { return online; }
  std::filesystem::path dataFolder() const override { return folder; }
  std::string language = "Chinese";
  bool online = true;
  std::filesystem::path folder = ".";
};

// "Chinese" for zh*, "English" for en*, otherwise the code itself.
std::string languageNameFromCode(const std::string& localeOrCode);
// Whether /proc/net/route (or the given file) lists a default route.
bool hasDefaultRoute(const std::filesystem::path& routeTable = "/proc/net/route");
// $XDG_DATA_HOME/NAME, or ~/.local/share/NAME; the game gives its folder's name.
std::filesystem::path defaultDataFolder(const std::string& folderName);

}  // namespace engine
