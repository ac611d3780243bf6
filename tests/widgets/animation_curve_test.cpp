// Curves of the carousel: interpolation between keys, wrapping, and reading from a scene.
#include "widgets/animation_curve.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace {

using mp::AnimationCurve;

TEST(AnimationCurve, InterpolatesAndWraps) {
  // Between level keys the value follows 3u^2 - 2u^3: time 1/6 is u = 1/3 of the way to 0.5,
  // giving 7/27, about 0.259259.
  AnimationCurve flat{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}};
  // Looping drops whole turns: 1.25 reads at 0.25 and gives -0.25, while -1/6 counts back from the
  // end to 5/6 and gives 1/3.
  auto linear = AnimationCurve::fromJson(
      nlohmann::json::parse(R"({"interpolation":"linear","wrap":"loop","keys":[[0,-0.5],[0.5,0],[1,0.5]]})"), "t");
  auto tangents = AnimationCurve::fromJson(nlohmann::json::parse(R"({"keys":[[0,0,0,1],[1,1,1,0]]})"), "t");
  // Ping-pong turns back at each end, so 1.25 reads at 0.75 and -0.25 at 0.25.
  auto pingpong = AnimationCurve::fromJson(
      nlohmann::json::parse(R"({"interpolation":"linear","wrap":"pingpong","keys":[[0,0],[1,1]]})"), "t");
  // A constant key holds its value right up to the next key's time: still 2 at 0.99, then 5 at
  // exactly 1.
  auto stepped = AnimationCurve::fromJson(
      nlohmann::json::parse(R"({"keys":[{"time":0,"value":2,"mode":"constant"},{"time":1,"value":5}]})"), "t");
  struct Case {
    const AnimationCurve* curve;
    float t, expected;
  };
  const Case cases[] = {
      {&flat, 0.5f, 1.0f},       {&flat, 0.25f, 0.5f},           {&flat, -3.0f, 0.0f},
      {&flat, 0.75f, 0.5f},      {&linear, 1.0f / 6, -1.0f / 3}, {&linear, 1.25f, -0.25f},
      {&linear, -0.5f, 0.0f},    {&linear, -1.0f / 6, 1.0f / 3}, {&tangents, 0.5f, 0.5f},
      {&pingpong, 1.25f, 0.75f}, {&pingpong, -0.25f, 0.25f},     {&stepped, 0.99f, 2.0f},
      {&stepped, 1.0f, 5.0f},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5f) << "t = " << c.t;
  // Smooth keys with flat tangents ease in and out.
  EXPECT_NEAR(flat.Evaluate(1.0f / 6), 0.259259f, 1e-5f);
}

TEST(AnimationCurve, MalformedCurvesNameTheProblem) {
  const char* bad[] = {
      R"([])",
      R"({"keys":[]})",
      R"({"keys":[[0]]})",
      R"({"keys":[["a",1]]})",
      R"({"keys":[[0,1]],"wrap":"spin"})",
      R"({"keys":[[0,1]],"bounce":1})",
      R"({"keys":[{"time":0}]})",
      R"({"keys":[{"time":0,"value":1,"mode":"x"}]})",
  };
  for (const char* text : bad) {
    // Each text is valid JSON, so the refusal has to come from fromJson. Only EngineError is
    // caught: the JSON library's own type error, say for the time "a", would escape and fail the
    // test.
    try {
      AnimationCurve::fromJson(nlohmann::json::parse(text), "loading.json: Select: EnhanceScrollView");
      ADD_FAILURE() << "accepted " << text;
    } catch (const engine::EngineError& e) {
      EXPECT_NE(std::string(e.what()).find("loading.json: Select"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
