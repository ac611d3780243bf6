/*
 * Runs component operations and per-frame steps when the world calls run. Delays count from now_,
 * the time of the latest run, so they follow the game clock. The lists hold plain component
 * pointers, so cancelAll and stopRoutines must be called before a component is freed; the world
 * does this when it destroys one.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace engine {

void Scheduler::callLater(Component& target, std::string operation, double delay, std::string argument) {
  calls_.push_back(
      {&target, std::move(operation), std::move(argument), now_ + std::max(0.0, delay), -1.0, sequence_++});
}

void Scheduler::callRepeating(Component& target, std::string operation, double delay, double interval) {
  // The floor of 1e-4 keeps run from looping forever: with an interval of 0 the call would stay
  // due.
  calls_.push_back(
      {&target, std::move(operation), {}, now_ + std::max(0.0, delay), std::max(interval, 1e-4), sequence_++});
}

void Scheduler::cancel(const Component& target, std::string_view operation) {
  std::erase_if(calls_, [&](const Call& c) { return c.target == &target && c.operation == operation; });
}

void Scheduler::cancelAll(const Component& target) {
  std::erase_if(calls_, [&](const Call& c) { return c.target == &target; });
}

bool Scheduler::pending(const Component& target, std::string_view operation) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return c.target == &target && c.operation == operation; });
}

void Scheduler::startRoutine(Component& owner, std::function<bool()> step) {
  routines_.push_back({&owner, std::move(step)});
}

void Scheduler::stopRoutines(const Component& owner) {
  // Only marked here, because a step may call this while run walks the list by index; run erases
  // the marked entries at its end.
  for (auto& r : routines_)
    if (r.owner == &owner) r.owner = nullptr;
}

void Scheduler::run(double now) {
  now_ = now;
  // Take the due calls out first: a call may schedule or cancel others while it runs.
  for (;;) {
    auto due = calls_.end();
    for (auto it = calls_.begin(); it != calls_.end(); ++it)
      if (it->due <= now &&
          (due == calls_.end() || it->due < due->due || (it->due == due->due && it->sequence < due->sequence)))
        due = it;
    if (due == calls_.end()) break;
    Call call = *due;
    if (call.interval >= 0) {
      // Moved on before the call, so the operation can cancel its own repeat. Missed turns are
      // caught up: due at 1.0 with interval 0.5 and now at 2.25, it runs three times and is next
      // due at 2.5.
      due->due += call.interval;
      due->sequence = sequence_++;
    } else {
      calls_.erase(due);
    }
    call.target->callOperation(call.operation, call.argument);
  }
  for (size_t i = 0; i < routines_.size(); ++i) {
    if (!routines_[i].owner) continue;
    Component& owner = *routines_[i].owner;
    auto step = routines_[i].step;  // the routine may start others and grow the list
    bool more = false;
    // A routine that faults ends there, like a handler; the others go on.
    owner.world().guard(owner, "routine", [&] { more = step(); });
    if (!more) routines_[i].owner = nullptr;
  }
  std::erase_if(routines_, [](const Routine& r) { return r.owner == nullptr; });
}

}  // namespace engine
