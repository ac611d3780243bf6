// Delayed and repeating calls of component operations by name, on the game clock,
// plus per-frame routines (work that spreads over several frames, like a loading bar).
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Component;

class Scheduler {
 public:
  void callLater(Component& target, std::string operation, double delay, std::string argument = {});
  void callRepeating(Component& target, std::string operation, double delay, double interval);
  void cancel(const Component& target, std::string_view operation);
  void cancelAll(const Component& target);
  bool pending(const Component& target, std::string_view operation) const;
  size_t size() const { return calls_.size(); }

  // A routine runs once a frame (after the updates) until it returns false; it ends with
  // its component's object.
  void startRoutine(Component& owner, std::function<bool()> step);
  void stopRoutines(const Component& owner);

  // Runs every call whose time has come (now is the world's scaled time), in the order
  // they fall due, then the routines.
  void run(double now);

 private:
  struct Call {
    Component* target;
    std::string operation;
    std::string argument;
    double due;
    double interval;  // < 0: once
    long sequence;
  };
  struct Routine {
    Component* owner;
    std::function<bool()> step;
  };
  std::vector<Call> calls_;
  std::vector<Routine> routines_;
  long sequence_ = 0;
  double now_ = 0;
};

}  // namespace engine
