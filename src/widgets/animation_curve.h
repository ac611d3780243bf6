// A curve of keys with tangents, evaluated by cubic Hermite interpolation (or linear or
// stepped between chosen keys), with a wrap mode for times outside the keys. The carousel
// reads its scale, position and depth from such curves set in the scene file:
//
//   "scaleCurve": { "wrap": "loop", "interpolation": "smooth",
//                   "keys": [ [0, 0.6], { "time": 0.5, "value": 1, "in": 0, "out": 0 }, [1, 0.6] ] }
//
// A key is [time, value], [time, value, inTangent, outTangent] or an object; "interpolation"
// ("smooth", "linear", "constant") is the default of keys without their own "mode".
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Fields;
}

namespace mp {

class AnimationCurve {
 public:
  enum class Mode { Smooth, Linear, Constant };
  enum class Wrap { Clamp, Loop, PingPong };
  struct Key {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
    Mode mode = Mode::Smooth;  // how the span from this key to the next one runs
  };

  AnimationCurve() = default;
  // Flat tangents, as a curve built from plain (time, value) pairs.
  AnimationCurve(std::initializer_list<std::pair<float, float>> points, Wrap wrap = Wrap::Clamp);

  float Evaluate(float time) const;
  void addKey(const Key& key);  // kept in time order
  const std::vector<Key>& keys() const { return keys_; }
  Wrap wrap = Wrap::Clamp;

  // Reads a curve from a JSON value; a malformed one throws an EngineError starting with `context`.
  static AnimationCurve fromJson(const nlohmann::json& value, const std::string& context);
  // Reads the field `key` of a component entry, or keeps `def` when it is absent.
  static AnimationCurve read(const engine::Fields& fields, std::string_view key, const AnimationCurve& def);

 private:
  std::vector<Key> keys_;
};

}  // namespace mp
