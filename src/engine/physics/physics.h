// Physics queries: camera rays against 3D colliders, trigger contacts each fixed step,
// and particles that report what they hit.
#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class World;
class Object;
class Camera;
class ParticleEmitter;

constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr float kUnlimited = std::numeric_limits<float>::infinity();

class Physics {
 public:
  explicit Physics(World& world);
  ~Physics();
  // Trigger enter/stay/exit between 3D colliders and between 2D rectangles, and
  // particle hits; the world calls it once per fixed step.
  void fixedStep();
  // The world calls it before an object is destroyed, so contacts with it end.
  void objectDestroyed(Object& object);

  // The first active collider along the ray (on a layer in the mask), or none.
  std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kUnlimited, uint32_t layerMask = kAllLayers,
                                    bool hitTriggers = true) const;
  // Every collider along the ray, nearest first.
  std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kUnlimited, uint32_t layerMask = kAllLayers,
                                     bool hitTriggers = true) const;
  // The ray from the main camera through the pointer; none without a main camera.
  std::optional<Ray> pointerRay() const;
  // What a tap on the rooms touches: the first collider under the pointer, or none
  // when the interface took the pointer this frame or there is no main camera.
  std::optional<RaycastHit> raycastPointer(float maxDistance = kUnlimited, uint32_t layerMask = kAllLayers) const;
  // The first active collider in the rooms (not on the interface) on an object of that
  // name (the script's "tap NAME").
  Collider* findCollider(std::string_view objectName) const;
  Camera* mainCamera() const;

  // Components register themselves when first enabled.
  void addCollider(Collider& c);
  void addCollider(Collider2D& c);
  void addCamera(Camera& c);
  void removeCamera(Camera& c);
  void addEmitter(ParticleEmitter& e);
  void removeEmitter(ParticleEmitter& e);
  const std::vector<Collider*>& colliders() const { return colliders_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<ParticleEmitter*>& emitters() const { return emitters_; }

  // Contacts between two colliders, the one registered first as a.
  template <class C>
  struct Contact {
    uint64_t key;
    C* a;
    C* b;
  };
  size_t contactCount() const { return contacts_.size() + contacts2D_.size(); }

 private:
  void stepTriggers3D();
  void stepTriggers2D();
  // Sorts the new contacts, swaps them in and reports enter, stay and exit.
  template <class C>
  void settle(std::vector<Contact<C>>& contacts, std::vector<Contact<C>>& next);

  World& world_;
  uint32_t nextSerial_ = 0;
  std::vector<Collider*> colliders_;
  std::vector<Collider2D*> colliders2D_;
  std::vector<Camera*> cameras_;
  std::vector<ParticleEmitter*> emitters_;
  std::vector<Contact<Collider>> contacts_, nextContacts_;
  std::vector<Contact<Collider2D>> contacts2D_, nextContacts2D_;
  // Scratch kept between steps so a step does not allocate.
  std::vector<Collider*> active_;
  std::vector<WorldShape> shapes_;
  struct Bounds {
    glm::vec3 min, max;
  };
  std::vector<Bounds> bounds_;
  std::vector<Collider2D*> active2D_;
  std::vector<ScreenRect> areas_;
  std::vector<char> onScreen_;
  std::vector<ParticleEmitter*> running_;
  struct Event {
    int kind;  // 0 enter, 1 stay, 2 exit
    void* a;
    void* b;
  };
  std::vector<Event> events_;
};

}  // namespace engine
