// The animator component: plays the states of a controller asset, fires the clips' events
// as operations of the same object's components, and follows the controller's transitions.
// The renderer reads the current state and its clip position to pose the model, so the
// headless run and the window agree on what the kitten does.
#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"

namespace engine {

class Animator : public Component {
  MP_COMPONENT(Animator)
 public:
  // "Play from the start unless the state is already playing."
  static constexpr float kFromStartUnlessPlaying = -std::numeric_limits<float>::infinity();

  // Scene fields: "controller" (a name in content/animators/), "speed".
  void configure(const Fields& fields) override;
  void awake() override;
  void onEnable() override;
  void lateUpdate() override;

  // Every layer starts again in its default state.
  void setController(std::shared_ptr<const AnimatorController> controller);
  void setController(const std::string& name);  // content/animators/NAME.json
  const AnimatorController* controller() const { return controller_.get(); }

  // layer -1: the first layer that has the state. A normalized time starts the state at
  // that point of its clip (0 = from the start, and at once: this frame shows the first
  // pose). An unknown state is reported as a world error and changes nothing.
  void play(std::string_view state, int layer = -1, float normalizedTime = kFromStartUnlessPlaying);
  // Blends into the state over a duration given as a fraction of the current state's length.
  void crossFade(std::string_view state, float normalizedDuration, int layer = -1,
                 float normalizedTime = kFromStartUnlessPlaying);
  void crossFadeInFixedTime(std::string_view state, float seconds, int layer = -1,
                            float normalizedTime = kFromStartUnlessPlaying);
  bool hasState(std::string_view state, int layer = 0) const;

  // Parameters; an unknown name or one of another type is a world error.
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);

  // The state a layer is in. While a transition blends, that is still the state it leaves.
  const std::string& currentStateName(int layer = 0) const;
  const std::string& currentStateTag(int layer = 0) const;
  bool isTag(std::string_view tag, int layer = 0) const { return currentStateTag(layer) == tag; }
  bool isName(std::string_view name, int layer = 0) const { return currentStateName(layer) == name; }
  // Passes through the clip since the state began: 0.5 halfway through the first pass;
  // it keeps growing past 1, for looping clips and for clips that have ended.
  float normalizedTime(int layer = 0) const;
  float currentStateLength(int layer = 0) const;
  bool isInTransition(int layer = 0) const;
  const std::string& nextStateName(int layer = 0) const;  // empty when not blending
  int layerCount() const { return static_cast<int>(layers_.size()); }

  // Pose hint for the renderer: where in its clip the current state is (0 to 1; wrapped for
  // looping clips, held at 1 for ended ones), and how far a blend into the next state is.
  float clipPosition(int layer = 0) const;
  float nextClipPosition(int layer = 0) const;
  float transitionProgress(int layer = 0) const;

  // Advances every layer by dt seconds of game time (lateUpdate does it with the frame time).
  void advance(double dt);

  float speed = 1.0f;

 private:
  struct LayerRun {
    int state = -1;
    double time = 0;        // seconds into the clip, counted across loops
    double covered = 0;     // events up to here have fired
    bool coverFrom = true;  // the event exactly at `covered` is still due
    int next = -1;          // blend target, -1 when not blending
    double nextTime = 0;
    double nextCovered = 0;
    bool nextCoverFrom = true;
    double blendDuration = 0;
    double blendElapsed = 0;
    bool hold = false;        // played this frame: the next step shows the first pose, time stands
    uint32_t generation = 0;  // changes whenever the layer jumps to another state
  };

  bool ready(const char* what) const;
  bool loadNamed();
  int resolveLayer(std::string_view state, int layer, const char* what) const;
  void enter(int layer, int state, double time);
  void startBlend(int layer, int state, double time, double seconds);
  void stepLayer(int layer, double dt);
  // Fires the state's events in the clip time span; false when a handler moved the layer
  // elsewhere (or swapped the controller), so the caller must stop.
  bool fireEvents(int layer, int state, double& covered, bool& coverFrom, double to);
  bool exitReached(const AnimatorState& s, const AnimatorTransition& t, double prevN, double n) const;
  bool conditionsHold(const AnimatorTransition& t) const;
  void consumeTriggers(const AnimatorTransition& t);
  int parameterIndex(std::string_view name, AnimatorParameterType type, const char* what) const;
  void resetToDefaults();
  std::string where() const;
  const AnimatorState* stateOf(int layer) const;

  std::string controllerName_;
  std::shared_ptr<const AnimatorController> controller_;
  std::vector<LayerRun> layers_;
  std::vector<int> values_;  // parameter values, bools and triggers as 0 / 1
  uint32_t controllerGeneration_ = 0;
  bool loadFailed_ = false;
  bool stepping_ = false;
};

}  // namespace engine
