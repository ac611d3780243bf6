/*
 * Keeps the lists of colliders, cameras and emitters that components enter when enabled, and
 * answers ray-casts and name lookups from them. Each fixed step finds the touching pairs that
 * involve a trigger, compares them with the pairs of the step before, and reports enter, stay or
 * exit to both objects; emitters move after that. Handlers run in the middle of this and may
 * switch or destroy things, so lists are settled or copied before reports go out. The collider
 * lists keep disabled entries, which is why each query checks for activity itself.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/camera.h"
#include "engine/physics/particle_emitter.h"

namespace engine {

Physics::Physics(World& world) : world_(world) {}
Physics::~Physics() = default;

namespace {

// The range test comes first because shifting by a negative count or by 32 or more is undefined.
// An object with such a layer matches no mask. Layer 3 matches a mask that contains 8.
bool onLayer(const Object& o, uint32_t mask) { return o.layer >= 0 && o.layer < 32 && (mask & (1u << o.layer)); }

// An object on its way out, itself or with a parent: it hears no more reports.
bool going(const Object& o) {
  for (const Object* p = &o; p; p = p->parent())
    if (p->destroyPending()) return true;
  return false;
}

template <class C>
uint64_t pairKey(const C& a, const C& b) {
  // Callers pass the lower serial first, so a pair has one key whichever way it was found. Serials
  // 2 and 5 give 2 * 2^32 + 5. Sorting by key therefore follows the order of registration.
  return (static_cast<uint64_t>(a.serial()) << 32) | b.serial();
}

void fire(Component& c, int kind, Collider& other) {
  if (kind == 0)
    c.onTriggerEnter(other);
  else if (kind == 1)
    c.onTriggerStay(other);
  else
    c.onTriggerExit(other);
}

void fire(Component& c, int kind, Collider2D& other) {
  if (kind == 0)
    c.onTriggerEnter2D(other);
  else if (kind == 1)
    c.onTriggerStay2D(other);
  else
    c.onTriggerExit2D(other);
}

// Calls one contact report on every active component of `self`'s object. Index loop:
// a handler may add components.
template <class C>
void report(int kind, C& self, C& other) {
  Object& o = self.object();
  if (going(o)) return;
  const auto& list = o.components();
  // Components added by a handler lie beyond n and miss this report; the second test in the loop
  // covers a list that shrinks.
  size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    Component* c = list[i].get();
    // Indexed by kind, so kind must be 0, 1 or 2 here.
    static constexpr const char* kReports[] = {"trigger enter", "trigger stay", "trigger exit"};
    if (c->isActiveAndEnabled()) c->world().guard(*c, kReports[kind], [&] { fire(*c, kind, other); });
  }
}

// Compares the sorted old and new contact lists: new pairs enter, kept pairs stay,
// missing pairs exit.
template <class C, class E>
void diffContacts(const std::vector<C>& before, const std::vector<C>& after, std::vector<E>& events) {
  // A merge walk, which needs both lists sorted by key. With keys 1, 2 before and 2, 3 after, it
  // yields exit for 1, stay for 2 and enter for 3.
  size_t i = 0, j = 0;
  while (i < before.size() || j < after.size()) {
    if (j == after.size() || (i < before.size() && before[i].key < after[j].key)) {
      events.push_back({2, before[i].a, before[i].b});
      ++i;
    } else if (i == before.size() || after[j].key < before[i].key) {
      events.push_back({0, after[j].a, after[j].b});
      ++j;
    } else {
      events.push_back({1, after[j].a, after[j].b});
      ++i;
      ++j;
    }
  }
}

}  // namespace

void Physics::addCollider(Collider& c) {
  // Serial 0 means never registered. A collider that is enabled again keeps its number and its
  // place, so the order of reports does not shift. 3D and 2D colliders draw from the same counter.
  if (c.serial_ == 0) c.serial_ = ++nextSerial_;
  if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.push_back(&c);
}

void Physics::addCollider(Collider2D& c) {
  if (c.serial_ == 0) c.serial_ = ++nextSerial_;
  if (std::find(colliders2D_.begin(), colliders2D_.end(), &c) == colliders2D_.end()) colliders2D_.push_back(&c);
}

void Physics::addCamera(Camera& c) {
  if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}

void Physics::removeCamera(Camera& c) { std::erase(cameras_, &c); }

void Physics::addEmitter(ParticleEmitter& e) {
  if (std::find(emitters_.begin(), emitters_.end(), &e) == emitters_.end()) emitters_.push_back(&e);
}

void Physics::removeEmitter(ParticleEmitter& e) { std::erase(emitters_, &e); }

Camera* Physics::mainCamera() const {
  // The tag is searched through the whole list first, so a tagged camera wins over a named one
  // that was registered earlier.
  for (Camera* c : cameras_)
    if (c->isActiveAndEnabled() && c->object().tag == "MainCamera") return c;
  for (Camera* c : cameras_)
    if (c->isActiveAndEnabled() && c->object().name() == "Main Camera") return c;
  return nullptr;
}

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance, uint32_t mask, bool hitTriggers) const {
  std::optional<RaycastHit> best;
  RaycastHit hit;
  for (Collider* c : colliders_) {
    if (!c->isActiveAndEnabled() || c->object().destroyPending()) continue;
    if ((!hitTriggers && c->isTrigger) || !onLayer(c->object(), mask)) continue;
    // The best distance so far becomes the limit, so farther shapes drop out early. A hit at
    // exactly the limit is still returned, and the strict comparison below leaves a tie to the
    // collider registered first.
    float limit = best ? best->distance : maxDistance;
    if (c->raycast(ray, limit, hit) && (!best || hit.distance < best->distance)) best = hit;
  }
  return best;
}

std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance, uint32_t mask, bool hitTriggers) const {
  std::vector<RaycastHit> hits;
  RaycastHit hit;
  for (Collider* c : colliders_) {
    if (!c->isActiveAndEnabled() || c->object().destroyPending()) continue;
    if ((!hitTriggers && c->isTrigger) || !onLayer(c->object(), mask)) continue;
    if (c->raycast(ray, maxDistance, hit)) hits.push_back(hit);
  }
  // Stable, so hits at equal distance stay in order of registration.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::optional<Ray> Physics::pointerRay() const {
  Camera* cam = mainCamera();
  if (!cam) return std::nullopt;
  return cam->screenPointToRay(world_.input().pointerPosition());
}

std::optional<RaycastHit> Physics::raycastPointer(float maxDistance, uint32_t layerMask) const {
  // A pointer over the interface belongs to the interface, so nothing in the room behind it is
  // hit.
  if (world_.input().pointerOverInterface()) return std::nullopt;
  auto ray = pointerRay();
  if (!ray) return std::nullopt;
  return raycast(*ray, maxDistance, layerMask);
}

// Returns the first match in order of registration and passes over interface objects.
Collider* Physics::findCollider(std::string_view name) const {
  for (Collider* c : colliders_)
    if (c->isActiveAndEnabled() && !c->object().destroyPending() && !c->object().hasRect() &&
        c->object().name() == name)
      return c;
  return nullptr;
}

void Physics::fixedStep() {
  stepTriggers3D();
  stepTriggers2D();
  if (emitters_.empty()) return;
  // A hit may switch an emitter off, which takes it out of the list.
  running_.assign(emitters_.begin(), emitters_.end());
  float dt = static_cast<float>(world_.time().fixedDeltaTime);
  // The pointer is looked up in the live list before it is used, because a handler called by an
  // earlier emitter may have removed or destroyed this one.
  for (ParticleEmitter* e : running_)
    if (std::find(emitters_.begin(), emitters_.end(), e) != emitters_.end() && e->isActiveAndEnabled())
      e->step(dt, *this);
}

template <class C>
void Physics::settle(std::vector<Contact<C>>& contacts, std::vector<Contact<C>>& next) {
  // Sorting here is what diffContacts relies on; the old list was sorted the same way a step ago,
  // and removing entries on destruction keeps its order.
  std::sort(next.begin(), next.end(), [](auto& x, auto& y) { return x.key < y.key; });
  events_.clear();
  diffContacts(contacts, next, events_);
  // The swap keeps both buffers for reuse; the caller clears the old contents at its next full
  // pass.
  contacts.swap(next);
  // Reports go out after the contact list is settled, so a handler may ray-cast or
  // switch colliders (which counts from the next step).
  for (size_t i = 0; i < events_.size(); ++i) {
    Event e = events_[i];
    auto* a = static_cast<C*>(e.a);
    auto* b = static_cast<C*>(e.b);
    report(e.kind, *a, *b);
    report(e.kind, *b, *a);
  }
}

void Physics::stepTriggers3D() {
  active_.clear();
  shapes_.clear();
  size_t triggers = 0;
  for (Collider* c : colliders_)
    if (c->isActiveAndEnabled() && !c->object().destroyPending()) {
      active_.push_back(c);
      if (c->isTrigger) ++triggers;
    }
  // Rooms full of solid furniture and no trigger cost nothing.
  if (triggers == 0 && contacts_.empty()) return;
  bounds_.clear();
  for (Collider* c : active_) {
    // shapes_ and bounds_ share their index with active_, and computing them once spares
    // rebuilding a shape for every pair.
    shapes_.push_back(c->worldShape());
    bounds_.push_back({shapes_.back().boundsMin(), shapes_.back().boundsMax()});
  }
  nextContacts_.clear();
  // Only pairs with a trigger count: each trigger against every other collider, and a
  // pair of triggers once.
  for (size_t i = 0; i < active_.size(); ++i) {
    if (!active_[i]->isTrigger) continue;
    for (size_t j = 0; j < active_.size(); ++j) {
      // A lower-numbered trigger has already tested this pair in its own turn. With triggers at 0
      // and 2 and a solid at 1, the pairs tested are 0-1, 0-2 and 2-1.
      if (j == i || (j < i && active_[j]->isTrigger)) continue;
      Collider* a = active_[i];
      Collider* b = active_[j];
      if (&a->object() == &b->object() || shapes_[i].onScreen != shapes_[j].onScreen) continue;
      const Bounds& p = bounds_[i];
      const Bounds& q = bounds_[j];
      // A cheap test on the world-aligned bounds spares most distant pairs the full shape test.
      if (p.min.x > q.max.x || q.min.x > p.max.x || p.min.y > q.max.y || q.min.y > p.max.y || p.min.z > q.max.z ||
          q.min.z > p.max.z)
        continue;
      if (!shapesOverlap(shapes_[i], shapes_[j])) continue;
      // Puts the lower serial first, as pairKey needs for a stable key.
      if (a->serial() > b->serial()) std::swap(a, b);
      nextContacts_.push_back({pairKey(*a, *b), a, b});
    }
  }
  settle<Collider>(contacts_, nextContacts_);
}

void Physics::stepTriggers2D() {
  active2D_.clear();
  areas_.clear();
  onScreen_.clear();
  size_t triggers = 0;
  for (Collider2D* c : colliders2D_)
    if (c->isActiveAndEnabled() && !c->object().destroyPending()) {
      active2D_.push_back(c);
      if (c->isTrigger) ++triggers;
    }
  if (triggers == 0 && contacts2D_.empty()) return;
  for (Collider2D* c : active2D_) {
    bool screen = false;
    areas_.push_back(c->area(screen));
    onScreen_.push_back(screen);
  }
  nextContacts2D_.clear();
  // Starting j after i visits each pair once, so the trigger test has to look at both sides.
  for (size_t i = 0; i < active2D_.size(); ++i)
    for (size_t j = i + 1; j < active2D_.size(); ++j) {
      Collider2D* a = active2D_[i];
      Collider2D* b = active2D_[j];
      if (!a->isTrigger && !b->isTrigger) continue;
      if (onScreen_[i] != onScreen_[j] || &a->object() == &b->object()) continue;
      if (!areas_[i].overlaps(areas_[j])) continue;
      if (a->serial() > b->serial()) std::swap(a, b);
      nextContacts2D_.push_back({pairKey(*a, *b), a, b});
    }
  settle<Collider2D>(contacts2D_, nextContacts2D_);
}

// Must run while the object and its colliders are still alive, since it reads their owners through
// the stored pointers.
void Physics::objectDestroyed(Object& o) {
  // Contacts with the object end now; the partner hears the exit while the object
  // still exists.
  std::vector<Event> exits;
  std::erase_if(contacts_, [&](const Contact<Collider>& c) {
    bool gone = &c.a->object() == &o || &c.b->object() == &o;
    // Kinds 3 and 4 are local marks for a 3D and a 2D pair. They choose the cast below, and the
    // report itself goes out as kind 2, exit.
    if (gone) exits.push_back({3, c.a, c.b});
    return gone;
  });
  std::erase_if(contacts2D_, [&](const Contact<Collider2D>& c) {
    bool gone = &c.a->object() == &o || &c.b->object() == &o;
    if (gone) exits.push_back({4, c.a, c.b});
    return gone;
  });
  // The lists are purged before any report, so a handler that ray-casts or searches by name no
  // longer finds this object.
  std::erase_if(colliders_, [&](Collider* c) { return &c->object() == &o; });
  std::erase_if(colliders2D_, [&](Collider2D* c) { return &c->object() == &o; });
  std::erase_if(cameras_, [&](Camera* c) { return &c->object() == &o; });
  std::erase_if(emitters_, [&](ParticleEmitter* e) { return &e->object() == &o; });
  for (const Event& e : exits) {
    if (e.kind == 3) {
      auto* a = static_cast<Collider*>(e.a);
      auto* b = static_cast<Collider*>(e.b);
      // Only the partner is told; the object being destroyed hears nothing.
      if (&a->object() != &o) report(2, *a, *b);
      if (&b->object() != &o) report(2, *b, *a);
    } else {
      auto* a = static_cast<Collider2D*>(e.a);
      auto* b = static_cast<Collider2D*>(e.b);
      if (&a->object() != &o) report(2, *a, *b);
      if (&b->object() != &o) report(2, *b, *a);
    }
  }
}

}  // namespace engine
