// What the interface draws: images (a sprite, filled or sliced), raw images (a texture
// or pixels from code). Every graphic has a colour and may take the pointer.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/render/render_backend.h"

namespace engine {

struct SpriteInfo;

class Graphic : public Component {
 public:
  void configureGraphic(const Fields& f);
  glm::vec4 color{1.0f};
  bool raycastTarget = true;
};

class Image : public Graphic {
  MP_COMPONENT(Image)
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial };
  void configure(const Fields& f) override;
  void awake() override;

  const std::string& sprite() const { return sprite_; }
  // An unknown name is reported; the image keeps it so the renderer can draw a stand-in.
  void setSprite(std::string name);
  // The sprite's manifest entry; nullptr when there is no sprite or it is unknown.
  const SpriteInfo* spriteInfo() const;
  // Sizes the rect to the sprite's native size (anchors closed to a point).
  void setNativeSize();
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);  // kept within 0..1

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin =
      0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
  bool fillClockwise = true;
  bool preserveAspect = false;

 private:
  bool checkSprite();
  std::string sprite_;
  // The last unknown names reported, so a frame loop does not flood the log.
  std::string reported_, reportedSize_;
  float fillAmount_ = 1.0f;
};

class RawImage : public Graphic {
  MP_COMPONENT(RawImage)
 public:
  void configure(const Fields& f) override;
  // A texture by name (the sprite manifests list textures too).
  std::string texture;
  // Pixels made by code (a photo); drawn instead of the named texture while set.
  void setPixels(std::shared_ptr<const PixelImage> pixels) { pixels_ = std::move(pixels); }
  const std::shared_ptr<const PixelImage>& pixels() const { return pixels_; }
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height

 private:
  std::shared_ptr<const PixelImage> pixels_;
};

}  // namespace engine
