// A component that writes every lifecycle call it gets into a shared journal.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/world.h"

namespace probe {

std::vector<std::string>& journal();

class Probe : public engine::Component {
  MP_COMPONENT(Probe)
 public:
  Probe();
  void configure(const engine::Fields& f) override {
    label = f.get("label", label);
    mustFind = f.get("mustFind", mustFind);
  }
  void awake() override;
  void start() override { journal().push_back("start " + label); }
  void update() override {
    if (logUpdates) journal().push_back("update " + label);
    ++updates;
  }
  void onDestroy() override { journal().push_back("destroy " + label); }
  void onApplicationPause(bool paused) override {
    journal().push_back(std::string(paused ? "pause " : "resume ") + label);
  }
  std::string label = "?";
  bool logUpdates = true;
  int updates = 0;
  int pings = 0;
  std::string lastArgument;
  // The path of another object that awake must already be able to find.
  std::string mustFind;
};

}  // namespace probe
