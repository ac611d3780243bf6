/*
 * Keeps the object tree: ownership, activity, transforms, lookup by path and attached components.
 * Each object is owned by its parent's child list, or by the world's root list when it has no
 * parent, and moves between lists only as a whole subtree. World poses are not stored but computed
 * up the parent chain at each request, while activity is cached in activeInHierarchy_ and pushed
 * down by refreshActive. The world is told of activity changes and new components only once the
 * object is in it.
 */
#include "engine/core/object.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// Compares the squared distance, so points less than 0.00001 apart count as the same.
bool samePosition(const glm::vec3& a, const glm::vec3& b) {
  glm::vec3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

// A quaternion and its negative are the same rotation, hence the absolute value. Both must have
// unit length; the limit then allows a turn of about 0.16 degrees.
bool sameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 0.999999f; }

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

// The components are still alive while this body runs, so their handles can be released too.
Object::~Object() { releaseHandles(); }

HandleId Object::handleId() {
  if (slot_ == 0) slot_ = world_->objectSlots_.acquire(*this);
  return world_->objectSlots_.id(slot_);
}

// Handles to this object and its components read as empty from here on.
void Object::releaseHandles() {
  if (slot_ != 0) world_->objectSlots_.release(slot_);
  slot_ = 0;
  for (auto& c : components_) c->releaseHandles();
}

std::string Object::path() const {
  if (!parent_) return name_;
  return parent_->path() + "/" + name_;
}

Object& Object::root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

void Object::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (!inWorld_) return;
  // A root has no parent to hide it and counts as being under an active one.
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::refreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now != activeInHierarchy_) {
    // Set before the world is told and before the children are visited, so both see the new state.
    activeInHierarchy_ = now;
    world_->activityChanged(*this, now);
  }
  for (auto& c : children_) c->refreshActive(activeInHierarchy_);
}

Object* Object::child(std::string_view name) const {
  // Objects waiting to be destroyed are passed over, so a replacement of the same name is found at
  // once.
  for (auto& c : children_)
    if (c->name_ == name && !c->destroyPending_) return c.get();
  return nullptr;
}

Object* Object::find(std::string_view path) const {
  const Object* o = this;
  while (!path.empty()) {
    // "Panel/Title" first looks up "Panel" and then, with no slash left, takes the whole rest as
    // the last name. An empty path gives this object itself.
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    o = o->child(part);
    if (!o) return nullptr;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Object*>(o);
}

Object& Object::at(std::string_view path) const {
  if (Object* o = find(path)) return *o;
  throw EngineError("no object \"" + std::string(path) + "\" below \"" + this->path() + "\"");
}

void Object::removeFromParent(std::unique_ptr<Object>& out) {
  auto& list = parent_ ? parent_->children_ : world_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
  if (it == list.end()) throw EngineError("object \"" + path() + "\" is not in its parent's list");
  // Ownership moves out before the entry is erased; erasing it first would destroy this object.
  // parent_ is left for the caller to change.
  out = std::move(*it);
  list.erase(it);
}

void Object::setParent(Object* newParent, bool keepWorldPosition) {
  if (newParent == parent_) return;
  // Going up from the new parent must not meet this object, or the two would form a ring cut off
  // from the roots, and path() would never end.
  for (Object* p = newParent; p; p = p->parent_)
    if (p == this) throw EngineError("cannot put \"" + path() + "\" below its own child");
  // Read under the old parent, because both results depend on parent_. Scale is not kept: the
  // local scale stays, so the size may change under a scaled parent.
  glm::vec3 pos = position();
  glm::quat rot = rotation();
  std::unique_ptr<Object> self;
  removeFromParent(self);
  parent_ = newParent;
  if (newParent)
    newParent->children_.push_back(std::move(self));
  else
    world_->roots_.push_back(std::move(self));
  if (keepWorldPosition) {
    setPosition(pos);
    setRotation(rot);
  }
  // The new parent may be hidden where the old one was shown, or the reverse.
  if (inWorld_) refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

int Object::siblingIndex() const {
  auto& list = parent_ ? parent_->children_ : world_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Object::setSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : world_->roots_;
  int from = siblingIndex();
  if (from < 0) return;
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  auto self = std::move(list[from]);
  list.erase(list.begin() + from);
  // The index is the place in the finished list: moving A to 2 in A, B, C, D first leaves B, C, D
  // and then gives B, C, A, D.
  list.insert(list.begin() + index, std::move(self));
}

// Any index past the end is clamped to the last place.
void Object::setAsLastSibling() { setSiblingIndex(1 << 30); }
void Object::setAsFirstSibling() { setSiblingIndex(0); }

glm::mat4 Object::localToWorld() const {
  // Applied from right to left: scale, rotation, then translation. With scale 2, no rotation and
  // position (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0) in the parent's space.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), transform_.localPosition) * glm::mat4_cast(transform_.localRotation) *
                glm::scale(glm::mat4(1.0f), transform_.localScale);
  return parent_ ? parent_->localToWorld() * m : m;
}

glm::vec3 Object::position() const {
  if (!parent_) return transform_.localPosition;
  // The object's own rotation and scale do not move its origin, so the parent's matrix is enough.
  return glm::vec3(parent_->localToWorld() * glm::vec4(transform_.localPosition, 1.0f));
}

void Object::setPosition(const glm::vec3& world) {
  if (!parent_) {
    transform_.localPosition = world;
    return;
  }
  // The parent chain must have no zero scale, since such a matrix has no inverse.
  transform_.localPosition = glm::vec3(glm::inverse(parent_->localToWorld()) * glm::vec4(world, 1.0f));
}

glm::quat Object::rotation() const {
  return parent_ ? parent_->rotation() * transform_.localRotation : transform_.localRotation;
}

void Object::setRotation(const glm::quat& world) {
  // Solves parent * local = world for the local part; the order matters, as quaternion products do
  // not commute.
  transform_.localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

// Multiplies axis by axis and ignores rotation, so it is only approximate below a turned parent
// with uneven scale.
glm::vec3 Object::lossyScale() const {
  return parent_ ? parent_->lossyScale() * transform_.localScale : transform_.localScale;
}

glm::vec3 Object::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Object::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Object::right() const { return rotation() * glm::vec3(1, 0, 0); }

RectTransform& Object::rect() {
  if (!rect_) throw EngineError("\"" + path() + "\" has no rect (is it an interface object?)");
  return *rect_;
}

const RectTransform& Object::rect() const {
  if (!rect_) throw EngineError("\"" + path() + "\" has no rect (is it an interface object?)");
  return *rect_;
}

void Object::makeRect() {
  if (!rect_) rect_ = std::make_unique<RectTransform>();
}

void Object::attach(std::unique_ptr<Component> component) {
  // Taken before the move below, which leaves the pointer empty.
  Component& c = *component;
  c.object_ = this;
  components_.push_back(std::move(component));
  if (inWorld_) {
    // The world must know the component before wake runs on its object.
    world_->registerComponent(c);
    if (activeInHierarchy_) world_->wake(*this);
  }
}

Component* Object::component(std::string_view typeName) const {
  for (auto& c : components_)
    if (typeName == c->typeName()) return c.get();
  return nullptr;
}

bool Object::sendMessage(std::string_view operation, const std::string& argument) {
  bool any = false;
  // Goes by index and reads the size each time, because an operation may attach another component
  // and grow this list; the newcomer then gets the message too.
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->callOperation(operation, argument)) any = true;
  if (!any) world_->reportError("\"" + path() + "\": no component has an operation \"" + std::string(operation) + "\"");
  return any;
}

std::string demangledTypeName(const char* mangled) {
  int status = 0;
  // __cxa_demangle returns memory from malloc, so it is released with free. On failure the mangled
  // name is returned.
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}

void Object::missingComponent(const std::string& type) const {
  throw EngineError("\"" + path() + "\" has no component of type " + type);
}

void Object::destroy() {
  if (destroyPending_) return;
  // The object stays alive until the world works through its queue; meanwhile the flag hides it
  // from child() and prevents a second entry.
  destroyPending_ = true;
  world_->destroyQueue_.push_back(this);
}

}  // namespace engine
