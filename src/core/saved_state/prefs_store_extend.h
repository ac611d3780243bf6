// Mirrors a record's fields into the preference store under name + "." + field, and reads
// them back. C++ has no reflection, so a record lists its fields once:
//
//   struct Pet {
//     std::string name; int32_t level = 0; float speed = 0;
//     static constexpr auto fields() {
//       return std::make_tuple(mp::field("name", &Pet::name), mp::field("level", &Pet::level),
//                              mp::field("speed", &Pet::speed));
//     }
//   };
//
// Strings, 32-bit integers and floats are mirrored; fields of any other type are skipped.
#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/prefs/prefs_store.h"

namespace mp {

template <class R, class M>
struct FieldRef {
  const char* name;
  M R::*member;
};

template <class R, class M>
constexpr FieldRef<R, M> field(const char* name, M R::*member) {
  return {name, member};
}

class PrefsStoreExtend {
 public:
  // Writes every mirrored field of o under name + "." + field name.
  template <class T>
  static void Save(engine::PrefsStore& prefs, const std::string& name, const T& o) {
    std::apply([&](const auto&... f) { (saveOne(prefs, name, o, f), ...); }, T::fields());
  }

  // A default-made record with every mirrored field read back (missing keys give "", 0, 0.0).
  template <class T>
  static T GetValue(const engine::PrefsStore& prefs, const std::string& name) {
    T o{};
    std::apply([&](const auto&... f) { (loadOne(prefs, name, o, f), ...); }, T::fields());
    return o;
  }

 private:
  template <class T, class M>
  static void saveOne(engine::PrefsStore& prefs, const std::string& name, const T& o, const FieldRef<T, M>& f) {
    const std::string key = name + "." + f.name;
    if constexpr (std::is_same_v<M, std::string>)
      prefs.setString(key, o.*f.member);
    else if constexpr (std::is_same_v<M, std::int32_t>)
      prefs.setInt(key, o.*f.member);
    else if constexpr (std::is_same_v<M, float>)
      prefs.setFloat(key, o.*f.member);
  }

  template <class T, class M>
  static void loadOne(const engine::PrefsStore& prefs, const std::string& name, T& o, const FieldRef<T, M>& f) {
    const std::string key = name + "." + f.name;
    if constexpr (std::is_same_v<M, std::string>)
      o.*f.member = prefs.getString(key);
    else if constexpr (std::is_same_v<M, std::int32_t>)
      o.*f.member = prefs.getInt(key);
    else if constexpr (std::is_same_v<M, float>)
      o.*f.member = prefs.getFloat(key);
  }
};

}  // namespace mp
