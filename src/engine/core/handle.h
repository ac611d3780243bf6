// Handles to objects and components that read as empty once their target is destroyed,
// for whatever a component keeps across frames (a row it built, a dialog it opened).
#pragma once
#include <string>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

// Handle<Object> or Handle<SomeComponent>. A handle must not outlive its world.
template <class T>
class Handle {
  static constexpr bool kIsObject = std::is_same_v<T, Object>;
  static_assert(kIsObject || std::is_base_of_v<Component, T>, "a handle points to an object or a component");

 public:
  Handle() = default;
  Handle(T& target) { point(target); }  // NOLINT: a handle is made from what it points to
  Handle(T* target) {                   // NOLINT
    if (target) point(*target);
  }

  // The target, or nullptr once it was destroyed (or the handle never pointed anywhere).
  T* get() const {
    if (!world_) return nullptr;
    if constexpr (kIsObject)
      return world_->objectSlots().resolve(id_);
    else
      return static_cast<T*>(world_->componentSlots().resolve(id_));
  }
  explicit operator bool() const { return get() != nullptr; }
  // Reaching through an empty handle is an EngineError, which the frame's guards report.
  T* operator->() const { return &operator*(); }
  T& operator*() const {
    if (T* t = get()) return *t;
    throw EngineError(std::string("reached through an empty handle to ") + targetName());
  }
  void reset() { *this = Handle(); }
  bool operator==(const Handle& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  static const char* targetName() {
    if constexpr (kIsObject)
      return "an object";
    else
      return componentName();
  }
  static const char* componentName() {
    if constexpr (requires { T::kTypeName; })
      return T::kTypeName;
    else
      return "component";
  }
  void point(T& target) {
    if constexpr (kIsObject) {
      world_ = &target.world();
      id_ = target.handleId();
    } else {
      const Component& c = target;
      if (!c.attached()) throw EngineError(std::string("a handle to a ") + targetName() + " that is on no object");
      world_ = &c.world();
      id_ = c.handleId();
    }
  }
  World* world_ = nullptr;
  HandleId id_;
};

}  // namespace engine
