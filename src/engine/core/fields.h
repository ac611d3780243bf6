// The fields of one component entry in a scene or template file. Every read names the
// file, the object and the field when the value is missing or of the wrong kind, and
// fields nobody read are reported after configure, so typos do not pass silently.
#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace engine {

class Fields {
 public:
  // context: "content/scenes/loading.json: Canvas - Loading/Slider: Slider"
  Fields(const nlohmann::json& entry, std::string context);

  bool has(std::string_view key) const;
  // The value of key, or the default when the key is absent; a present value of the
  // wrong kind is an error.
  bool get(std::string_view key, bool def) const;
  int get(std::string_view key, int def) const;
  float get(std::string_view key, float def) const;
  double get(std::string_view key, double def) const;
  std::string get(std::string_view key, const char* def) const;
  std::string get(std::string_view key, const std::string& def) const;
  glm::vec2 get(std::string_view key, glm::vec2 def) const;
  glm::vec3 get(std::string_view key, glm::vec3 def) const;
  glm::vec4 get(std::string_view key, glm::vec4 def) const;         // also "#rrggbb" or "#rrggbbaa"
  std::vector<std::string> getStrings(std::string_view key) const;  // [] when absent
  std::vector<float> getFloats(std::string_view key) const;
  std::vector<int> getInts(std::string_view key) const;
  // The raw value (marks it read); null json when absent.
  const nlohmann::json& raw(std::string_view key) const;
  // A required field: absent is an error.
  const nlohmann::json& require(std::string_view key) const;

  [[noreturn]] void fail(std::string_view key, const std::string& problem) const;
  const std::string& context() const { return context_; }
  // The content folder of the world the entry is built for: a field that names another
  // asset (an animator controller) is checked while the scene loads.
  const std::filesystem::path& contentDir() const { return contentDir_; }
  void setContentDir(std::filesystem::path dir) { contentDir_ = std::move(dir); }
  // Throws naming every field that no read asked for.
  void checkAllRead() const;

 private:
  const nlohmann::json& entry_;
  std::string context_;
  mutable std::set<std::string, std::less<>> read_;
  std::filesystem::path contentDir_;
};

// Parses "#rrggbb" / "#rrggbbaa" or [r, g, b(, a)] in 0..1; false when it is neither.
bool parseColor(const nlohmann::json& value, glm::vec4& out);

}  // namespace engine
