// Components: the behaviour attached to objects, with the lifecycle the game relies on
// and a table of operations that can be called by name (delayed calls, host messages,
// animation events and buttons bound in scene files all go through it).
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/string_hash.h"

namespace engine {

class Fields;

class Collider;
class Collider2D;
class World;

// Declares a component's type name; put it first in the class body.
#define MP_COMPONENT(Type)                                    \
 public:                                                      \
  static constexpr const char* kTypeName = #Type;             \
  const char* typeName() const override { return kTypeName; } \
                                                              \
 private:

// What a component's links to other objects are checked against once its scene or
// template is built: the objects just built, at the paths they will have, and those of
// the world that will still be there.
class LinkScope {
 public:
  virtual ~LinkScope() = default;
  virtual Object* find(std::string_view path) const = 0;
};

class Component {
 public:
  virtual ~Component();
  virtual const char* typeName() const = 0;

  Object& object() const { return *object_; }
  bool attached() const { return object_ != nullptr; }
  World& world() const { return object_->world(); }
  // The object's path and this component's type, for messages.
  std::string describe() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and on an active object: only then does it get frame calls.
  bool isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

  // Reads the component's fields from a scene or template entry. Unknown fields are an
  // error, so a typo in a scene file is caught when it loads.
  virtual void configure(const Fields&) {}
  // Checks what the component names in other objects (a button's bound operations) once
  // its scene or template is built; a wrong one is an EngineError saying which.
  virtual void checkLinks(const LinkScope&) const {}

  // Lifecycle. awake runs once, when the object is first active in the world (after every
  // object of its scene exists); start once before the first update; then update,
  // lateUpdate and fixedUpdate while active and enabled.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // The app went to the background (true) or came back (false).
  virtual void onApplicationPause(bool /*paused*/) {}
  // The screen took a new size (the window was resized): whatever was fitted to the
  // screen's size or shape when the component started is fitted again. Every started
  // component hears it, hidden or not, so a panel shown later fits the screen it shows
  // on; one not started yet sees the new size when it starts.
  virtual void onScreenSizeChanged() {}
  // Contacts between 3D colliders and between 2D rectangles, evaluated each fixed step.
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onTriggerEnter2D(Collider2D&) {}
  virtual void onTriggerStay2D(Collider2D&) {}
  virtual void onTriggerExit2D(Collider2D&) {}
  // A particle of the emitter on `emitter` touched this object's collider.
  virtual void onParticleHit(Object& /*emitter*/) {}

  // Operations by name.
  bool hasOperation(std::string_view name) const;
  // Runs the operation; false when this component has none of that name.
  bool callOperation(std::string_view name, const std::string& argument = {});

  // Delayed and repeating calls of this component's operations, on the game clock.
  // They survive changes of activity and are dropped only when the object is destroyed.
  void invoke(std::string_view operation, double delaySeconds, std::string argument = {});
  void invokeRepeating(std::string_view operation, double delaySeconds, double intervalSeconds);
  void cancelInvoke(std::string_view operation);
  void cancelInvoke();  // every delayed call of this component
  bool isInvoking(std::string_view operation) const;

  // Where handles to this component point (see engine/core/handle.h); needs an object.
  HandleId handleId() const;

 protected:
  Component() = default;
  // Registers an operation; the name is the game's own (for example "WaitCloseState").
  void bind(std::string name, std::function<void()> handler);
  void bindWithArgument(std::string name, std::function<void(const std::string&)> handler);

 private:
  friend class Object;
  friend class World;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable ran and onDisable has not
  bool destroyed_ = false;
  mutable uint32_t slot_ = 0;  // taken when the first handle is made
  void releaseHandles();
  std::unordered_map<std::string, std::function<void(const std::string&)>, StringHash, std::equal_to<>> operations_;
};

// Creates components by type name for scene files and templates.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  static ComponentRegistry& global();
  bool add(const std::string& typeName, Factory factory);
  std::unique_ptr<Component> create(std::string_view typeName) const;
  bool has(std::string_view typeName) const;

 private:
  std::unordered_map<std::string, Factory, StringHash, std::equal_to<>> factories_;
};

}  // namespace engine

// Registers a component type for scene files; put it once in the type's .cpp file.
#define MP_REGISTER_COMPONENT(Type)                                                              \
  namespace {                                                                                    \
  [[maybe_unused]] const bool mp_registered_##Type =                                             \
      ::engine::ComponentRegistry::global().add(#Type, [] { return std::make_unique<Type>(); }); \
  }
