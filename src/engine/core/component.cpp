/*
 * Gives components their handles, their enabled switch and a table of operations run by name. The
 * table is filled by bind and bindWithArgument before the component joins an object; callOperation
 * then looks names up in it, and the invoke methods check a name against it before handing the
 * call to the world's scheduler. Errors, handles and delayed calls go through world(), so they
 * need an attached component. The registry at the end maps type names to the factories that build
 * components.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

Component::~Component() = default;

HandleId Component::handleId() const {
  if (!object_) throw EngineError(std::string(typeName()) + ": a handle needs the component to be on an object");
  auto& slots = world().componentSlots_;
  // Slot 0 means none taken yet. The first handle acquires one and later handles share it.
  if (slot_ == 0) slot_ = slots.acquire(const_cast<Component&>(*this));
  return slots.id(slot_);
}

void Component::releaseHandles() {
  // world() is reached only when a slot was taken, so a component without handles passes straight
  // through, and zeroing the slot keeps a second call from releasing it again.
  if (slot_ != 0) world().componentSlots_.release(slot_);
  slot_ = 0;
}

std::string Component::describe() const {
  return (object_ ? "\"" + object_->path() + "\"" : std::string("(detached)")) + " " + typeName();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // The flag changes before the world is told, so isActiveAndEnabled already gives the new answer
  // during that call.
  enabled_ = enabled;
  if (object_ && object_->inWorld_) world().componentEnabledChanged(*this);
}

// Operations are bound while the component is made, before it joins an object, so a
// running operation can never be replaced under itself.
void Component::bind(std::string name, std::function<void()> handler) {
  if (object_) throw EngineError(describe() + ": operation \"" + name + "\" bound after the component was attached");
  // Wrapped to fit the table's single signature; an argument passed by the caller is dropped.
  // Binding a name again replaces the earlier handler.
  operations_[std::move(name)] = [h = std::move(handler)](const std::string&) { h(); };
}

void Component::bindWithArgument(std::string name, std::function<void(const std::string&)> handler) {
  if (object_) throw EngineError(describe() + ": operation \"" + name + "\" bound after the component was attached");
  operations_[std::move(name)] = std::move(handler);
}

bool Component::hasOperation(std::string_view name) const { return operations_.find(name) != operations_.end(); }

bool Component::callOperation(std::string_view name, const std::string& argument) {
  auto it = operations_.find(name);
  if (it == operations_.end()) return false;
  try {
    it->second(argument);
  } catch (const std::exception& e) {
    // The operation ends here; the caller (a delayed call, a button, a message) goes on.
    world().reportError(describe() + ": operation \"" + std::string(name) + "\" failed: " + e.what());
  }
  // True means the operation exists, even if it threw, so sendMessage does not also report it as
  // unknown.
  return true;
}

void Component::invoke(std::string_view operation, double delaySeconds, std::string argument) {
  // Checked now, so a wrong name is reported where the call is made and not when the delay runs
  // out.
  if (!hasOperation(operation)) {
    world().reportError(describe() + ": delayed call of unknown operation \"" + std::string(operation) + "\"");
    return;
  }
  world().scheduler().callLater(*this, std::string(operation), delaySeconds, std::move(argument));
}

void Component::invokeRepeating(std::string_view operation, double delaySeconds, double intervalSeconds) {
  if (!hasOperation(operation)) {
    world().reportError(describe() + ": repeating call of unknown operation \"" + std::string(operation) + "\"");
    return;
  }
  world().scheduler().callRepeating(*this, std::string(operation), delaySeconds, intervalSeconds);
}

void Component::cancelInvoke(std::string_view operation) { world().scheduler().cancel(*this, operation); }
void Component::cancelInvoke() { world().scheduler().cancelAll(*this); }
bool Component::isInvoking(std::string_view operation) const { return world().scheduler().pending(*this, operation); }

ComponentRegistry& ComponentRegistry::global() {
  // Built on first use, so registrations that run during static initialisation find it ready
  // whatever order the source files start in.
  static ComponentRegistry registry;
  return registry;
}

bool ComponentRegistry::add(const std::string& typeName, Factory factory) {
  if (factories_.count(typeName)) throw EngineError("component type \"" + typeName + "\" is registered twice");
  factories_[typeName] = std::move(factory);
  return true;
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view typeName) const {
  auto it = factories_.find(typeName);
  if (it == factories_.end()) return nullptr;
  return it->second();
}

bool ComponentRegistry::has(std::string_view typeName) const { return factories_.find(typeName) != factories_.end(); }

}  // namespace engine
