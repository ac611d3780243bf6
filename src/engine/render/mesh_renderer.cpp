#include "engine/render/mesh_renderer.h"

#include "engine/core/fields.h"

namespace engine {

MP_REGISTER_COMPONENT(MeshRenderer)
MP_REGISTER_COMPONENT(Light)

void MeshRenderer::configure(const Fields& f) {
  mesh = f.get("mesh", mesh);
  if (mesh != "box" && mesh != "sphere" && mesh != "cylinder" && mesh != "capsule" && mesh != "plane")
    f.fail("mesh", "must be box, sphere, cylinder, capsule or plane, not \"" + mesh + "\"");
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
