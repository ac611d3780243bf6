/*
 * Turns a component's fields into the settings of a drawable shape or a light. Each read passes
 * the value already held as the default, so a key left out keeps it. Shape numbers and the mesh
 * name are checked as they are read and reported under their field's name; light settings are
 * taken as given.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/fields.h"

namespace engine {

MP_REGISTER_COMPONENT(MeshRenderer)
MP_REGISTER_COMPONENT(Light)

namespace {

// Both knownMesh and the error text in configure read this list, so the two cannot disagree.
constexpr const char* kMeshes[] = {"box",     "roundbox", "sphere", "hemisphere", "cylinder", "cone",
                                   "capsule", "torus",    "plane",  "star",       "heart"};

}  // namespace

bool MeshRenderer::knownMesh(const std::string& name) {
  for (const char* m : kMeshes)
    if (name == m) return true;
  return false;
}

void MeshRenderer::configure(const Fields& f) {
  shape.mesh = f.get("mesh", shape.mesh);
  if (!knownMesh(shape.mesh)) {
    std::string all;
    for (const char* m : kMeshes) all += std::string(all.empty() ? "" : ", ") + m;
    f.fail("mesh", "must be one of " + all + ", not \"" + shape.mesh + "\"");
  }
  shape.round = f.get("round", shape.round);
  if (shape.round < 0) f.fail("round", "must not be negative");
  shape.thickness = f.get("thickness", shape.thickness);
  // Zero is refused here, unlike for top below, where both ends of the range are valid.
  if (shape.thickness <= 0 || shape.thickness > 1) f.fail("thickness", "must lie above 0 and at most 1");
  shape.top = f.get("top", shape.top);
  if (shape.top < 0 || shape.top > 1) f.fail("top", "must lie between 0 and 1");
  color = f.get("color", color);
  texture = f.get("texture", texture);
  textureOf = f.get("textureOf", textureOf);
}

void Light::configure(const Fields& f) {
  color = f.get("color", color);
  intensity = f.get("intensity", intensity);
  ambient = f.get("ambient", ambient);
}

}  // namespace engine
