// Animator controller assets: the states a model can be in, the events its clips fire and
// the rules that move it from one state to the next. Read from content/animators/NAME.json:
//
//   { "parameters": [ { "name": "Finish", "type": "bool", "default": false },
//                     { "name": "BengId", "type": "int", "default": 1 },
//                     { "name": "Jump", "type": "trigger" } ],
//     "layers": [ { "name": "Base", "default": "idle0",
//       "states": [ { "name": "idle0", "tag": "idle", "length": 2.0, "loop": true, "speed": 1.0,
//                     "events": [ { "time": 0.5, "op": "CatIdleSound" },
//                                 { "time": 1.9, "op": "PlayPetSound", "arg": "20" } ],
//                     "next": "run 0", "exitTime": 1.0,
//                     "transitions": [ { "to": "jump", "duration": 0.1, "exitTime": 0.5,
//                                        "when": [ { "param": "Jump" },
//                                                  { "param": "Finish", "is": true },
//                                                  { "param": "BengId", "equals": 2 } ] } ] } ],
//       "anyState": [ { "to": "...", "when": [ ... ] } ] } ] }
//
// A file without "layers" holds layer 0 directly ("default", "states", "anyState" at the top).
// Int conditions compare with "equals", "notEquals", "greater" or "less"; bool conditions
// with "is"; a trigger needs no value and is used up by the transition that takes it.
// Event times are in seconds from the start of the clip.
#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Bool, Int, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  int defaultValue = 0;  // bools and triggers as 0 / 1
};

struct AnimatorCondition {
  enum class Test { IsTrue, IsFalse, Equals, NotEquals, Greater, Less, Trigger };
  int parameter = 0;  // index into the controller's parameters
  Test test = Test::IsTrue;
  int value = 0;
};

struct AnimatorTransition {
  int target = 0;                             // state index in the same layer
  float duration = 0.0f;                      // blend, in seconds
  float exitTime = -1.0f;                     // normalized time the state must reach first; < 0: any time
  std::vector<AnimatorCondition> conditions;  // all must hold; none: at exit time only
};

struct AnimationEvent {
  float time = 0.0f;  // seconds from the clip's start
  std::string operation;
  std::string argument;
};

struct AnimatorState {
  std::string name;
  std::string tag;
  float length = 1.0f;  // seconds of the clip at speed 1
  bool loop = false;
  float speed = 1.0f;
  std::vector<AnimationEvent> events;           // sorted by time
  std::vector<AnimatorTransition> transitions;  // "next" comes last, as an exit transition
};

struct AnimatorLayer {
  std::string name;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyState;
  // -1 when the layer has no state of that name.
  int findState(std::string_view name) const;
};

class AnimatorController {
 public:
  // Parses a controller; file names the source in messages. Any fault is an EngineError
  // naming the file and the state, and no controller comes out of it.
  static std::shared_ptr<const AnimatorController> parse(const nlohmann::json& document, const std::string& file);
  static std::shared_ptr<const AnimatorController> loadFile(const std::filesystem::path& path);
  // content/animators/NAME.json, read once and shared by every animator that names it.
  static std::shared_ptr<const AnimatorController> load(const std::filesystem::path& contentDir,
                                                        const std::string& name);
  // Forgets every cached controller (tests that rewrite a file use it).
  static void clearCache();

  const std::string& name() const { return name_; }
  const std::string& file() const { return file_; }
  const std::vector<AnimatorLayer>& layers() const { return layers_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  int findParameter(std::string_view name) const;

 private:
  std::string name_;
  std::string file_;
  std::vector<AnimatorLayer> layers_;
  std::vector<AnimatorParameter> parameters_;
};

}  // namespace engine
