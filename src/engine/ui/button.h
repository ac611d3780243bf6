// Buttons: click listeners from code and from the scene file, an interactable switch
// and the tint the renderer applies to the target graphic.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/object_watcher.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;

// A control the player can use while it and every opacity group above it are interactable.
class Selectable : public Component {
 public:
  bool interactable = true;
  bool isInteractable() const;
};

class Button : public Selectable, public PointerHandler, public ObjectWatcher {
  MP_COMPONENT(Button)
 public:
  // A listener written in the scene file: an operation of a named object, found when
  // the button is clicked ("GameData", "OpenShop").
  struct SceneListener {
    std::string target;
    std::string operation;
    std::string argument;
  };
  void configure(const Fields& f) override;
  void checkLinks(const LinkScope& scope) const override;
  void awake() override;

  // Runs the scene listeners, then those added by code. Does nothing while the button
  // is not interactable.
  void click();
  void onPointerDown(const PointerEvent&) override;
  void onPointerUp(const PointerEvent&) override;
  void onPointerClick(const PointerEvent&) override;
  void onDisable() override { pressed_ = false; }
  void onDestroy() override;
  void objectGone(Object& o) override;

  // The graphic the tint applies to: the one set, or the graphic on this object.
  Graphic* targetGraphic() const;
  void setTargetGraphic(Graphic* g);
  // The colour multiplier for the target graphic now (normal, pressed or disabled).
  glm::vec4 tint() const;
  bool isPressed() const { return pressed_; }

  UiEvent<> onClick;
  std::vector<SceneListener> sceneListeners;
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

 private:
  Graphic* target_ = nullptr;
  std::string targetPath_;  // from the scene file, below the button
  bool pressed_ = false;
};

}  // namespace engine
