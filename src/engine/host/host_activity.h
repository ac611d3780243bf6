// The host activity: the phone side that shows adverts, sells in the store, counts
// analytics, shares and rates. The game calls methods by name with text arguments;
// answers come back later as messages to a named object (World::postMessage).
#pragma once
#include <string>
#include <vector>

namespace engine {

class HostActivity {
 public:
  virtual ~HostActivity() = default;
  virtual void call(const std::string& method, const std::vector<std::string>& args) = 0;
};

struct HostCall {
  std::string method;
  std::vector<std::string> args;
  bool operator==(const HostCall&) const = default;
};

// Keeps every call for tests and the headless script; answers nothing by itself.
class RecordingHost : public HostActivity {
 public:
  void call(const std::string& method, const std::vector<std::string>& args) override {
    calls.push_back({method, args});
  }
  // Calls since the last take (expect-host reads this way).
  std::vector<HostCall> takeCalls() {
    std::vector<HostCall> out(calls.begin() + static_cast<long>(taken_), calls.end());
    taken_ = calls.size();
    return out;
  }
  bool received(const std::string& method) const {
    for (auto& c : calls)
      if (c.method == method) return true;
    return false;
  }
  std::vector<HostCall> calls;

 private:
  size_t taken_ = 0;
};

}  // namespace engine
