// A list of listeners the interface calls (a button's click, a slider's change).
#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  // Returns an id for remove().
  int add(Listener listener) {
    listeners_.push_back({++lastId_, std::move(listener)});
    return lastId_;
  }
  void remove(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void clear() { listeners_.clear(); }
  size_t size() const { return listeners_.size(); }
  // Calls every listener for the owner (the button, the slider). A listener may add or
  // remove listeners; those changes count from the next call. A listener that faults is
  // reported with the owner's path and the others still hear the event.
  void invoke(const Component& owner, Args... args) const {
    if (listeners_.empty()) return;
    auto snapshot = listeners_;
    for (auto& e : snapshot) owner.world().guard(owner, "listener", [&] { e.fn(args...); });
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int lastId_ = 0;
};

}  // namespace engine
