/*
 * Reads a button's settings and scene listeners, runs those listeners on a click and works out the
 * tint that shows its state. configure fills the fields, checkLinks tests that each listener's
 * object and operation exist, and awake resolves the tinted graphic from its path. Pointer events
 * then set and clear pressed_, and a click ends in click(), which code may also call directly.
 * tint() derives the colour on each call, so no stored colour has to be kept in step.
 */
#include "engine/ui/button.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_layout.h"

namespace engine {

MP_REGISTER_COMPONENT(Button)

bool Selectable::isInteractable() const { return interactable && groupsInteractable(object()); }

void Button::configure(const Fields& f) {
  interactable = f.get("interactable", interactable);
  normalColor = f.get("normalColor", normalColor);
  pressedColor = f.get("pressedColor", pressedColor);
  disabledColor = f.get("disabledColor", disabledColor);
  targetPath_ = f.get("targetGraphic", targetPath_);
  // A null value leaves sceneListeners untouched; otherwise the entries are appended to those
  // already there.
  const auto& list = f.raw("onClick");
  if (list.is_null()) return;
  const char* shape = "must be a list of {\"target\": PATH, \"operation\": NAME, \"argument\": TEXT}";
  if (!list.is_array()) f.fail("onClick", shape);
  for (const auto& e : list) {
    if (!e.is_object()) f.fail("onClick", shape);
    SceneListener l;
    for (auto it = e.begin(); it != e.end(); ++it) {
      if (!it.value().is_string()) f.fail("onClick", std::string("entry field \"") + it.key() + "\" must be a text");
      if (it.key() == "target")
        l.target = it.value().get<std::string>();
      else if (it.key() == "operation")
        l.operation = it.value().get<std::string>();
      else if (it.key() == "argument")
        l.argument = it.value().get<std::string>();
      else
        f.fail("onClick", "unknown entry field \"" + it.key() + "\" (target, operation, argument)");
    }
    if (l.target.empty() || l.operation.empty()) f.fail("onClick", "every entry needs a target and an operation");
    sceneListeners.push_back(std::move(l));
  }
}

// A binding to a missing object or operation would only show when the player clicks.
void Button::checkLinks(const LinkScope& scope) const {
  for (const SceneListener& l : sceneListeners) {
    Object* target = scope.find(l.target);
    if (!target) throw EngineError("onClick: no object \"" + l.target + "\" for operation \"" + l.operation + "\"");
    bool has = false;
    for (const auto& c : target->components()) has = has || c->hasOperation(l.operation);
    if (!has)
      throw EngineError("onClick: no component of \"" + l.target + "\" has an operation \"" + l.operation + "\"");
  }
}

// Without a path, or when the path finds no graphic, target_ stays null and targetGraphic() falls
// back to the graphic on the button's own object.
void Button::awake() {
  if (targetPath_.empty()) return;
  Object* o = object().find(targetPath_);
  Graphic* g = o ? o->get<Graphic>() : nullptr;
  if (!g) world().reportError(describe() + ": target graphic \"" + targetPath_ + "\" is no graphic below the button");
  setTargetGraphic(g);
}

void Button::setTargetGraphic(Graphic* g) {
  target_ = g;
  // target_ is a raw pointer, so the button asks to hear of destroyed objects. Repeated calls add
  // no second entry, because watch ignores a known watcher.
  if (g) world().events().watch(*this, *this);
}

void Button::onDestroy() { world().events().unwatch(*this); }

void Button::objectGone(Object& o) {
  if (target_ && &target_->object() == &o) target_ = nullptr;
}

void Button::click() {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  // The targets are looked up now: panels come and go between clicks.
  for (size_t i = 0; i < sceneListeners.size(); ++i) {
    // A copy, because the operation may change sceneListeners and so move or free the entry while
    // its strings are in use.
    SceneListener l = sceneListeners[i];
    Object* target = world().find(l.target);
    if (!target) {
      world().reportError(describe() + ": click target \"" + l.target + "\" for \"" + l.operation + "\" not found");
      continue;
    }
    target->sendMessage(l.operation, l.argument);
  }
  onClick.invoke(*this);
}

void Button::onPointerDown(const PointerEvent&) { pressed_ = isInteractable(); }
void Button::onPointerUp(const PointerEvent&) { pressed_ = false; }
void Button::onPointerClick(const PointerEvent&) { click(); }

Graphic* Button::targetGraphic() const { return target_ ? target_ : object().get<Graphic>(); }

glm::vec4 Button::tint() const {
  // Disabled wins over pressed: a button made non-interactable while held shows disabledColor, and
  // pressedColor again if it is switched back before the release.
  if (!isInteractable()) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

}  // namespace engine
