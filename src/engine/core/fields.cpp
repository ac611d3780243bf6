/*
 * Reads typed values out of one JSON entry and keeps a record of the keys that were asked for. The
 * get overloads and list readers fetch their value through raw, which marks a present key as read,
 * then return the default or an empty list for null, or check the kind and convert. A wrong kind
 * ends in fail, which throws with the entry's context. checkAllRead compares the entry with the
 * record, so it must run after the last read.
 */
#include "engine/core/fields.h"

#include <cstdlib>

namespace engine {

namespace {
// raw returns a reference, so an absent key needs a null value that outlives the call.
const nlohmann::json kNull;
}

// The entry is held by reference and must outlive this object. "type" counts as read from the
// start, so checkAllRead does not report it.
Fields::Fields(const nlohmann::json& entry, std::string context) : entry_(entry), context_(std::move(context)) {
  read_.insert("type");
}

bool Fields::has(std::string_view key) const { return entry_.is_object() && entry_.contains(key); }

const nlohmann::json& Fields::raw(std::string_view key) const {
  if (!has(key)) return kNull;
  read_.insert(std::string(key));
  return entry_.find(key).value();
}

const nlohmann::json& Fields::require(std::string_view key) const {
  // Only absence fails here; a field written as null is handed back as null.
  if (!has(key)) fail(key, "is missing");
  return raw(key);
}

void Fields::fail(std::string_view key, const std::string& problem) const {
  throw EngineError(context_ + ": field \"" + std::string(key) + "\" " + problem);
}

bool Fields::get(std::string_view key, bool def) const {
  const auto& v = raw(key);
  // A field written as null takes the default too, just like an absent one.
  if (v.is_null()) return def;
  if (!v.is_boolean()) fail(key, "must be true or false");
  return v.get<bool>();
}

int Fields::get(std::string_view key, int def) const {
  const auto& v = raw(key);
  if (v.is_null()) return def;
  // A number written as 3.0 is parsed as floating point and refused here, though its value is
  // whole.
  if (!v.is_number_integer()) fail(key, "must be a whole number");
  return v.get<int>();
}

double Fields::get(std::string_view key, double def) const {
  const auto& v = raw(key);
  if (v.is_null()) return def;
  if (!v.is_number()) fail(key, "must be a number");
  return v.get<double>();
}

float Fields::get(std::string_view key, float def) const {
  // The cast picks the double overload; with a float default this method would call itself without
  // end.
  return static_cast<float>(get(key, static_cast<double>(def)));
}

std::string Fields::get(std::string_view key, const std::string& def) const {
  const auto& v = raw(key);
  if (v.is_null()) return def;
  if (!v.is_string()) fail(key, "must be a text");
  return v.get<std::string>();
}

// Without this overload a literal default would pick the bool one, since a pointer converts to
// bool more readily than to std::string.
std::string Fields::get(std::string_view key, const char* def) const { return get(key, std::string(def)); }

namespace {
template <int N>
bool readVec(const nlohmann::json& v, float* out) {
  // The length must match exactly. A failure halfway leaves the earlier numbers in out, which the
  // callers discard by throwing.
  if (!v.is_array() || v.size() != N) return false;
  for (int i = 0; i < N; ++i) {
    if (!v[i].is_number()) return false;
    out[i] = v[i].get<float>();
  }
  return true;
}
}  // namespace

glm::vec2 Fields::get(std::string_view key, glm::vec2 def) const {
  const auto& v = raw(key);
  if (v.is_null()) return def;
  glm::vec2 r;
  if (!readVec<2>(v, &r.x)) fail(key, "must be a list of 2 numbers");
  return r;
}

glm::vec3 Fields::get(std::string_view key, glm::vec3 def) const {
  const auto& v = raw(key);
  if (v.is_null()) return def;
  glm::vec3 r;
  if (!readVec<3>(v, &r.x)) fail(key, "must be a list of 3 numbers");
  return r;
}

glm::vec4 Fields::get(std::string_view key, glm::vec4 def) const {
  const auto& v = raw(key);
  if (v.is_null()) return def;
  glm::vec4 r;
  if (!parseColor(v, r)) fail(key, "must be a colour \"#rrggbb(aa)\" or a list of 3 or 4 numbers");
  return r;
}

std::vector<std::string> Fields::getStrings(std::string_view key) const {
  const auto& v = raw(key);
  std::vector<std::string> out;
  if (v.is_null()) return out;
  if (!v.is_array()) fail(key, "must be a list of texts");
  for (auto& e : v) {
    if (!e.is_string()) fail(key, "must be a list of texts");
    out.push_back(e.get<std::string>());
  }
  return out;
}

std::vector<float> Fields::getFloats(std::string_view key) const {
  const auto& v = raw(key);
  std::vector<float> out;
  if (v.is_null()) return out;
  if (!v.is_array()) fail(key, "must be a list of numbers");
  for (auto& e : v) {
    if (!e.is_number()) fail(key, "must be a list of numbers");
    out.push_back(e.get<float>());
  }
  return out;
}

std::vector<int> Fields::getInts(std::string_view key) const {
  const auto& v = raw(key);
  std::vector<int> out;
  if (v.is_null()) return out;
  if (!v.is_array()) fail(key, "must be a list of whole numbers");
  for (auto& e : v) {
    if (!e.is_number_integer()) fail(key, "must be a list of whole numbers");
    out.push_back(e.get<int>());
  }
  return out;
}

void Fields::checkAllRead() const {
  if (!entry_.is_object()) return;
  std::string unknown;
  // Only raw marks a key, so one that was merely tested with has is still listed here.
  for (auto it = entry_.begin(); it != entry_.end(); ++it)
    if (!read_.count(it.key())) unknown += (unknown.empty() ? "" : ", ") + ("\"" + it.key() + "\"");
  if (!unknown.empty()) throw EngineError(context_ + ": unknown field " + unknown + " (misspelt?)");
}

bool parseColor(const nlohmann::json& v, glm::vec4& out) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    // Seven characters are "#rrggbb", nine add the alpha pair.
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    // strtol would stop quietly at a bad digit and return what it had, so each character is
    // checked first.
    for (size_t i = 1; i < s.size(); ++i)
      if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    // Pair i starts at 1 + 2 * i: in "#ff8000", byte(1) reads "80", which is 128 / 255, about
    // 0.502.
    auto byte = [&](int i) { return std::strtol(s.substr(1 + 2 * i, 2).c_str(), nullptr, 16) / 255.0f; };
    out = glm::vec4(byte(0), byte(1), byte(2), s.size() == 9 ? byte(3) : 1.0f);
    return true;
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    // Alpha starts at 1, so a list of three numbers gives an opaque colour.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) return false;
      c[i] = v[i].get<float>();
    }
    out = glm::vec4(c[0], c[1], c[2], c[3]);
    return true;
  }
  return false;
}

}  // namespace engine
