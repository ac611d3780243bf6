// Hermite curves for the interface effects.
#include "widgets/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/fields.h"
#include "engine/core/log.h"

namespace mp {

// Builds a list of keys from pairs in code or from JSON, and works out the curve's value at a
// given time. Both routes insert through addKey, whose time order Evaluate needs for its binary
// search. read passes a component's field to fromJson, which throws on unknown names and malformed
// keys.
AnimationCurve::AnimationCurve(std::initializer_list<std::pair<float, float>> points, Wrap w) : wrap(w) {
  for (auto& [t, v] : points) addKey({t, v, 0, 0, Mode::Smooth});
}

void AnimationCurve::addKey(const Key& key) {
  // A key goes after those of equal time, so two keys at one time make a jump: with (1, 5) then
  // (1, 9), time 1 gives 9.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Key& k) { return t < k.time; });
  keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1) return keys_.front().value;
  const float first = keys_.front().time, last = keys_.back().time;
  const float span = last - first;
  // When the keys share one time the span is 0 and wrapping would divide by it; the end checks
  // below answer instead.
  if (span > 0.0f && (time < first || time > last)) {
    switch (wrap) {
      case Wrap::Clamp:
        time = std::clamp(time, first, last);
        break;
      case Wrap::Loop:
        // floor rounds down, so times before the first key wrap too: with keys from 0 to 2, -0.5
        // becomes 1.5.
        time = first + (time - first - span * std::floor((time - first) / span));
        break;
      case Wrap::PingPong: {
        // One there-and-back trip takes two spans: with keys from 0 to 2, time 3 gives u = 3 and
        // reads the curve at 1.
        float u = std::fmod(std::fabs(time - first), 2.0f * span);
        time = first + (u <= span ? u : 2.0f * span - u);
        break;
      }
    }
  }
  // A finite time that passes both end checks lies strictly between the ends, so the search below
  // finds a key that has another before it.
  if (time <= first) return keys_.front().value;
  if (time >= last) return keys_.back().value;
  auto right = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& k1 = *right;
  const Key& k0 = *(right - 1);
  const float dt = k1.time - k0.time;
  if (dt <= 0.0f) return k1.value;
  const float s = (time - k0.time) / dt;
  switch (k0.mode) {
    case Mode::Constant:
      return k0.value;
    case Mode::Linear:
      return k0.value + (k1.value - k0.value) * s;
    case Mode::Smooth:
      break;
  }
  const float s2 = s * s, s3 = s2 * s;
  // Tangents are slopes per unit of time, while s runs from 0 to 1, hence the factor dt. From (0,
  // 0) to (2, 10) with flat tangents, time 0.5 gives s = 0.25 and a value of 1.5625, where a
  // linear span gives 2.5.
  return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * k0.outTangent * dt + (-2 * s3 + 3 * s2) * k1.value +
         (s3 - s2) * k1.inTangent * dt;
}

namespace {

AnimationCurve::Mode modeOf(const nlohmann::json& v, const std::string& context) {
  if (!v.is_string()) throw engine::EngineError(context + ": a curve's interpolation must be a text");
  const auto s = v.get<std::string>();
  if (s == "smooth") return AnimationCurve::Mode::Smooth;
  if (s == "linear") return AnimationCurve::Mode::Linear;
  if (s == "constant") return AnimationCurve::Mode::Constant;
  throw engine::EngineError(context + ": unknown curve interpolation \"" + s +
                            "\" (use \"smooth\", \"linear\" or \"constant\")");
}

float number(const nlohmann::json& v, const std::string& context, const char* what) {
  if (!v.is_number()) throw engine::EngineError(context + ": a curve key's " + what + " must be a number");
  return v.get<float>();
}

}  // namespace

AnimationCurve AnimationCurve::fromJson(const nlohmann::json& value, const std::string& context) {
  if (!value.is_object()) throw engine::EngineError(context + ": a curve is an object with \"keys\"");
  AnimationCurve curve;
  Mode defMode = Mode::Smooth;
  for (auto& [name, v] : value.items()) {
    // The keys wait until the other fields are read, so "interpolation" applies to them wherever
    // it stands in the object.
    if (name == "keys") continue;
    if (name == "wrap") {
      // A wrap that is no text becomes "?" and ends in the unknown-wrap error below.
      const auto w = v.is_string() ? v.get<std::string>() : std::string("?");
      if (w == "clamp")
        curve.wrap = Wrap::Clamp;
      else if (w == "loop")
        curve.wrap = Wrap::Loop;
      else if (w == "pingpong")
        curve.wrap = Wrap::PingPong;
      else
        throw engine::EngineError(context + ": unknown curve wrap \"" + w +
                                  "\" (use \"clamp\", \"loop\" or \"pingpong\")");
    } else if (name == "interpolation") {
      defMode = modeOf(v, context);
    } else {
      throw engine::EngineError(context + ": unknown curve field \"" + name + "\"");
    }
  }
  auto keys = value.find("keys");
  if (keys == value.end() || !keys->is_array() || keys->empty())
    throw engine::EngineError(context + ": a curve needs a non-empty \"keys\" list");
  for (auto& k : *keys) {
    Key key;
    // The default goes in first; only a key written as an object can replace it, with "mode".
    key.mode = defMode;
    if (k.is_array()) {
      if (k.size() != 2 && k.size() != 4)
        throw engine::EngineError(context + ": a curve key is [time, value] or [time, value, in, out]");
      key.time = number(k[0], context, "time");
      key.value = number(k[1], context, "value");
      // A key of two numbers keeps its tangents at 0, so it is flat.
      if (k.size() == 4) {
        key.inTangent = number(k[2], context, "in tangent");
        key.outTangent = number(k[3], context, "out tangent");
      }
    } else if (k.is_object()) {
      for (auto& [name, v] : k.items()) {
        if (name == "time")
          key.time = number(v, context, "time");
        else if (name == "value")
          key.value = number(v, context, "value");
        else if (name == "in")
          key.inTangent = number(v, context, "in tangent");
        else if (name == "out")
          key.outTangent = number(v, context, "out tangent");
        else if (name == "mode")
          key.mode = modeOf(v, context);
        else
          throw engine::EngineError(context + ": unknown curve key field \"" + name + "\"");
      }
      if (!k.contains("time") || !k.contains("value"))
        throw engine::EngineError(context + ": a curve key needs \"time\" and \"value\"");
    } else {
      throw engine::EngineError(context + ": a curve key is a list or an object");
    }
    // The list may be in any order, since addKey sorts as it inserts.
    curve.addKey(key);
  }
  return curve;
}

AnimationCurve AnimationCurve::read(const engine::Fields& fields, std::string_view key, const AnimationCurve& def) {
  // A field that is present replaces def whole: without its own "wrap" it clamps, whatever def
  // does.
  if (!fields.has(key)) return def;
  return fromJson(fields.raw(key), fields.context() + ": field \"" + std::string(key) + "\"");
}

}  // namespace mp
