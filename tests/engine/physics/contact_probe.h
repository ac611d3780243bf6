// Records the contact and particle reports an object's components receive.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"

namespace phystest {

// The contact callbacks all go through put, so the log holds one line per call in the order the
// calls came, such as "a enter b", with the receiver first.
class ContactProbe : public engine::Component {
 public:
  const char* typeName() const override { return "ContactProbe"; }
  // Borrowed, not owned. It must be set before the first report, because it is used without a null
  // check, and the list must outlive the component.
  std::vector<std::string>* log = nullptr;
  void put(const std::string& what, engine::Component& other) {
    log->push_back(object().name() + " " + what + " " + other.object().name());
  }
  void onTriggerEnter(engine::Collider& c) override { put("enter", c); }
  void onTriggerStay(engine::Collider& c) override { put("stay", c); }
  void onTriggerExit(engine::Collider& c) override { put("exit", c); }
  void onTriggerEnter2D(engine::Collider2D& c) override { put("enter2D", c); }
  void onTriggerStay2D(engine::Collider2D& c) override { put("stay2D", c); }
  void onTriggerExit2D(engine::Collider2D& c) override { put("exit2D", c); }
  // The emitter arrives as an object and not as a component, so this line is built here.
  void onParticleHit(engine::Object& emitter) override {
    log->push_back(object().name() + " wet by " + emitter.name());
  }
};

}  // namespace phystest
