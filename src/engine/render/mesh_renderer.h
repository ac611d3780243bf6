// What the renderer draws in 3D: simple shapes with a colour or a small generated
// texture, lit by one light. The headless run keeps them as data only.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"

namespace engine {

// A shape of unit size (box 1 x 1 x 1, sphere of diameter 1, cylinder and capsule 1 wide
// and 2 tall, plane 10 x 10 facing up), scaled by the object's transform.
class MeshRenderer : public Component {
  MP_COMPONENT(MeshRenderer)
 public:
  void configure(const Fields& f) override;
  std::string mesh = "box";  // box | sphere | cylinder | capsule | plane
  glm::vec4 color{1.0f};
  std::string texture;  // a sprite/texture name; empty: plain colour
  // The game swaps textures by name (the kitten's coat, a dirty coat).
  void setTexture(std::string name) { texture = std::move(name); }
  // A sibling part whose texture this one wears while it has none of its own (the ears
  // take the head's coat, so a new coat on the head dresses them too).
  std::string textureOf;
};

class Light : public Component {
  MP_COMPONENT(Light)
 public:
  void configure(const Fields& f) override;
  glm::vec4 color{1.0f};
  float intensity = 1.0f;
  float ambient = 0.35f;  // how bright the unlit side stays
};

}  // namespace engine
