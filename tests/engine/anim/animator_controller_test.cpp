// Controller files: what a good one holds, and that every fault names the file and the state.
#include "engine/anim/animator_controller.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace {

using engine::AnimatorController;
using nlohmann::json;

// Checks AnimatorController::parse on JSON built in memory: a document it must accept, one with
// layers, and a table of small edits it must refuse. base() parses its text afresh on each call,
// so a test can damage its own copy without touching another's. The refusal test reaches into that
// copy by index, with states[0] as idle0 and states[1] as sit. Reordering or renaming the entries
// here therefore changes what those edits hit.
json base() {
  return json::parse(R"({
    "parameters": [ { "name": "Finish", "type": "bool" }, { "name": "BengId", "type": "int", "default": 1 },
                    { "name": "Go", "type": "trigger" } ],
    "default": "idle0",
    "states": [
      { "name": "idle0", "tag": "idle", "length": 1.0, "loop": true,
        "events": [ { "time": 0.5, "op": "B" }, { "time": 0.1, "op": "A", "arg": "x" } ],
        "transitions": [ { "to": "sit", "when": [ { "param": "Go" } ] } ] },
      { "name": "sit", "length": 0.5, "next": "idle0", "exitTime": 0.9 }
    ]
  })");
}

TEST(AnimatorControllerParse, ReadsStatesEventsAndTransitions) {
  // The path serves as a name here, since the document is already in memory: folder and extension
  // are dropped, which leaves "cat".
  auto c = AnimatorController::parse(base(), "content/animators/cat.json");
  EXPECT_EQ(c->name(), "cat");
  // base() has no "layers" key, so its top-level "default" and "states" must come back as a single
  // layer.
  ASSERT_EQ(c->layers().size(), 1u);
  const auto& layer = c->layers()[0];
  ASSERT_EQ(layer.states.size(), 2u);
  EXPECT_EQ(layer.states[layer.defaultState].name, "idle0");
  const auto& idle = layer.states[0];
  EXPECT_TRUE(idle.loop);
  ASSERT_EQ(idle.events.size(), 2u);
  // base() lists B at 0.5 ahead of A at 0.1, so finding A at index 0 shows that parse sorts.
  EXPECT_EQ(idle.events[0].operation, "A") << "events are kept in time order";
  EXPECT_EQ(idle.events[0].argument, "x");
  const auto& sit = layer.states[1];
  // sit has no "transitions" list. Its "next" and "exitTime" fields become one ordinary transition
  // whose target is a state index, 0 for idle0.
  ASSERT_EQ(sit.transitions.size(), 1u);
  EXPECT_EQ(sit.transitions[0].target, 0);
  EXPECT_FLOAT_EQ(sit.transitions[0].exitTime, 0.9f);
  // This 1 is an index, BengId being the second parameter in the list; the 1 on the next line is
  // its default value.
  EXPECT_EQ(c->findParameter("BengId"), 1);
  EXPECT_EQ(c->parameters()[1].defaultValue, 1);
}

TEST(AnimatorControllerParse, LayersAreOptionalButLayerZeroIsRequired) {
  json layered = {
      {"layers",
       json::array({{{"name", "Base"}, {"default", "a"}, {"states", json::array({{{"name", "a"}, {"length", 1}}})}},
                    {{"name", "Face"},
                     {"default", "blink"},
                     {"states", json::array({{{"name", "blink"}, {"length", 0.2}}})}}})}};
  auto c = AnimatorController::parse(layered, "layered.json");
  ASSERT_EQ(c->layers().size(), 2u);
  EXPECT_EQ(c->layers()[1].name, "Face");
  // An empty list has no layer 0 to fall back on, so it is refused.
  EXPECT_THROW(AnimatorController::parse(json{{"layers", json::array()}}, "empty.json"), engine::EngineError);
}

// One row of the fault table: edit damages a good document in one place, and what labels the row
// in failure output.
struct BadCase {
  const char* what;
  std::function<void(json&)> edit;
  const char* mentions;  // besides the file: the state or part at fault
};

TEST(AnimatorControllerParse, FaultsNameTheFileAndTheState) {
  const BadCase cases[] = {
      {"missing length", [](json& j) { j["states"][1].erase("length"); }, "\"sit\""},
      {"zero length", [](json& j) { j["states"][1]["length"] = 0; }, "\"sit\""},
      {"length as text", [](json& j) { j["states"][1]["length"] = "long"; }, "\"sit\""},
      {"duplicate state", [](json& j) { j["states"][1]["name"] = "idle0"; }, "\"idle0\""},
      {"unknown next", [](json& j) { j["states"][1]["next"] = "nap"; }, "nap"},
      {"unknown default", [](json& j) { j["default"] = "nap"; }, "nap"},
      {"missing default", [](json& j) { j.erase("default"); }, "default"},
      {"event after the clip", [](json& j) { j["states"][0]["events"][0]["time"] = 1.5; }, "\"idle0\""},
      {"event without op", [](json& j) { j["states"][0]["events"][0].erase("op"); }, "\"idle0\""},
      {"misspelt field", [](json& j) { j["states"][1]["lenght"] = 1; }, "lenght"},
      {"unknown parameter", [](json& j) { j["states"][0]["transitions"][0]["when"][0]["param"] = "Stop"; }, "Stop"},
      {"bool without is",
       [](json& j) {
         j["states"][0]["transitions"][0]["when"][0] = {{"param", "Finish"}};
       },
       "Finish"},
      {"int with two tests",
       [](json& j) {
         j["states"][0]["transitions"][0]["when"][0] = {{"param", "BengId"}, {"equals", 1}, {"less", 3}};
       },
       "BengId"},
      {"transition that never waits", [](json& j) { j["states"][0]["transitions"][0].erase("when"); }, "\"idle0\""},
      {"negative speed", [](json& j) { j["states"][0]["speed"] = -1; }, "\"idle0\""},
      {"exit time without next", [](json& j) { j["states"][0]["exitTime"] = 0.5; }, "\"idle0\""},
      {"bad parameter type", [](json& j) { j["parameters"][0]["type"] = "float"; }, "Finish"},
      {"parameter twice", [](json& j) { j["parameters"][1]["name"] = "Finish"; }, "Finish"},
      {"no states", [](json& j) { j["states"] = json::array(); }, "no states"},
  };
  for (const auto& c : cases) {
    // A fresh document per row keeps faults from piling up, where an earlier one could be reported
    // in place of the one under test.
    json doc = base();
    c.edit(doc);
    // Only EngineError is caught. For a row such as length as text, an exception of the JSON
    // library's own would escape and fail the test, so parse has to report such faults as
    // EngineError.
    try {
      AnimatorController::parse(doc, "content/animators/cat.json");
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const engine::EngineError& e) {
      std::string m = e.what();
      EXPECT_NE(m.find("content/animators/cat.json"), std::string::npos) << c.what << ": " << m;
      EXPECT_NE(m.find(c.mentions), std::string::npos) << c.what << ": " << m;
    }
  }
}

}  // namespace
