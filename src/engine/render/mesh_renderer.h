// What the renderer draws in 3D: simple shapes with a colour or a small generated
// texture, lit by one light. The headless run keeps them as data only.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"

namespace engine {

// The shapes furniture and kittens are built of.
struct MeshShape {
  std::string mesh = "box";
  // roundbox and cylinder: the radius of the rounded edges, in world units, so a long
  // sofa and a small cushion round off alike.
  float round = 0.0f;
  // torus: the tube's radius as a share of the ring's outer radius.
  float thickness = 0.25f;
  // cone: the top's radius as a share of the bottom's (0 a point, 1 a cylinder).
  float top = 0.0f;
};

// A shape of unit size, scaled by the object's transform: box and roundbox 1 x 1 x 1,
// sphere of diameter 1, hemisphere the top half of that sphere (flat side down at 0),
// cylinder, cone and capsule 1 wide and 2 tall, torus 1 across lying flat, star and heart
// 1 across, 1 high and 1 deep facing -z, plane 10 x 10
// facing up.
class MeshRenderer : public Component {
  MP_COMPONENT(MeshRenderer)
 public:
  void configure(const Fields& f) override;
  static bool knownMesh(const std::string& name);
  MeshShape shape;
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
