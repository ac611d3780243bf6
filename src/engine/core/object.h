// Scene objects: a name, an active flag, a place in the hierarchy, a transform (and a
// rect for interface objects) and the components that give it behaviour.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/slot_table.h"

namespace engine {

class World;
class Component;

struct Transform {
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};
};

// Interface layout, measured in canvas units (the canvas is 1920 x 1080 at reference size).
// anchoredPosition is the pivot's offset from the anchor reference point inside the parent.
struct RectTransform {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};
  glm::vec2 pivot{0.5f};
};

// Equality the way the game compares places and turns.
bool samePosition(const glm::vec3& a, const glm::vec3& b);  // squared distance below 1e-10
bool sameRotation(const glm::quat& a, const glm::quat& b);  // |dot| above 0.999999

// A type's name for messages: a component's declared name, else the demangled C++ name.
std::string demangledTypeName(const char* mangled);
template <class T>
std::string readableTypeName() {
  if constexpr (requires { T::kTypeName; })
    return T::kTypeName;
  else
    return demangledTypeName(typeid(T).name());
}

class Object {
 public:
  Object(World& world, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  World& world() const { return *world_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  // "Canvas/MainUI/eat": the names from the root down.
  std::string path() const;

  // Activity: an object acts only while it and all its parents are active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  // Hierarchy.
  Object* parent() const { return parent_; }
  Object& root();
  size_t childCount() const { return children_.size(); }
  Object& child(size_t index) const { return *children_[index]; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  Object* child(std::string_view name) const;
  // A path relative to this object ("Scroll View/cat_0/name"); nullptr when any name is missing.
  Object* find(std::string_view path) const;
  // Like find, but a missing path is an EngineError that names it.
  Object& at(std::string_view path) const;
  // Moves this object under another parent (nullptr: becomes a root of the current scene).
  void setParent(Object* parent, bool keepWorldPosition = false);
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling();
  void setAsFirstSibling();

  // Transform, local and world.
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  glm::vec3& localPosition() { return transform_.localPosition; }
  glm::quat& localRotation() { return transform_.localRotation; }
  glm::vec3& localScale() { return transform_.localScale; }
  glm::mat4 localToWorld() const;
  glm::vec3 position() const;
  void setPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void setRotation(const glm::quat& world);
  glm::vec3 lossyScale() const;
  glm::vec3 forward() const;  // +z turned by the world rotation
  glm::vec3 up() const;
  glm::vec3 right() const;

  // Interface rect; objects made from a scene entry with "rect" have one.
  bool hasRect() const { return rect_ != nullptr; }
  RectTransform& rect();
  const RectTransform& rect() const;
  void makeRect();

  // Components, in the order they were added.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  void attach(std::unique_ptr<Component> component);
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // Like get, but a missing component is an EngineError naming the object and the type.
  template <class T>
  T& require() const {
    if (auto* t = get<T>()) return *t;
    missingComponent(readableTypeName<T>());
  }
  template <class T>
  T* getInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = get<T>()) return t;
    for (auto& c : children_)
      if (auto* t = c->getInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void getAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& c : children_) c->getAllInChildren(out, includeInactive);
  }
  Component* component(std::string_view typeName) const;

  // Calls the named operation on every component of this object that has it, with the
  // argument; false (and an error report naming the path) when none has it.
  bool sendMessage(std::string_view operation, const std::string& argument = {});

  std::string tag;
  int layer = 0;

  // Destruction happens at the end of the frame; until then the object still exists.
  void destroy();
  bool destroyPending() const { return destroyPending_; }

  // Where handles to this object point (see engine/core/handle.h).
  HandleId handleId();

 private:
  friend class World;
  friend class Component;
  friend std::unique_ptr<Object> buildObject(World&, const nlohmann::json&, const std::string&, const std::string&);
  [[noreturn]] void missingComponent(const std::string& type) const;
  void refreshActive(bool parentActive);
  void removeFromParent(std::unique_ptr<Object>& out);
  void releaseHandles();

  World* world_;
  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when the object joins the world
  bool inWorld_ = false;
  bool destroyPending_ = false;
  uint32_t slot_ = 0;  // taken when the first handle is made
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
  std::unique_ptr<RectTransform> rect_;
};

}  // namespace engine
