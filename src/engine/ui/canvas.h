// The containers of the interface: the canvas at the root of an interface tree, its
// scaler, opacity groups and clipping masks.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

// The root of an interface tree. It fills the screen; canvases draw (and take the
// pointer) in the order of sortingOrder, higher on top.
class Canvas : public Component {
  MP_COMPONENT(Canvas)
 public:
  void configure(const Fields& f) override;
  void onEnable() override;
  void onDisable() override;
  // Canvas units to pixels: the scaler on this object decides, 1 without one.
  float scaleFactor() const;

  int sortingOrder = 0;
};

// Keeps the interface the same size on every screen: the scale factor blends the
// width and height ratios to the reference resolution in log space.
class CanvasScaler : public Component {
  MP_COMPONENT(CanvasScaler)
 public:
  enum class Mode { ScaleWithScreenSize, ConstantPixelSize };
  void configure(const Fields& f) override;
  float scaleFactorFor(glm::vec2 screenSize) const;

  Mode mode = Mode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.0f;  // 0 follows the width, 1 the height
  float scaleFactor = 1.0f;         // for ConstantPixelSize
};

// Fades a whole branch and switches its interaction off.
class CanvasGroup : public Component {
  MP_COMPONENT(CanvasGroup)
 public:
  void configure(const Fields& f) override;

  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// Clips the children to this object's rect (for the renderer and the pointer).
class Mask : public Component {
  MP_COMPONENT(Mask)
 public:
  void configure(const Fields& f) override;
  bool showMaskGraphic = true;
};

class RectMask2D : public Component {
  MP_COMPONENT(RectMask2D)
 public:
  void configure(const Fields&) override {}
};

}  // namespace engine
